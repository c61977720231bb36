// Assembles the deployable folder of the browser build: the page, its script, the manifest
// and icons, the module (skystack.js, .wasm, .data) and the service worker stamped with the
// build's version, plus a .gz and a .br beside every file that compresses, for servers that
// send precompressed files.
//
//   node web/build-site.mjs --module build-web/module --out build-web/site
//
// The version is the first 16 hex digits of a SHA-256 over every other file's name and
// bytes, so it changes exactly when something the player downloads changes.
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const here = dirname(fileURLToPath(import.meta.url));

function option(name) {
  const i = process.argv.indexOf(name);
  if (i < 0 || i + 1 >= process.argv.length) {
    console.error(`usage: node web/build-site.mjs --module DIR --out DIR (missing ${name})`);
    process.exit(2);
  }
  return process.argv[i + 1];
}
const moduleDir = option('--module');
const out = option('--out');

// Where each file of the site comes from. The precache list is what a second visit needs
// to play offline: everything but the manifest's screenshots, which only an install dialog
// shows, and what the worker keeps later (the icons and the editor's files), so that the
// game's first visit never downloads them.
const sources = [
  ['index.html', join(here, 'index.html')],
  ['app.js', join(here, 'app.js')],
  ['manifest.webmanifest', join(here, 'manifest.webmanifest')],
  ['skystack.js', join(moduleDir, 'skystack.js')],
  ['skystack.wasm', join(moduleDir, 'skystack.wasm')],
  ['skystack.data', join(moduleDir, 'skystack.data')],
  // The level editor (editor.html) and its module, which the game's page loads only to make
  // a daily board.
  ['editor.html', join(here, 'editor.html')],
  ['editor.js', join(here, 'editor.js')],
  ['editor-module.js', join(here, 'editor-module.js')],
  ['editor-worker.js', join(here, 'editor-worker.js')],
  ['skystack-editor.js', join(moduleDir, 'skystack-editor.js')],
  ['skystack-editor.wasm', join(moduleDir, 'skystack-editor.wasm')],
];
for (const folder of ['icons', 'screenshots']) {
  for (const image of readdirSync(join(here, folder)).filter((f) => f.endsWith('.png')).sort()) {
    sources.push([`${folder}/${image}`, join(here, folder, image)]);
  }
}
const editorFile = (name) => /^(editor|skystack-editor)[.-]/.test(name);
// Kept by the service worker only from a second visit on, or once used (sw.js).
const later = (name) => name.startsWith('icons/') || editorFile(name);
const notPrecached = (name) => name.startsWith('screenshots/') || later(name);
const compressible = (name) => /\.(html|js|wasm|data|webmanifest)$/.test(name);

rmSync(out, { recursive: true, force: true });
const hash = createHash('sha256');
for (const [name, source] of sources) {
  mkdirSync(dirname(join(out, name)), { recursive: true });
  copyFileSync(source, join(out, name));
  hash.update(name).update('\0').update(readFileSync(source)).update('\0');
}
const version = hash.digest('hex').slice(0, 16);
const precache = ['./', ...sources.map(([name]) => name).filter((n) => !notPrecached(n))];
// Its comments stay in the source: every first visit downloads the worker.
const worker = readFileSync(join(here, 'sw.js'), 'utf8')
  .replace(/^ *\/\/.*\n/gm, '')
  .replace("'__BUILD_VERSION__'", JSON.stringify(version))
  .replace('__PRECACHE_FILES__', JSON.stringify(precache))
  .replace('__LATER_FILES__', JSON.stringify(sources.map(([name]) => name).filter(later)))
  .replace('__EDITOR_FILES__', JSON.stringify(sources.map(([name]) => name).filter(editorFile)));
writeFileSync(join(out, 'sw.js'), worker);
writeFileSync(join(out, 'version.txt'), version + '\n');

let plain = 0, gzipped = 0, brotli = 0;
for (const name of [...sources.map(([n]) => n), 'sw.js']) {
  const bytes = readFileSync(join(out, name));
  plain += bytes.length;
  if (!compressible(name)) { gzipped += bytes.length; brotli += bytes.length; continue; }
  const gz = gzipSync(bytes, { level: 9 });
  const br = brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11,
                                                   [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length } });
  writeFileSync(join(out, name + '.gz'), gz);
  writeFileSync(join(out, name + '.br'), br);
  gzipped += gz.length;
  brotli += br.length;
}
const kb = (n) => (n / 1024).toFixed(1) + ' KB';
console.log(`site ${out}: build ${version}, ${sources.length + 1} files, ${kb(plain)} ` +
            `(${kb(gzipped)} gzipped, ${kb(brotli)} brotli)`);
