// The web build in a real browser: Debian's Chromium, headless, driven by
// puppeteer-core, on the site served from 127.0.0.1. Each case is judged by
// what a visitor sees: the title, and either every screenshot of the canvas
// a frame that the native program presents (asked of the native frame judge),
// never going back, up to the frame at rest; or the error line on the page.
//
// GRAINFALL_SITE: the site folder (build-web/site); GRAINFALL_FRAME_JUDGE:
// tests/frame_judge of a native build; CHROMIUM: the browser, by default
// Debian's /usr/bin/chromium.

import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import { after, before, describe, test } from 'node:test';

import puppeteer from 'puppeteer-core';

import { serve } from '../../tools/serve.mjs';

const SITE = process.env.GRAINFALL_SITE;
const JUDGE = process.env.GRAINFALL_FRAME_JUDGE;
const CHROMIUM = process.env.CHROMIUM ?? '/usr/bin/chromium';
const REST_WITHIN_MS = 240_000;

// Headless as root, on a machine whose network is closed: nothing but the page.
const BROWSER_FLAGS = ['--no-sandbox', '--disable-background-networking', '--disable-component-update',
  '--disable-sync', '--disable-quic', '--no-first-run', '--disable-dev-shm-usage'];

// The native judge, one question a line.
class FrameJudge {
  constructor() {
    this.process = spawn(JUDGE, [], { stdio: ['pipe', 'pipe', 'inherit'] });
    this.lines = createInterface({ input: this.process.stdout })[Symbol.asyncIterator]();
  }
  async judge(file) {
    this.process.stdin.write(file + '\n');
    const { value, done } = await this.lines.next();
    assert.ok(!done, 'the frame judge ended');
    return value;
  }
  close() {
    this.process.stdin.end();
  }
}

let server;
let shots;
before(async () => {
  assert.ok(SITE && JUDGE, 'set GRAINFALL_SITE and GRAINFALL_FRAME_JUDGE');
  server = await serve(SITE, 0);
  shots = await mkdtemp(join(tmpdir(), 'grainfall-shots-'));
});
after(async () => {
  server?.close();
  if (shots) await rm(shots, { recursive: true, force: true });
});

// Opens the page at `path` in a new browser with `flags`, hands it to `body`.
async function withPage(flags, path, body) {
  const profile = await mkdtemp(join(tmpdir(), 'grainfall-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: CHROMIUM, headless: true, userDataDir: profile, args: [...BROWSER_FLAGS, ...flags],
  });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 800, height: 1000, deviceScaleFactor: 1 });
    await page.goto(`http://127.0.0.1:${server.address().port}${path}`);
    return await body(page);
  } finally {
    await browser.close();
    await rm(profile, { recursive: true, force: true });
  }
}

const webglOn = (page) => page.evaluate(() => !!document.createElement('canvas').getContext('webgl'));

// Screenshots of the canvas, each judged, until the frame at rest.
async function watchToRest(page, name) {
  // The page's own title until the program names its window.
  await page.waitForFunction(() => document.title === 'Grainfall 5', { timeout: 60_000 });
  const canvas = await page.$('canvas');
  const judge = new FrameJudge();
  const seen = [];
  try {
    const start = Date.now();
    for (let shot = 0; Date.now() - start < REST_WITHIN_MS; ++shot) {
      // A screenshot taken while the browser composes a new frame can be
      // neither: it is taken again before it counts as a failure, as the
      // window tests do.
      const fine = (verdict) => verdict.startsWith('frame') || (verdict === 'blank' && seen.length === 0);
      let verdict = '';
      for (let attempt = 1; attempt <= 3 && !fine(verdict); ++attempt) {
        const file = join(shots, `${name}-${shot}-${attempt}.png`);
        await canvas.screenshot({ path: file });
        verdict = await judge.judge(file);
        if (!fine(verdict)) console.log(`${name}: screenshot ${shot}, try ${attempt}: ${verdict}`);
      }
      if (verdict === 'blank' && seen.length === 0) continue;  // nothing presented yet
      assert.match(verdict, /^frame \d+/, `screenshot ${shot} is no frame at or after the last one seen`);
      seen.push({ frame: Number(verdict.split(' ')[1]), at: Date.now() });
      if (verdict.endsWith('at-rest')) break;
    }
  } finally {
    judge.close();
  }
  const first = seen[0];
  const last = seen[seen.length - 1];
  assert.ok(last, 'no frame was ever presented');
  assert.ok(seen.length >= 3, `only ${seen.length} frames seen`);
  // Passes per second, from the frames on the page: 16 passes a frame.
  const rate = (16 * (last.frame - first.frame)) / ((last.at - first.at) / 1000);
  console.log(`${name}: ${seen.length} screenshots, frames ${first.frame} to ${last.frame} in ` +
              `${((last.at - first.at) / 1000).toFixed(1)} s: ${rate.toFixed(0)} passes per second`);
  return last;
}

describe('the page in Chromium', () => {
  test('with WebGL: every screenshot a frame of the native program, up to the frame at rest', async () => {
    await withPage(['--enable-unsafe-swiftshader'], '/', async (page) => {
      assert.ok(await webglOn(page), 'this case needs WebGL');
      const last = await watchToRest(page, 'webgl');
      assert.equal(await page.title(), 'Grainfall 5');
      assert.ok(last.frame > 2000, `the frame at rest is frame ${last.frame}`);
    });
  });

  test('without WebGL: the same, through SDL\'s software renderer', async () => {
    await withPage(['--disable-webgl'], '/', async (page) => {
      assert.ok(!(await webglOn(page)), 'this case needs a browser without WebGL');
      await watchToRest(page, 'no-webgl');
      assert.equal(await page.title(), 'Grainfall 5');
    });
  });

  // SDL falls back from a renderer that does not exist, but not from one that
  // fails: the page asks for the WebGL renderer where there is no WebGL.
  test('a renderer that cannot start: the error line is on the page', async () => {
    await withPage(['--disable-webgl'], '/?renderer=opengles2', async (page) => {
      await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Error in '),
                                 { timeout: 60_000 });
      const line = await page.$eval('#status', (status) => status.textContent);
      assert.match(line, /^Error in CSDL::CreateRenderer : .+/);
      assert.ok(await page.$eval('#status', (status) => status.offsetHeight > 0), 'the line is visible');
    });
  });
});
