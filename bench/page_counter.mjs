// A copy of a site whose page runs one script before its own, the same for
// every site: it counts the program's presents and notes the time of the
// K-th, in window.grainfallBench { presents, restAt }. A page that draws
// only the presents the browser shows counts them itself (Module.onPresent);
// an older one draws each, and the canvas's uploads are counted (one
// putImageData on a 2D canvas, one texSubImage2D with WebGL).

import { cp, readFile, writeFile } from 'node:fs/promises';
import { join } from 'node:path';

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
