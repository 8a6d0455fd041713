// A site served on 127.0.0.1 as over a network that can turn slow, stall or
// go away. It is the server that does so, not the browser's emulation, so
// that the service worker's own fetches meet it as the page's do.
//
//   const site = await siteOnNetwork(folder);
//   site.url(path)      the address of a path of the site
//   site.folder = ...   serves another folder from now on (a new build)
//   await site.set(NETWORK): one of
//     'online'   answers at once
//     'slow'     as a 3G line: site.slow.latencyMs before each answer,
//                then site.slow.bytesPerSecond (SLOW unless set)
//     'stalled'  takes each connection and never answers (a captive
//                portal, a weak signal)
//     'gone'     takes no connection at all (the server is down)
//   site.asked          every path asked for, in order
//   site.answered       when each answer began (Date.now()), in order
//   await site.close()

import { once } from 'node:events';
import { createServer } from 'node:http';
import { resolve } from 'node:path';

import { answer } from '../../tools/serve.mjs';

export const SLOW = { latencyMs: 300, bytesPerSecond: 200_000 };
const CHUNK = 16_384;

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

async function sendSlowly(site, response, status, headers, body) {
  const { latencyMs, bytesPerSecond } = site.slow;
  await sleep(latencyMs);
  site.answered.push(Date.now());
  response.writeHead(status, headers);
  for (let at = 0; body && at < body.length && !response.destroyed; at += CHUNK) {
    response.write(body.subarray(at, at + CHUNK));
    await sleep((1000 * Math.min(CHUNK, body.length - at)) / bytesPerSecond);
  }
  response.end();
}

export async function siteOnNetwork(folder) {
  let network = 'online';
  let port = 0;
  const sockets = new Set();
  const site = {
    folder,
    slow: SLOW,
    asked: [],
    answered: [],
    url: (path) => `http://127.0.0.1:${port}${path}`,
    async set(next) {
      if (next === network) return;
      if (network === 'gone') await listen(port);
      if (next === 'gone') await stopListening();
      if (next !== 'stalled') dropConnections();
      network = next;
    },
    async close() {
      network = 'closed';
      await stopListening();
    },
  };
  const server = createServer(async (request, response) => {
    site.asked.push(new URL(request.url, 'http://localhost').pathname);
    if (network === 'stalled') return;
    const { status, headers, body } = await answer(resolve(site.folder), request);
    if (network === 'slow') {
      await sendSlowly(site, response, status, headers, body);
    } else {
      site.answered.push(Date.now());
      response.writeHead(status, headers).end(body);
    }
  });
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  const dropConnections = () => sockets.forEach((socket) => socket.destroy());
  async function listen(at) {
    server.listen(at, '127.0.0.1');
    await once(server, 'listening');
  }
  async function stopListening() {
    const closed = new Promise((done) => server.close(done));
    dropConnections();
    await closed;
  }
  await listen(0);
  port = server.address().port;
  return site;
}
