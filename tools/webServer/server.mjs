// A small static server for the browser edition, on 127.0.0.1 only: the
// build folder, plus extra folders under their own prefixes (tests serve
// their input scripts that way). Compresses with gzip where the browser asks.
// Sends Cache-Control: no-cache unless told to cache as common hosting does.
//   node tools/webServer/server.mjs FOLDER [PORT]
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json',
  '.png': 'image/png', '.txt': 'text/plain; charset=utf-8', '.dat': 'application/octet-stream',
};
const compressible = new Set(['.html', '.js', '.mjs', '.css', '.wasm', '.data', '.webmanifest', '.json', '.txt']);

// The file a request names inside one of the mounts, or null.
function fileFor(mounts, urlPath) {
  let name;
  try { name = decodeURIComponent(urlPath); } catch { return null; }
  for (const [prefix, folder] of mounts) {
    if (!name.startsWith(prefix)) continue;
    let file = path.join(folder, name.slice(prefix.length));
    // The separator too: "/srv/site-secret" starts with "/srv/site".
    if (file !== folder && !file.startsWith(folder + path.sep)) return null;
    if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
    return fs.existsSync(file) ? file : null;
  }
  return null;
}

// Cross-origin isolation: without it browsers coarsen performance.now(), and
// the page's frame times would be noise. Everything the page loads is its own.
export const isolationHeaders = {
  'Cross-Origin-Opener-Policy': 'same-origin',
  'Cross-Origin-Embedder-Policy': 'require-corp',
};

// How long a browser may keep a file: 'no-cache' (ask every time; the file's
// size and date as its tag, so an unchanged file costs no download), 'max-age'
// (ten minutes without asking), 'last-modified' (only the file's date, which
// lets browsers guess a lifetime from its age, as many servers do by default).
function cachingHeaders(caching, file, request) {
  const stat = fs.statSync(file), modified = new Date(Math.floor(stat.mtimeMs / 1000) * 1000);
  if (caching === 'max-age') return { headers: { 'Cache-Control': 'max-age=600' } };
  if (caching === 'last-modified') {
    const since = Date.parse(request.headers['if-modified-since'] || '');
    return { headers: { 'Last-Modified': modified.toUTCString() }, unchanged: since >= modified.getTime() };
  }
  const tag = `W/"${stat.size.toString(16)}-${stat.mtimeMs.toString(16)}"`;
  return { headers: { 'Cache-Control': 'no-cache', ETag: tag }, unchanged: request.headers['if-none-match'] === tag };
}

// mounts: [[urlPrefix, folder], ...], the longest prefix first. Resolves to
// {server, port, url} once listening on the first free port from `port` on.
// options: caching (above), onResponse(path, status) for each request.
export function startServer(mounts, port = 8176, { tries = 50, caching = 'no-cache', onResponse = () => {} } = {}) {
  mounts = mounts.map(([prefix, folder]) => [prefix, path.resolve(folder)])
    .sort((a, b) => b[0].length - a[0].length);
  const server = http.createServer((request, response) => {
    for (const [name, value] of Object.entries(isolationHeaders)) response.setHeader(name, value);
    const urlPath = new URL(request.url, 'http://127.0.0.1').pathname;
    const file = fileFor(mounts, urlPath);
    if (!file) {
      onResponse(urlPath, 404);
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found');
      return;
    }
    const kept = cachingHeaders(caching, file, request);
    onResponse(urlPath, kept.unchanged ? 304 : 200);
    if (kept.unchanged) {
      response.writeHead(304, kept.headers);
      response.end();
      return;
    }
    const extension = path.extname(file);
    let body = fs.readFileSync(file);
    const headers = { 'Content-Type': types[extension] || 'application/octet-stream', ...kept.headers };
    if (compressible.has(extension) && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
      body = zlib.gzipSync(body, { level: 9 });
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : body);
  });
  return new Promise((resolve, reject) => {
    // Each try takes its own two listeners away again, whichever way it ends.
    const listen = (attempt) => {
      const failed = (error) => {
        server.off('listening', listening);
        if (error.code === 'EADDRINUSE' && attempt < tries) listen(attempt + 1);
        else reject(error);
      };
      const listening = () => {
        server.off('error', failed);
        const actual = server.address().port;
        resolve({ server, port: actual, url: `http://127.0.0.1:${actual}/` });
      };
      server.once('error', failed);
      server.once('listening', listening);
      server.listen(port + attempt, '127.0.0.1');
    };
    listen(0);
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const folder = process.argv[2];
  if (!folder || !fs.existsSync(path.join(folder, 'index.html'))) {
    console.error('usage: node tools/webServer/server.mjs FOLDER [PORT] (FOLDER holds index.html)');
    process.exit(2);
  }
  const { url } = await startServer([['/', folder]], Number(process.argv[3] || 8176));
  console.log(`Zelby-Dog is served at ${url} (Ctrl+C stops it)`);
}
