// A static web server for a folder, on 127.0.0.1 unless told another address.
//   node tools/serve.mjs FOLDER [PORT [HOST]]   serves until interrupted, and
//                                               says where to open it
// As a module: serve(folder, port, host) resolves to the http.Server once it
// listens; port 0 takes a free one (server.address().port). answer(root,
// request) is what it answers a request with.

import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { networkInterfaces } from 'node:os';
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

// Where a reader opens a server on `host`: for every address of this machine
// (0.0.0.0, ::), each of its own addresses, from another machine, and
// 127.0.0.1 from this one.
function whereToOpen(host, port) {
  const url = (address) => `http://${address.includes(':') ? `[${address}]` : address}:${port}/`;
  if (host !== '0.0.0.0' && host !== '::') return [];
  const own = Object.values(networkInterfaces()).flat()
    .filter(({ family, internal }) => !internal && (family === 'IPv4' || host === '::'))
    .map(({ address }) => `${url(address)} from another machine`);
  return [...own, `${url('127.0.0.1')} from this one`];
}

const LOOPBACK = /^(127\.|::1$|localhost$)/;

// Exit statuses besides 0: 2 for a wrong command line, IN_USE where the port
// is taken, 1 for any other failure.
const IN_USE = 3;

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [folder, port = '8000', host = '127.0.0.1'] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: node tools/serve.mjs FOLDER [PORT [HOST]]');
    process.exit(2);
  }
  const server = await serve(folder, Number(port), host).catch((error) => {
    const inUse = error.code === 'EADDRINUSE';
    console.error(`tools/serve.mjs: ${inUse ? `port ${port} on ${host} is in use by another program`
                                            : `cannot serve on ${host} port ${port}: ${error.message}`}`);
    process.exit(inUse ? IN_USE : 1);
  });
  const bound = server.address().port;
  const everywhere = whereToOpen(host, bound);
  if (everywhere.length) {
    console.log(`Serving ${folder} on every address of this machine (Ctrl-C stops it):`);
    for (const where of everywhere) console.log(`    ${where}`);
  } else {
    console.log(`Serving ${folder} on http://${host}:${bound}/ (Ctrl-C stops it).`);
  }
  if (!LOOPBACK.test(host)) {
    console.log('Offline use needs the page opened as localhost or over HTTPS: from another machine, ' +
                `ssh -L ${bound}:127.0.0.1:${bound} THIS-MACHINE, then open http://localhost:${bound}/.`);
  }
}
