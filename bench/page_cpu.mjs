// How much of a processor the browser takes for the page, shown and hidden,
// while the pile falls and at rest: the processor time of every process the
// browser runs (/proc/PID/stat, user and system), over MEASURE_MS each.
// Called by bench/page_cpu.sh, which says what it is compared with.
//
//   node bench/page_cpu.mjs --rest-frame K [--engines LIST] [--reverse] NAME=SITE...
//
// For each engine (chromium-webgl, chromium without WebGL, firefox, webkit)
// and site, one line "ENGINE NAME FALLING HIDDEN REST REST-HIDDEN", each the
// per cent of one core: shown from 1 s after the title; hidden from 1 s
// after, while the pile still falls; shown from REST_WAIT_MS after the K-th
// present (page_counter.mjs), the frame at rest; hidden again at rest.

import { readdir, readFile, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { parseArgs } from 'node:util';

import { openPage } from '../tests/browser/engines.mjs';
import { CASES, forEachEngine, serveCounted } from './page_counter.mjs';

const MEASURE_MS = 8000;
const SETTLE_MS = 1000;
const REST_WAIT_MS = 5000;
const WITHIN_MS = 300_000;

const { values: options, positionals: sites } = parseArgs({
  allowPositionals: true,
  options: {
    'rest-frame': { type: 'string' },
    reverse: { type: 'boolean', default: false },
    engines: { type: 'string', default: Object.keys(CASES).join(',') },
  },
});
const restFrame = Number(options['rest-frame']);
if (!(restFrame > 0) || sites.length === 0) {
  console.error('usage: node bench/page_cpu.mjs --rest-frame K [--engines LIST] [--reverse] NAME=SITE...');
  process.exit(2);
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const TICKS_PER_SECOND = 100;  // Linux's USER_HZ

// The processor time, in seconds, of `root` and every process below it.
async function treeSeconds(root) {
  const parents = new Map();
  const ticks = new Map();
  for (const name of await readdir('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = await readFile(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');  // from the state on
      parents.set(Number(name), Number(fields[1]));
      ticks.set(Number(name), Number(fields[11]) + Number(fields[12]));  // utime, stime
    } catch {
      // ended meanwhile
    }
  }
  const below = (pid) => pid === root || (parents.has(pid) && pid > 1 && below(parents.get(pid)));
  let total = 0;
  for (const [pid, t] of ticks) if (below(pid)) total += t;
  return total / TICKS_PER_SECOND;
}

async function share(page) {
  const before = await treeSeconds(page.pid);
  const start = Date.now();
  await sleep(MEASURE_MS);
  const used = (await treeSeconds(page.pid)) - before;
  return ((100 * used) / ((Date.now() - start) / 1000)).toFixed(1);
}

async function waitFor(page, probe, what) {
  const start = Date.now();
  while (!(await page.evaluate(probe))) {
    if (Date.now() - start > WITHIN_MS) throw new Error(`no ${what} within ${WITHIN_MS / 1000} s`);
    await sleep(500);
  }
}

async function measure({ engine, webgl }, url) {
  const page = await openPage(engine, url, { webgl });
  try {
    await waitFor(page, () => document.title === 'Grainfall 5', 'title');
    await sleep(SETTLE_MS);
    const falling = await share(page);
    await page.hide();
    await sleep(SETTLE_MS);
    const hidden = await share(page);
    await page.show();
    await waitFor(page, () => window.grainfallBench.restAt !== null, 'rest');
    await sleep(REST_WAIT_MS);
    const rest = await share(page);
    await page.hide();
    await sleep(SETTLE_MS);
    const restHidden = await share(page);
    return `${falling} ${hidden} ${rest} ${restHidden}`;
  } finally {
    await page.close();
  }
}

const work = await mkdtemp(join(tmpdir(), 'grainfall-page-cpu-'));
const { named, servers } = await serveCounted(sites, restFrame, work);
try {
  if (options.reverse) named.reverse();
  await forEachEngine(options.engines, named, async (wanted, theCase, { name, url }) =>
    console.log(`${wanted} ${name} ${await measure(theCase, url)}`));
} finally {
  for (const server of servers) server.close();
  await rm(work, { recursive: true, force: true });
}
