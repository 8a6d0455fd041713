// A static web server for a folder, on 127.0.0.1 unless told another address.
//   node tools/serve.mjs FOLDER [PORT [HOST]]   serves until interrupted
// As a module: serve(folder, port, host) resolves to the http.Server once it
// listens; port 0 takes a free one (server.address().port). answer(root,
// request) is what it answers a request with.

import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.css': 'text/css; charset=utf-8',
  '.webmanifest': 'application/manifest+json',
};

// What the server answers `request` with, from the folder at `root`.
export async function answer(root, request) {
  let path;
  try {
    path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
  } catch {
    return { status: 400 };
  }
  if (path.endsWith('/')) path += 'index.html';
  const file = resolve(join(root, path));
  // Nothing outside the folder, whatever the path says.
  if (!file.startsWith(root + sep) || (request.method !== 'GET' && request.method !== 'HEAD')) return { status: 404 };
  try {
    const body = await readFile(file);
    const headers = { 'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream', 'Cache-Control': 'no-cache' };
    return { status: 200, headers, body: request.method === 'HEAD' ? undefined : body };
  } catch {
    return { status: 404 };
  }
}

export function serve(folder, port, host = '127.0.0.1') {
  const root = resolve(folder);
  const server = createServer(async (request, response) => {
    const { status, headers, body } = await answer(root, request);
    response.writeHead(status, headers).end(body);
  });
  return new Promise((done, failed) => {
    server.once('error', failed);
    server.listen(port, host, () => done(server));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [folder, port = '8000', host = '127.0.0.1'] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: node tools/serve.mjs FOLDER [PORT [HOST]]');
    process.exit(2);
  }
  const server = await serve(folder, Number(port), host);
  console.log(`http://${host}:${server.address().port}/`);
}
