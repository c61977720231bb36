// The service worker: keeps this build of the game in a cache of its own so that a second
// visit loads and plays without the network. web/build-site.mjs writes the build's version
// (a hash of every file it lists) and the file lists in place of the markers below.
//
// - install: the game's files are fetched, revalidated with the server (never taken stale
//   from the HTTP cache), into the cache "skystack-<version>"; the new worker takes over at
//   once. What the game itself does not need to start and play is left for later, so that a
//   first visit never downloads it: the icons, which only an installation shows, and the
//   level editor's files, whose module also makes the daily board. They are fetched when an
//   editor page is open, when the game's page fetches them for a daily board or asks for
//   them ("keep-later", on a later visit, once idle), or when an earlier build was here.
// - activate: caches of other builds are deleted.
// - fetch: cache first for the listed files (a navigation is the page itself, or the
//   editor's); anything else goes to the network.
'use strict';

const VERSION = '__BUILD_VERSION__';
const FILES = __PRECACHE_FILES__;
const LATER = __LATER_FILES__;
const EDITOR = __EDITOR_FILES__;
const CACHE = 'skystack-' + VERSION;

const fresh = (files) => files.map((file) => new Request(file, { cache: 'no-cache' }));
let keeping = null;  // the later files on their way into the cache
function keepLater(cache) {
  keeping ??= (async () => {
    const missing = [];
    for (const file of LATER) if (!(await cache.match(file))) missing.push(file);
    if (missing.length) await cache.addAll(fresh(missing));
  })().finally(() => { keeping = null; });
  return keeping;
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await cache.addAll(fresh(FILES));
    const open = await self.clients.matchAll({ type: 'window', includeUncontrolled: true });
    const editorOpen = open.some((client) => editorPaths.has(new URL(client.url).pathname));
    const earlier = (await caches.keys()).some((name) => name.startsWith('skystack-') && name !== CACHE);
    if (editorOpen || earlier) await keepLater(cache).catch(() => {});  // not the game's to wait for
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('skystack-') && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('message', (event) => {
  if (event.data === 'keep-later') event.waitUntil(caches.open(CACHE).then(keepLater).catch(() => {}));
});

const scope = new URL(self.registration.scope);
const listed = new Set([...FILES, ...LATER].map((file) => new URL(file, scope).pathname));
const editorPaths = new Set(EDITOR.map((file) => new URL(file, scope).pathname));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== scope.origin) return;
  let path = url.pathname;
  const editor = editorPaths.has(path);
  if (request.mode === 'navigate' && path.startsWith(scope.pathname) && !editor) path = scope.pathname + 'index.html';
  if (path === scope.pathname) path += 'index.html';
  if (!listed.has(path)) return;
  // An editor page opened online, or a daily board made, keeps the editor for offline visits.
  if (editor) event.waitUntil(caches.open(CACHE).then(keepLater).catch(() => {}));
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const hit = await cache.match(path);
    return hit || fetch(request);
  })());
});
