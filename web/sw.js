// The service worker: keeps this build of the game in a cache of its own so that a second
// visit loads and plays without the network. web/build-site.mjs writes the build's version
// (a hash of every file it lists) and the file list in place of the two markers below.
//
// - install: the listed files are fetched, revalidated with the server (never taken stale
//   from the HTTP cache), into the cache "skystack-<version>"; the new worker takes over at
//   once.
// - activate: caches of other builds are deleted.
// - fetch: cache first for the listed files (a navigation is the page itself); anything
//   else goes to the network.
'use strict';

const VERSION = '__BUILD_VERSION__';
const FILES = __PRECACHE_FILES__;
const CACHE = 'skystack-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await cache.addAll(FILES.map((file) => new Request(file, { cache: 'no-cache' })));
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

const scope = new URL(self.registration.scope);
const listed = new Set(FILES.map((file) => new URL(file, scope).pathname));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== scope.origin) return;
  let path = url.pathname;
  if (request.mode === 'navigate' && path.startsWith(scope.pathname)) path = scope.pathname + 'index.html';
  if (path === scope.pathname) path += 'index.html';
  if (!listed.has(path)) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const hit = await cache.match(path);
    return hit || fetch(request);
  })());
});
