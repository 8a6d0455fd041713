// What the page benches share: the engines they run, and each site served as
// a copy whose page runs one script before its own, the same for every site:
// it counts the program's presents and notes the time of the K-th, in
// window.grainfallBench { presents, restAt }. A page that draws
// only the presents the browser shows counts them itself (Module.onPresent);
// an older one draws each, and the canvas's uploads are counted (one
// putImageData on a 2D canvas, one texSubImage2D with WebGL).

import { cp, readFile, writeFile } from 'node:fs/promises';
import { join } from 'node:path';

import { serve } from '../tools/serve.mjs';

// The engines the page benches run, by name.
export const CASES = {
  'chromium-webgl': { engine: 'chromium', webgl: true },
  chromium: { engine: 'chromium', webgl: false },
  firefox: { engine: 'firefox', webgl: true },
  webkit: { engine: 'webkit', webgl: true },
};

const counter = (k) => `
(() => {
  const bench = window.grainfallBench = { presents: 0, restAt: null, byPage: false };
  const counted = (n) => {
    bench.presents = n;
    if (n === ${k}) bench.restAt = performance.now();
  };
  window.Module = { onPresent: (n) => { bench.byPage = true; counted(n); } };
  const count = (proto, name) => {
    const real = proto[name];
    proto[name] = function (...args) {
      if (!bench.byPage) counted(bench.presents + 1);
      return real.apply(this, args);
    };
  };
  count(CanvasRenderingContext2D.prototype, 'putImageData');
  count(WebGLRenderingContext.prototype, 'texSubImage2D');
  if (window.WebGL2RenderingContext) count(WebGL2RenderingContext.prototype, 'texSubImage2D');
})();
`;

export async function counted(site, folder, k) {
  await cp(site, folder, { recursive: true });
  const page = join(folder, 'index.html');
  const html = await readFile(page, 'utf8');
  await writeFile(join(folder, 'bench-counter.js'), counter(k));
  await writeFile(page, html.replace('<head>', '<head>\n<script src="bench-counter.js"></script>'));
}

// Serves a counted copy of each site of `entries` (NAME=SITE) from a folder
// in `work`; resolves to the sites, { name, url }, and their servers.
export async function serveCounted(entries, k, work) {
  const named = [];
  const servers = [];
  for (const entry of entries) {
    const [name, site] = entry.split('=');
    const folder = join(work, name);
    await counted(site, folder, k);
    const server = await serve(folder, 0);
    servers.push(server);
    // ?report: the page's own report once a second, which the benches read.
    named.push({ name, url: `http://127.0.0.1:${server.address().port}/?report` });
  }
  return { named, servers };
}

// Calls `each(wanted, theCase, site)` for each engine of the comma-separated
// `engines`, and each site in turn on it.
export async function forEachEngine(engines, named, each) {
  for (const wanted of engines.split(',')) {
    if (!CASES[wanted]) throw new Error(`no engine ${wanted}: ${Object.keys(CASES).join(', ')}`);
    for (const site of named) await each(wanted, CASES[wanted], site);
  }
}
