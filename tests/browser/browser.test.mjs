// The web build in real browsers: Chromium, Firefox and WebKitGTK (engines.mjs),
// on the site served from 127.0.0.1. Each case is judged by what a visitor
// sees: the title, and either every screenshot of the canvas a frame that the
// native program presents (asked of the native frame judge), never going
// back, up to the frame at rest; or the error line on the page.
//
// GRAINFALL_SITE: the site folder (build-web/site); GRAINFALL_FRAME_JUDGE:
// tests/frame_judge of a native build; GRAINFALL_ENGINES: a comma-separated
// choice of chromium, firefox and webkit (all three by default).

import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import { after, before, describe, test } from 'node:test';

import { serve } from '../../tools/serve.mjs';
import { ENGINES, openPage } from './engines.mjs';

const SITE = process.env.GRAINFALL_SITE;
const JUDGE = process.env.GRAINFALL_FRAME_JUDGE;
const WANTED = process.env.GRAINFALL_ENGINES?.split(',') ?? ENGINES;
const REST_WITHIN_MS = 300_000;

// How each engine is tried. Headless Firefox has no WebGL here; where it
// has, the page takes it. WebKitGTK and Firefox turn WebGL off by setting.
const FALLS = [
  { name: 'Chromium with WebGL', engine: 'chromium', webgl: true },
  { name: 'Chromium without WebGL', engine: 'chromium', webgl: false },
  { name: 'Firefox', engine: 'firefox', webgl: undefined },
  { name: 'WebKitGTK with WebGL', engine: 'webkit', webgl: true },
].filter(({ engine }) => WANTED.includes(engine));
const WITHOUT_WEBGL = ENGINES.filter((engine) => WANTED.includes(engine));

// The native judge, one question a line.
class FrameJudge {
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

// Opens the page at `path`, hands it to `body`.
async function withPage(engine, webgl, path, body) {
  const page = await openPage(engine, `http://127.0.0.1:${server.address().port}${path}`, { webgl });
  try {
    return await body(page);
  } finally {
    await page.close();
  }
}

const webglOn = (page) => page.evaluate(() => !!document.createElement('canvas').getContext('webgl'));

// Screenshots of the canvas, each judged, until the frame at rest.
async function watchToRest(page, name) {
  // The page's own title until the program names its window.
  for (const start = Date.now(); (await page.title()) !== 'Grainfall 5';) {
    assert.ok(Date.now() - start < 60_000, `the title is still "${await page.title()}"`);
    await new Promise((done) => setTimeout(done, 200));
  }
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
        verdict = await judge.judge(await page.shot(file), file);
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
  assert.ok(last.frame > 2000, `the frame at rest is frame ${last.frame}`);
  // Passes per second, from the frames on the page: 16 passes a frame.
  const rate = (16 * (last.frame - first.frame)) / ((last.at - first.at) / 1000);
  console.log(`${name}: ${seen.length} screenshots, frames ${first.frame} to ${last.frame} in ` +
              `${((last.at - first.at) / 1000).toFixed(1)} s: ${rate.toFixed(0)} passes per second`);
}

// The page's own count of what it showed, once a second while pictures change.
async function expectPictureReports(page) {
  const reports = (await page.readConsole()).filter((line) => line.includes('pictures shown'));
  assert.ok(reports.length > 0, 'the page reported no pictures shown');
  for (const line of reports) {
    const match = /^Grainfall: (\d+) pictures shown a second \((\d+) presents of (\d+\.\d\d) ms, (\d+) yields of (\d+\.\d\d) ms\)$/.exec(line);
    assert.ok(match, `"${line}" is no report of pictures shown`);
    const [pictures, presents, presentMs, yields] = match.slice(1).map(Number);
    assert.ok(pictures <= presents, `more pictures shown than presented: "${line}"`);
    // Whatever happened in the second, it cannot have taken more than a second.
    assert.ok(presents * presentMs <= 1000, `more than a second in presents: "${line}"`);
    assert.ok(yields <= presents + 1, `more yields than presents: "${line}"`);
  }
  assert.ok(reports.some((line) => !line.startsWith('Grainfall: 0 ')), 'every report says no picture was shown');
}

describe('the page falls to rest', () => {
  for (const { name, engine, webgl } of FALLS) {
    test(`${name}: every screenshot a frame of the native program, up to the frame at rest`, async () => {
      await withPage(engine, webgl, '/', async (page) => {
        const has = await webglOn(page);
        if (webgl !== undefined) assert.equal(has, webgl, `this case needs WebGL ${webgl ? 'on' : 'off'}`);
        await watchToRest(page, `${engine}${has ? '-webgl' : ''}`);
        assert.equal(await page.title(), 'Grainfall 5');
        await expectPictureReports(page);
      });
    });
  }
});

// SDL falls back from a renderer that does not exist, but not from one that
// fails: the page asks for the WebGL renderer where there is no WebGL.
// Emscripten's WebGL code names WebGLRenderingContext, which WebKit does not
// define with WebGL off: there the program fails before SDL can say why, and
// the page says that it could not run.
const RENDERER_FAILURE = {
  chromium: /^Error in CSDL::CreateRenderer : .+/,
  firefox: /^Error in CSDL::CreateRenderer : .+/,
  webkit: /^Grainfall could not run: ReferenceError: .*WebGLRenderingContext/,
};
describe('a renderer that cannot start: the error line is on the page', () => {
  for (const engine of WITHOUT_WEBGL) {
    test(engine, async () => {
      await withPage(engine, false, '/?renderer=opengles2', async (page) => {
        const status = () => page.evaluate(() => {
          const line = document.getElementById('status');
          return { text: line.textContent, error: line.className === 'error', shown: line.offsetHeight > 0 };
        });
        for (const start = Date.now(); !(await status()).error;) {
          assert.ok(Date.now() - start < 60_000, `the status line is still "${(await status()).text}"`);
          await new Promise((done) => setTimeout(done, 200));
        }
        const { text, shown } = await status();
        assert.match(text, RENDERER_FAILURE[engine]);
        assert.ok(shown, 'the line is visible');
      });
    });
  }
});
