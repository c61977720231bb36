// A small static file server for the browser build, for `make web` and the browser tests:
// the right MIME types (application/wasm, application/manifest+json), precompressed .br and
// .gz files where the browser takes them, ETags so that revalidation costs a 304, and
// "no-cache" so that a new build is seen at once. Listens on 127.0.0.1 only.
//
//   node web/serve.mjs [FOLDER] [--port N]     (default: build-web/site, port 8080; 0: any)
//
// As a module: `const server = await serve(folder, port, options)`; `server.url`,
// `server.close()`. Options: `encodings` (the precompressed kinds offered, default
// ['br', 'gzip']; [] sends every file as it is), `onResponse({ path, status, bytes,
// encoding })` after each response (the benchmarks count bytes with it).
import { createReadStream, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

export const MIME_TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.txt': 'text/plain; charset=utf-8',
};

function fileOf(root, urlPath) {
  let path = decodeURIComponent(urlPath.split('?')[0]);
  if (path.endsWith('/')) path += 'index.html';
  const file = normalize(join(root, path));
  return file === root || file.startsWith(root + sep) ? file : null;
}

function statOrNull(file) {
  try {
    const s = statSync(file);
    return s.isFile() ? s : null;
  } catch {
    return null;
  }
}

const SUFFIXES = { br: '.br', gzip: '.gz' };

export function serve(folder, port = 0, { encodings = ['br', 'gzip'], onResponse = null } = {}) {
  const root = resolve(folder);
  const server = createServer((request, response) => {
    const file = request.method === 'GET' || request.method === 'HEAD' ? fileOf(root, request.url) : null;
    const stat = file && statOrNull(file);
    if (!stat) {
      response.writeHead(file ? 404 : 405, { 'Content-Type': 'text/plain' });
      response.end(file ? 'not found\n' : 'only GET and HEAD\n');
      return;
    }
    const accepts = String(request.headers['accept-encoding'] || '');
    let body = file, encoding = null, size = stat.size, mtime = stat.mtimeMs;
    for (const name of encodings) {
      const variant = accepts.includes(name) && statOrNull(file + SUFFIXES[name]);
      if (variant) { body = file + SUFFIXES[name]; encoding = name; size = variant.size; mtime = variant.mtimeMs; break; }
    }
    const etag = `"${size.toString(16)}-${Math.floor(mtime).toString(16)}${encoding ? '-' + encoding : ''}"`;
    const headers = {
      'Content-Type': MIME_TYPES[extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      'ETag': etag,
      'Vary': 'Accept-Encoding',
      'X-Content-Type-Options': 'nosniff',
    };
    if (encoding) headers['Content-Encoding'] = encoding;
    const path = request.url.split('?')[0];
    if (request.headers['if-none-match'] === etag) {
      response.writeHead(304, headers);
      response.end();
      onResponse?.({ path, status: 304, bytes: 0, encoding });
      return;
    }
    headers['Content-Length'] = size;
    response.writeHead(200, headers);
    onResponse?.({ path, status: 200, bytes: request.method === 'HEAD' ? 0 : size, encoding });
    if (request.method === 'HEAD') response.end();
    else createReadStream(body).pipe(response);
  });
  return new Promise((resolveServer, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      const url = `http://127.0.0.1:${server.address().port}/`;
      resolveServer({ url, close: () => new Promise((done) => server.close(done)), server });
    });
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const portAt = args.indexOf('--port');
  const port = portAt >= 0 ? Number(args.splice(portAt, 2)[1]) : 8080;
  const folder = args[0] || join(fileURLToPath(new URL('..', import.meta.url)), 'build-web', 'site');
  if (!statOrNull(join(folder, 'index.html'))) {
    console.error(`error: ${folder} has no index.html; build it first with "make web"`);
    process.exit(1);
  }
  const { url } = await serve(folder, port);
  console.log(`Skystack is served at ${url} (folder ${resolve(folder)}); Ctrl+C stops it`);
}
