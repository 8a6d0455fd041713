// One round of the page's time to rest in each browser engine: from the start
// of the navigation to the present of the frame that shows the pile at rest.
// Called by bench/page_times.sh, which says what it is compared with.
//
//   node bench/page_times.mjs --rest-frame K --judge FRAME_JUDGE [--reverse]
//                             [--engines LIST] NAME=SITE...
//
// Every site is served as it is, but for one script put first in its page,
// the same for every site, that notes the time of the K-th present
// (page_counter.mjs). The page is asked for it every two seconds, which
// costs it next to nothing, where screenshots all along slow it by a third.
// One screenshot once it is there must show the pile at rest.
//
// Engines: chromium-webgl, chromium (WebGL off), firefox and webkit, all by
// default. Prints one line a run, "ENGINE NAME SECONDS PICTURES PRESENT
// YIELD", ENGINE ending in -webgl where the page had WebGL, and the rest the
// means of the page's own reports up to rest: pictures shown a second,
// milliseconds a drawn present and milliseconds a yield ("-" where the page
// makes none).
// Sites run in the order given on each engine in turn; --reverse turns it
// round, so that rounds can alternate A B, B A.

import { spawn } from 'node:child_process';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import { parseArgs } from 'node:util';

import { openPage } from '../tests/browser/engines.mjs';
import { CASES, forEachEngine, serveCounted } from './page_counter.mjs';

const WITHIN_MS = 300_000;
const POLL_MS = 2000;

const { values: options, positionals: sites } = parseArgs({
  allowPositionals: true,
  options: {
    'rest-frame': { type: 'string' },
    judge: { type: 'string' },
    reverse: { type: 'boolean', default: false },
    engines: { type: 'string', default: Object.keys(CASES).join(',') },
  },
});
const restFrame = Number(options['rest-frame']);
if (!(restFrame > 0) || !options.judge || sites.length === 0) {
  console.error('usage: node bench/page_times.mjs --rest-frame K --judge FRAME_JUDGE [--reverse] NAME=SITE...');
  process.exit(2);
}

class Judge {
  constructor(path) {
    this.process = spawn(path, [], { stdio: ['pipe', 'pipe', 'inherit'] });
    this.lines = createInterface({ input: this.process.stdout })[Symbol.asyncIterator]();
  }
  async judge(x, y, file) {
    this.process.stdin.write(`${x} ${y} ${file}\n`);
    return (await this.lines.next()).value;
  }
  close() {
    this.process.stdin.end();
  }
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

async function timeToRest({ engine, webgl }, url, judge, shot) {
  const page = await openPage(engine, url, { webgl });
  try {
    const label = engine + ((await page.evaluate(() => !!document.createElement('canvas').getContext('webgl'))) ? '-webgl' : '');
    const start = Date.now();
    let restAt = null;
    while (restAt === null && Date.now() - start < WITHIN_MS) {
      await sleep(POLL_MS);
      restAt = await page.evaluate(() => window.grainfallBench.restAt);
    }
    if (restAt === null) throw new Error(`${label}: no rest within ${WITHIN_MS / 1000} s`);
    const { x, y } = await page.shot(shot);
    const verdict = await judge.judge(x, y, shot);
    if (!verdict.endsWith('at-rest')) throw new Error(`${label}: present ${restFrame} counted, but the page shows ${verdict}`);
    // Older pages say "P presents of X ms", newer "P presents: D drawn of X ms, S skipped".
    const reports = (await page.readConsole())
      .map((line) => /(\d+) pictures shown a second \(\d+ presents(?:: \d+ drawn)? of ([\d.]+) ms,(?: \d+ skipped;)? (\d+) yields of ([\d.]+) ms\)/.exec(line))
      .filter((match) => match && Number(match[3]) > 1)  // at rest, one yield a second
      .map(([line, pictures, present, , yieldMs]) => [line, pictures, present, yieldMs]);
    const mean = (i, digits) =>
      reports.length ? (reports.reduce((sum, match) => sum + Number(match[i]), 0) / reports.length).toFixed(digits) : '-';
    return { label, seconds: (restAt / 1000).toFixed(2), reported: `${mean(1, 0)} ${mean(2, 2)} ${mean(3, 2)}` };
  } finally {
    await page.close();
  }
}

const work = await mkdtemp(join(tmpdir(), 'grainfall-page-times-'));
const judge = new Judge(options.judge);
const { named, servers } = await serveCounted(sites, restFrame, work);
try {
  if (options.reverse) named.reverse();
  await forEachEngine(options.engines, named, async (wanted, theCase, { name, url }) => {
    const run = await timeToRest(theCase, url, judge, join(work, `${wanted}-${name}.png`));
    console.log(`${run.label} ${name} ${run.seconds} ${run.reported}`);
  });
} finally {
  judge.close();
  for (const server of servers) server.close();
  await rm(work, { recursive: true, force: true });
}
