// The first picture a returning visitor sees, in each engine: the time from
// the start of the navigation to the first frame on the canvas, and which
// build each load ran.
//
//   node bench/return_times.mjs [--engines LIST] [--rounds N] NAME=SITE...
//
// Each site is served as over a network the server makes slow, stalled or
// gone (tests/browser/network.mjs), so that the service worker's own
// fetches meet it too, as a copy whose page first runs a script, the same
// for every site, that reads the canvas at every animation frame (2D
// canvas: WebGL off) and notes when it first shows a picture. Each case is a
// new browser: a first visit, online, then after 2 s, while the pile falls,
// the return:
//   reload, tab   reloaded, or opened in a new tab (not WebKitGTK), online
//   slow          reloaded on a 3G-like line
//   stalled       reloaded where the server takes the connection and never answers
//   gone          reloaded with the server down
//   new-build     a new build published, then three loads on the slow line,
//                 each 2 s after the last one's first picture
// Engines: chromium, firefox, webkit (all by default). Sites take turns in
// each case, in the order given in odd rounds and the other way round in
// even ones. Prints a line a load: "ENGINE CASE SITE LOAD MS BUILD".

import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { parseArgs } from 'node:util';

import { builds, markedBuild } from '../tests/browser/builds.mjs';
import { ENGINES, openPage } from '../tests/browser/engines.mjs';
import { siteOnNetwork } from '../tests/browser/network.mjs';

const CASES = ['reload', 'tab', 'slow', 'stalled', 'gone', 'new-build'];
const PICTURE_WITHIN_MS = 20_000;
const FALLING_MS = 2000;

const { values: options, positionals: entries } = parseArgs({
  allowPositionals: true,
  options: {
    engines: { type: 'string', default: ENGINES.join(',') },
    rounds: { type: 'string', default: '1' },
    cases: { type: 'string', default: CASES.join(',') },
  },
});
if (entries.length === 0) {
  console.error('usage: node bench/return_times.mjs [--engines LIST] [--rounds N] [--cases LIST] NAME=SITE...');
  process.exit(2);
}

const PROBE = `<script>
(() => {
  const seen = window.grainfallReturn = { firstPicture: null };
  const probe = document.createElement('canvas');
  probe.width = probe.height = 2;
  const context = probe.getContext('2d', { willReadFrequently: true });
  const look = () => {
    const canvas = document.getElementById('canvas');
    if (canvas) {
      context.clearRect(0, 0, 2, 2);
      context.drawImage(canvas, 299, 299, 2, 2, 0, 0, 2, 2);
      if (context.getImageData(0, 0, 2, 2).data.some((value, at) => at % 4 !== 3 && value > 0)) {
        seen.firstPicture = performance.now();
        return;
      }
    }
    requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
})();
</script>`;

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Two builds of each site, probed: the one kept, and the one published next.
async function prepare(work) {
  const sites = [];
  for (const entry of entries) {
    const [name, site] = entry.split('=');
    const folders = { kept: join(work, name, 'kept'), next: join(work, name, 'next') };
    for (const [build, folder] of Object.entries(folders)) {
      await markedBuild(site, folder, `${name}-${build}`);
      const page = join(folder, 'index.html');
      await writeFile(page, (await readFile(page, 'utf8')).replace('<head>', `<head>\n${PROBE}`));
    }
    sites.push({ name, ...folders });
  }
  return sites;
}

async function firstPicture(page) {
  const start = Date.now();
  while (Date.now() - start < PICTURE_WITHIN_MS) {
    const seen = await page.evaluate(() => window.grainfallReturn?.firstPicture ?? null).catch(() => null);
    if (seen !== null) return Math.round(seen);
    await sleep(50);
  }
  return null;
}

const buildOf = async (page) => Object.values(await page.evaluate(builds)).join('+');

async function load(page, how, url) {
  if (how === 'tab') await page.reopen(url);
  else await page.reload();
}

// One case on one site in a new browser: resolves to its loads, { ms, build }.
async function runCase(engine, theCase, site) {
  const network = await siteOnNetwork(site.kept);
  const page = await openPage(engine, network.url('/'), { webgl: false });
  const loads = [];
  try {
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
    });
    await firstPicture(page);
    await sleep(FALLING_MS);
    const returns = theCase === 'new-build' ? 3 : 1;
    if (theCase === 'new-build') network.folder = site.next;
    if (['slow', 'stalled', 'gone', 'new-build'].includes(theCase)) {
      await network.set(theCase === 'new-build' ? 'slow' : theCase);
    }
    for (let at = 0; at < returns; ++at) {
      await load(page, theCase === 'tab' ? 'tab' : 'reload', network.url('/'));
      const ms = await firstPicture(page);
      loads.push({ ms, build: await buildOf(page) });
      await sleep(FALLING_MS);
    }
  } finally {
    await page.close();
    await network.close();
  }
  return loads;
}

const work = await mkdtemp(join(tmpdir(), 'grainfall-returns-'));
try {
  const sites = await prepare(work);
  const wanted = options.cases.split(',');
  for (let round = 1; round <= Number(options.rounds); ++round) {
    const order = round % 2 ? sites : [...sites].reverse();
    for (const engine of options.engines.split(',')) {
      for (const theCase of wanted) {
        if (theCase === 'tab' && engine === 'webkit') continue;
        for (const site of order) {
          const loads = await runCase(engine, theCase, site);
          loads.forEach(({ ms, build }, at) => {
            console.log(`${engine} ${theCase} ${site.name} ${at + 1} ${ms ?? 'none'} ${build}`);
          });
        }
      }
    }
  }
} finally {
  await rm(work, { recursive: true, force: true });
}
