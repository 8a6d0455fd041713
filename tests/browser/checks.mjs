// What the browser tests judge a page by, as a visitor sees it: the title,
// the status line, and every picture of the canvas a frame that the native
// program presents (asked of the native frame judge), never going back, up
// to the frame at rest.
//
// GRAINFALL_SITE: the site folder (build-web/site); GRAINFALL_FRAME_JUDGE:
// tests/frame_judge of a native build; GRAINFALL_ENGINES: a comma-separated
// choice of chromium, firefox and webkit (all three by default).

import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import { after, before } from 'node:test';

import { ENGINES, openPage } from './engines.mjs';

export const SITE = process.env.GRAINFALL_SITE;
const JUDGE = process.env.GRAINFALL_FRAME_JUDGE;
export const WANTED = process.env.GRAINFALL_ENGINES?.split(',') ?? ENGINES;
const REST_WITHIN_MS = 300_000;
export const RUNNING = 'Running. Close the tab to stop it.';

export const wanted = (cases) => cases.filter(({ engine }) => WANTED.includes(engine));
export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// The native judge, one question a line; one judge follows one run of the
// program, whose frames only go forward.
export class FrameJudge {
  constructor() {
    this.process = spawn(JUDGE, [], { stdio: ['pipe', 'pipe', 'inherit'] });
    this.lines = createInterface({ input: this.process.stdout })[Symbol.asyncIterator]();
  }
  async judge({ x, y }, file) {
    this.process.stdin.write(`${x} ${y} ${file}\n`);
    const { value, done } = await this.lines.next();
    assert.ok(!done, 'the frame judge ended');
    return value;
  }
  close() {
    this.process.stdin.end();
  }
}

// A folder for the screenshots of one test file, gone after it.
export let shots;
before(async () => {
  assert.ok(SITE && JUDGE, 'set GRAINFALL_SITE and GRAINFALL_FRAME_JUDGE');
  shots = await mkdtemp(join(tmpdir(), 'grainfall-shots-'));
});
after(async () => {
  if (shots) await rm(shots, { recursive: true, force: true });
});

export const urlOf = (server, path) => `http://127.0.0.1:${server.address().port}${path}`;

// Opens the page at `url`, hands it to `body`.
export async function withPage(engine, options, url, body) {
  const page = await openPage(engine, url, options);
  try {
    return await body(page);
  } finally {
    await page.close();
  }
}

// Asks `probe` of the page every 100 ms until `fits` its answer; resolves to
// that answer and how long it took.
export async function waitFor(page, probe, fits, what, withinMs = 60_000) {
  const start = Date.now();
  for (;;) {
    const answer = await page.evaluate(probe);
    if (fits(answer)) return { answer, ms: Date.now() - start };
    assert.ok(Date.now() - start < withinMs, `${what}: still ${JSON.stringify(answer)} after ${withinMs} ms`);
    await sleep(100);
  }
}

export const statusLine = () => {
  const line = document.getElementById('status');
  return { text: line.textContent, error: line.className === 'error', shown: line.offsetHeight > 0 };
};
// The page's own title until the program names its window.
export const waitForTitle = (page) =>
  waitFor(page, () => document.title, (title) => title === 'Grainfall 5', 'the title');

// Pictures of the canvas, each judged: a screenshot of the viewport cut at
// the canvas, where it is shown at 600 x 600 CSS pixels.
export const screenshot = (page) => (file) => page.shot(file);
// The canvas's own pixels, where it is shown at another size: a 2D canvas
// hands them over as they are (WebGL's are gone once the browser has drawn).
export const ownPixels = (page) => async (file) => {
  const url = await page.evaluate(() => document.getElementById('canvas').toDataURL('image/png'));
  await writeFile(file, Buffer.from(url.split(',')[1], 'base64'));
  return { x: 0, y: 0 };
};

// Judges pictures of the canvas (`capture`) until `enough` of the frames seen
// holds, or the frame at rest shows; resolves to the frames seen, each
// { frame, at }. Every picture must be a frame at or after the one before.
export async function watchFrames(judge, capture, name, enough = () => false) {
  const seen = [];
  const start = Date.now();
  for (let shot = 0; Date.now() - start < REST_WITHIN_MS; ++shot) {
    // A screenshot taken while the browser composes a new frame can be
    // neither: it is taken again before it counts as a failure, as the
    // window tests do.
    const fine = (verdict) => verdict.startsWith('frame') || (verdict === 'blank' && seen.length === 0);
    let verdict = '';
    for (let attempt = 1; attempt <= 3 && !fine(verdict); ++attempt) {
      const file = join(shots, `${name}-${shot}-${attempt}.png`);
      verdict = await judge.judge(await capture(file), file);
      if (!fine(verdict)) console.log(`${name}: picture ${shot}, try ${attempt}: ${verdict}`);
    }
    if (verdict === 'blank' && seen.length === 0) continue;  // nothing presented yet
    assert.match(verdict, /^frame \d+/, `picture ${shot} is no frame at or after the last one seen`);
    seen.push({ frame: Number(verdict.split(' ')[1]), at: Date.now() });
    if (verdict.endsWith('at-rest') || enough(seen)) break;
  }
  assert.ok(seen.length > 0, 'no frame was ever presented');
  return seen;
}

// At least `count` frames seen, the last of them later than the first.
export const framesOnward = (count) => (seen) => seen.length >= count && seen[seen.length - 1].frame > seen[0].frame;

// Screenshots judged, as watchFrames, with a judge of their own.
export async function judgeFrames(page, name, enough) {
  const judge = new FrameJudge();
  try {
    return await watchFrames(judge, screenshot(page), name, enough);
  } finally {
    judge.close();
  }
}

// Every screenshot a frame, up to the frame at rest.
export async function watchToRest(page, name) {
  await waitForTitle(page);
  const seen = await judgeFrames(page, name);
  const first = seen[0];
  const last = seen[seen.length - 1];
  assert.ok(seen.length >= 3, `only ${seen.length} frames seen`);
  assert.ok(last.frame > 2000, `the frame at rest is frame ${last.frame}`);
  // Passes per second, from the frames on the page: 16 passes a frame.
  const rate = (16 * (last.frame - first.frame)) / ((last.at - first.at) / 1000);
  console.log(`${name}: ${seen.length} screenshots, frames ${first.frame} to ${last.frame} in ` +
              `${((last.at - first.at) / 1000).toFixed(1)} s: ${rate.toFixed(0)} passes per second`);
}

// Once the frame at rest shows, the status line says so, within the page's
// few seconds of looking.
const AT_REST = /^At rest after \d+\.\d s\.$/;
export const expectAtRest = (page) =>
  waitFor(page, statusLine, ({ text }) => AT_REST.test(text), 'the status line', 10_000);
