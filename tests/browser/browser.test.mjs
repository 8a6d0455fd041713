// The web build in real browsers: Chromium, Firefox and WebKitGTK (engines.mjs),
// on the site served from 127.0.0.1. Each case is judged by what a visitor
// sees: the title, and either every picture of the canvas a frame that the
// native program presents (asked of the native frame judge), never going
// back, up to the frame at rest; or the page's own words.
//
// GRAINFALL_SITE: the site folder (build-web/site); GRAINFALL_FRAME_JUDGE:
// tests/frame_judge of a native build; GRAINFALL_ENGINES: a comma-separated
// choice of chromium, firefox and webkit (all three by default).

import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { cp, mkdtemp, readFile, rm, symlink, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import { after, before, describe, test } from 'node:test';

import { AxePuppeteer } from '@axe-core/puppeteer';

import { serve } from '../../tools/serve.mjs';
import { ENGINES, openPage } from './engines.mjs';

const SITE = process.env.GRAINFALL_SITE;
const JUDGE = process.env.GRAINFALL_FRAME_JUDGE;
const WANTED = process.env.GRAINFALL_ENGINES?.split(',') ?? ENGINES;
const REST_WITHIN_MS = 300_000;
const RUNNING = 'Running. Close the tab to stop it.';

const wanted = (cases) => cases.filter(({ engine }) => WANTED.includes(engine));
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// The native judge, one question a line; one judge follows one run of the
// program, whose frames only go forward.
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

const siteUrl = (path, from = server) => `http://127.0.0.1:${from.address().port}${path}`;

// Opens the page at `path`, hands it to `body`.
async function withPage(engine, options, path, body) {
  const page = await openPage(engine, siteUrl(path), options);
  try {
    return await body(page);
  } finally {
    await page.close();
  }
}

// Asks `probe` of the page every 100 ms until `fits` its answer; resolves to
// that answer and how long it took.
async function waitFor(page, probe, fits, what, withinMs = 60_000) {
  const start = Date.now();
  for (;;) {
    const answer = await page.evaluate(probe);
    if (fits(answer)) return { answer, ms: Date.now() - start };
    assert.ok(Date.now() - start < withinMs, `${what}: still ${JSON.stringify(answer)} after ${withinMs} ms`);
    await sleep(100);
  }
}

const webglOn = (page) => page.evaluate(() => !!document.createElement('canvas').getContext('webgl'));
const statusLine = () => {
  const line = document.getElementById('status');
  return { text: line.textContent, error: line.className === 'error', shown: line.offsetHeight > 0 };
};
// The page's own title until the program names its window.
const waitForTitle = (page) => waitFor(page, () => document.title, (title) => title === 'Grainfall 5', 'the title');

// Pictures of the canvas, each judged: a screenshot of the viewport cut at
// the canvas, where it is shown at 600 x 600 CSS pixels.
const screenshot = (page) => (file) => page.shot(file);
// The canvas's own pixels, where it is shown at another size: a 2D canvas
// hands them over as they are (WebGL's are gone once the browser has drawn).
const ownPixels = (page) => async (file) => {
  const url = await page.evaluate(() => document.getElementById('canvas').toDataURL('image/png'));
  await writeFile(file, Buffer.from(url.split(',')[1], 'base64'));
  return { x: 0, y: 0 };
};

// Judges pictures of the canvas (`capture`) until `enough` of the frames seen
// holds, or the frame at rest shows; resolves to the frames seen, each
// { frame, at }. Every picture must be a frame at or after the one before.
async function watchFrames(judge, capture, name, enough = () => false) {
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

// Every screenshot a frame, up to the frame at rest.
async function watchToRest(page, name) {
  await waitForTitle(page);
  const judge = new FrameJudge();
  let seen;
  try {
    seen = await watchFrames(judge, screenshot(page), name);
  } finally {
    judge.close();
  }
  const first = seen[0];
  const last = seen[seen.length - 1];
  assert.ok(seen.length >= 3, `only ${seen.length} frames seen`);
  assert.ok(last.frame > 2000, `the frame at rest is frame ${last.frame}`);
  // Passes per second, from the frames on the page: 16 passes a frame.
  const rate = (16 * (last.frame - first.frame)) / ((last.at - first.at) / 1000);
  console.log(`${name}: ${seen.length} screenshots, frames ${first.frame} to ${last.frame} in ` +
              `${((last.at - first.at) / 1000).toFixed(1)} s: ${rate.toFixed(0)} passes per second`);
}

// At least `count` frames seen, the last of them later than the first.
const framesOnward = (count) => (seen) => seen.length >= count && seen[seen.length - 1].frame > seen[0].frame;

// The page's own count of what it showed, once a second while pictures change.
const REPORT = /^Grainfall: (\d+) pictures shown a second \((\d+) presents: (\d+) drawn of (\d+\.\d\d) ms, (\d+) skipped; (\d+) yields of (\d+\.\d\d) ms\)$/;
async function expectPictureReports(page) {
  const reports = (await page.readConsole()).filter((line) => line.includes('pictures shown'));
  assert.ok(reports.length > 0, 'the page reported no pictures shown');
  for (const line of reports) {
    const match = REPORT.exec(line);
    assert.ok(match, `"${line}" is no report of pictures shown`);
    const [pictures, presents, drawn, presentMs, skipped, yields, yieldMs] = match.slice(1).map(Number);
    assert.ok(pictures <= drawn, `more pictures shown than drawn: "${line}"`);
    // Each figure is rounded to a whole number a second on its own.
    assert.ok(Math.abs(drawn + skipped - presents) <= 1, `drawn and skipped are not the presents: "${line}"`);
    // A new picture shows only while the program has handed the browser control.
    assert.ok(pictures <= yields + 1, `more pictures shown than yields: "${line}"`);
    // Whatever happened in the second, it cannot have taken more than a second.
    assert.ok(drawn * presentMs + yields * yieldMs <= 1050, `more than a second in presents and yields: "${line}"`);
  }
  assert.ok(reports.some((line) => !line.startsWith('Grainfall: 0 ')), 'every report says no picture was shown');
  // At full speed a frame shows one of many presents: the rest are not drawn.
  assert.ok(reports.some((line) => Number(REPORT.exec(line)[5]) > 0), 'no present was ever skipped');
}

// Once the frame at rest shows, the status line says so, within the page's
// few seconds of looking.
const AT_REST = /^At rest after \d+\.\d s\.$/;
const expectAtRest = (page) => waitFor(page, statusLine, ({ text }) => AT_REST.test(text), 'the status line', 10_000);

// How each engine is tried. Headless Firefox has no WebGL here; where it
// has, the page takes it. WebKitGTK and Firefox turn WebGL off by setting.
const FALLS = wanted([
  { name: 'Chromium with WebGL', engine: 'chromium', webgl: true },
  { name: 'Chromium without WebGL', engine: 'chromium', webgl: false },
  { name: 'Firefox', engine: 'firefox', webgl: undefined },
  { name: 'WebKitGTK with WebGL', engine: 'webkit', webgl: true },
]);

describe('the page falls to rest', () => {
  for (const { name, engine, webgl } of FALLS) {
    test(`${name}: every screenshot a frame of the native program, up to the frame at rest`, async () => {
      await withPage(engine, { webgl }, '/', async (page) => {
        const has = await webglOn(page);
        if (webgl !== undefined) assert.equal(has, webgl, `this case needs WebGL ${webgl ? 'on' : 'off'}`);
        await watchToRest(page, `${engine}${has ? '-webgl' : ''}`);
        assert.equal(await page.title(), 'Grainfall 5');
        await expectAtRest(page);
        await expectPictureReports(page);
      });
    });
  }
});

// Hidden behind another tab (WebKitGTK: minimized), the page runs no passes,
// so presents nothing; shown again, it goes on. Module.onPresent hears of
// every present of the program's, drawn or not.
const countPresents = () => { window.presents = 0; Module.onPresent = (n) => { window.presents = n; }; };
const presentsSoFar = () => window.presents;
const visibility = () => document.visibilityState;
const HIDINGS = wanted([
  { name: 'Chromium', engine: 'chromium' },
  { name: 'Firefox', engine: 'firefox' },
  { name: 'WebKitGTK', engine: 'webkit' },
]);

describe('a hidden page waits', () => {
  for (const { name, engine } of HIDINGS) {
    test(`${name}: hidden from its start and three times while the pile falls, it presents nothing; shown, every screenshot a frame up to the frame at rest`, async () => {
      await withPage(engine, { webgl: true }, '/', async (page) => {
        await page.evaluate(countPresents);
        for (let time = 0; time < 4; ++time) {
          await page.hide();
          await waitFor(page, visibility, (state) => state === 'hidden', 'the page hidden', 10_000);
          const at = await page.evaluate(presentsSoFar);
          await sleep(2000);
          const later = await page.evaluate(presentsSoFar);
          // The pass under way when the page was hidden may still present.
          assert.ok(later - at <= 1, `hidden for 2 s, the page presented ${later - at} times`);
          await page.show();
          await waitFor(page, visibility, (state) => state === 'visible', 'the page shown', 10_000);
          await waitFor(page, presentsSoFar, (n) => n > later + 16, 'presents once shown');
        }
        await watchToRest(page, `${engine}-hidden`);
        await expectAtRest(page);
      });
    });
  }
});

// Phones through Chromium's device emulation; Firefox and WebKitGTK in a
// narrow viewport or window. The canvas is shown smaller there: where it has
// a 2D canvas its own pixels are judged, else the page must show pictures
// that change.
const SCREENS = wanted([
  { name: 'Chromium as a phone, 390 x 844', engine: 'chromium', webgl: true, judged: false,
    viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true } },
  { name: 'Chromium as a small phone without WebGL, 320 x 568', engine: 'chromium', webgl: false, judged: true,
    viewport: { width: 320, height: 568, deviceScaleFactor: 2, isMobile: true, hasTouch: true } },
  { name: 'Firefox, 360 x 740', engine: 'firefox', webgl: undefined, judged: true, viewport: { width: 360, height: 740 } },
  // GTK keeps the window some 450 pixels wide at the least.
  { name: 'WebKitGTK, a narrow window', engine: 'webkit', webgl: true, judged: false, viewport: { width: 360, height: 800 } },
]);

const layout = () => {
  const canvas = document.getElementById('canvas');
  const box = canvas.getBoundingClientRect();
  return {
    pageWidth: document.documentElement.scrollWidth, screen: { width: innerWidth, height: innerHeight },
    box: { left: box.left, top: box.top, right: box.right, bottom: box.bottom, width: box.width, height: box.height },
    pixels: { width: canvas.width, height: canvas.height },
  };
};

async function expectPicturesChange(page, name) {
  const picture = async (file) => {
    await page.shot(file);
    return readFile(file);
  };
  const first = await picture(join(shots, `${name}-live-0.png`));
  await sleep(2000);
  const second = await picture(join(shots, `${name}-live-1.png`));
  assert.ok(!first.equals(second), 'the picture did not change in two seconds');
  assert.ok((await page.readConsole()).some((line) => /^Grainfall: [1-9]\d* pictures shown/.test(line)),
            'the page reported no picture shown');
}

describe('the page on a phone or in a narrow window fits the screen', () => {
  for (const { name, engine, webgl, judged, viewport } of SCREENS) {
    test(`${name}: no sideways scroll, the whole canvas on screen, the picture live`, async () => {
      await withPage(engine, { webgl, viewport }, '/', async (page) => {
        await waitForTitle(page);
        const { pageWidth, screen, box, pixels } = await page.evaluate(layout);
        assert.ok(screen.width < 600, `a viewport ${screen.width} wide, where the canvas need not shrink`);
        assert.ok(pageWidth <= screen.width, `a page ${pageWidth} wide on a screen ${screen.width} wide`);
        assert.ok(box.left >= 0 && box.right <= screen.width && box.top >= 0 && box.bottom <= screen.height,
                  `the canvas at ${JSON.stringify(box)} on a screen of ${JSON.stringify(screen)}`);
        assert.ok(Math.abs(box.width - box.height) < 1, `the canvas is shown ${box.width} x ${box.height}`);
        assert.deepEqual(pixels, { width: 600, height: 600 }, 'the canvas keeps its 600 x 600 pixels');
        if (!judged) return expectPicturesChange(page, engine);
        const judge = new FrameJudge();
        try {
          await watchFrames(judge, ownPixels(page), `${engine}-${viewport.width}`, framesOnward(4));
        } finally {
          judge.close();
        }
      });
    });
  }
});

// The browser takes the WebGL context back and gives it back, as after a GPU
// reset, through WEBGL_lose_context.
const LOSSES = wanted([
  { name: 'Chromium', engine: 'chromium' },
  { name: 'WebKitGTK', engine: 'webkit' },
]);

const loseContext = () => {
  const gl = document.getElementById('canvas').getContext('webgl');
  window.contextLoser = gl.getExtension('WEBGL_lose_context');
  window.contextLoser.loseContext();
};
// SDL's own handlers on the canvas (mouse, touch), as Emscripten keeps them.
const canvasHandlers = () => JSEvents.eventHandlers.filter((h) => h.target === document.getElementById('canvas'))
  .map((h) => h.eventTypeString).sort();

describe('a lost WebGL context', () => {
  for (const { name, engine } of LOSSES) {
    test(`${name}: the page says at once that the picture is paused, and it goes on from where the pile is when the context comes back`, async () => {
      await withPage(engine, { webgl: true }, '/', async (page) => {
        await waitForTitle(page);
        const judge = new FrameJudge();
        try {
          const before = await watchFrames(judge, screenshot(page), `${engine}-before-loss`, framesOnward(3));
          const handlers = await page.evaluate(canvasHandlers);
          await page.evaluate(loseContext);
          const { ms } = await waitFor(page, statusLine, ({ text }) => text.startsWith('Paused: '), 'the status line');
          assert.ok(ms <= 1000, `the page said it was paused after ${ms} ms`);
          await sleep(1000);
          await page.evaluate(() => window.contextLoser.restoreContext());
          await waitFor(page, statusLine, ({ text }) => text === RUNNING, 'the status line', 10_000);
          const onward = await watchFrames(judge, screenshot(page), `${engine}-after-loss`, framesOnward(3));
          assert.ok(onward[0].frame > before[before.length - 1].frame, 'the picture did not go on');
          assert.deepEqual(await page.evaluate(canvasHandlers), handlers, 'SDL lost handlers on the canvas');
        } finally {
          judge.close();
        }
      });
    });
  }

  if (WANTED.includes('chromium')) {
    test('Chromium: a context lost and given back at rest leaves the status line saying the pile is at rest', async () => {
      await withPage('chromium', { webgl: true }, '/', async (page) => {
        await watchToRest(page, 'chromium-rest-before-loss');
        const { answer } = await expectAtRest(page);
        await page.evaluate(loseContext);
        await waitFor(page, statusLine, ({ text }) => text.startsWith('Paused: '), 'the status line');
        await page.evaluate(() => window.contextLoser.restoreContext());
        await waitFor(page, statusLine, ({ text }) => text === answer.text, 'the status line', 10_000);
      });
    });
  }

  if (WANTED.includes('chromium')) {
    test('Chromium: when the context does not come back, the page offers to start again, and starts again only when asked', async () => {
      await withPage('chromium', { webgl: true }, '/', async (page) => {
        await waitForTitle(page);
        await page.evaluate(loseContext);
        const offer = () => ({
          text: document.getElementById('status').textContent,
          button: document.getElementById('restart').offsetHeight > 0,
        });
        const { answer } = await waitFor(page, offer, ({ button }) => button, 'the offer to start again', 10_000);
        assert.match(answer.text, /^Paused: .* It has not yet: you may start again from the beginning\.$/);
        await sleep(2000);
        assert.ok(await page.evaluate(() => document.getElementById('restart').offsetHeight > 0), 'the offer went away');
        const judge = new FrameJudge();
        try {
          await Promise.all([page.puppeteer.waitForNavigation(), page.puppeteer.click('#restart')]);
          await waitForTitle(page);
          await waitFor(page, statusLine, ({ text }) => text === RUNNING, 'the status line');
          await watchFrames(judge, screenshot(page), 'chromium-again', framesOnward(2));
        } finally {
          judge.close();
        }
      });
    });
  }
});

// The service worker keeps the site; Chromium can go offline and install it.
const controlled = async () => {
  await navigator.serviceWorker.ready;
  return !!navigator.serviceWorker.controller;
};
const cacheNames = () => caches.keys();

describe('kept like an app', { skip: !WANTED.includes('chromium') }, () => {
  test('Chromium: installable, and after one visit the page runs offline, every screenshot a frame', async () => {
    const own = await serve(SITE, 0);
    const page = await openPage('chromium', siteUrl('/', own), { webgl: false });
    const judge = new FrameJudge();
    try {
      await waitFor(page, controlled, (yes) => yes, 'a service worker in control');
      const cdp = await page.puppeteer.createCDPSession();
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, [], 'the page cannot be installed');
      own.close();
      await page.puppeteer.setOfflineMode(true);
      await page.puppeteer.reload();
      await waitForTitle(page);
      await watchFrames(judge, screenshot(page), 'chromium-offline', framesOnward(4));
    } finally {
      judge.close();
      own.close();
      await page.close();
    }
  });
});

// A new build published where a visitor keeps an older one: two copies of
// the site at one address, each marked in its page, its page script and the
// program's script, the second with a worker of its own. The first load
// after the new build may still run the kept build; the second and later
// run the new one, whether reloaded or in a new tab, never a mix of the two;
// offline after it, the page opens from the new build and falls to rest.
const UPDATES = wanted([
  { name: 'Chromium, reloaded', engine: 'chromium', again: 'reload' },
  { name: 'Chromium, in a new tab', engine: 'chromium', again: 'tab' },
  { name: 'Firefox, reloaded', engine: 'firefox', again: 'reload' },
  { name: 'WebKitGTK, reloaded', engine: 'webkit', again: 'reload' },
]);

async function markedBuild(folder, name, cache) {
  await cp(SITE, folder, { recursive: true });
  const mark = async (file, edit) => writeFile(join(folder, file), edit(await readFile(join(folder, file), 'utf8')));
  const note = (part) => `\nwindow.grainfallBuild = Object.assign(window.grainfallBuild || {}, { ${part}: '${name}' });\n`;
  await mark('index.html', (html) => html.replace('<title>', `<meta name="build" content="${name}">\n<title>`));
  await mark('page.js', (text) => text + note('page'));
  await mark('grainfall.js', (text) => text + note('script'));
  if (cache) await mark('sw.js', (text) => text.replace(/'grainfall-[0-9a-f]+'/, `'${cache}'`));
}
// Which build each part of the running page came from.
const builds = () => ({ index: document.querySelector('meta[name=build]')?.content, ...window.grainfallBuild });
const oneBuild = (parts) => {
  const names = new Set(Object.values(parts));
  assert.equal(names.size, 1, `a page of two builds: ${JSON.stringify(parts)}`);
  return [...names][0];
};

describe('a new build reaches a visitor who keeps an older one', () => {
  for (const { name, engine, again } of UPDATES) {
    test(`${name}: the second load after it runs it, and so does the page offline`, async () => {
      const folder = await mkdtemp(join(tmpdir(), 'grainfall-builds-'));
      const [first, second, current] = ['first', 'second', 'current'].map((build) => join(folder, build));
      await markedBuild(first, 'first');
      await markedBuild(second, 'second', 'grainfall-second');
      await symlink(first, current);
      const own = await serve(current, 0);
      const url = siteUrl('/', own);
      const page = await openPage(engine, url, {});
      try {
        await waitFor(page, controlled, (yes) => yes, 'a service worker in control');
        await waitForTitle(page);
        assert.equal(oneBuild(await page.evaluate(builds)), 'first');
        // In Chromium a load within a second or two of the worker's first
        // install finds no newer build yet: that is waited out here.
        await sleep(3000);
        await rm(current);
        await symlink(second, current);
        const loads = [];
        for (let load = 1; load <= 3; ++load) {
          if (again === 'tab') await page.reopen(url);
          else await page.reload();
          await waitForTitle(page);
          loads.push(oneBuild(await page.evaluate(builds)));
        }
        console.log(`${name}: the loads after the new build ran ${loads.join(', ')}`);
        assert.deepEqual(loads.slice(1), ['second', 'second'], `the loads after the new build ran ${loads.join(', ')}`);
        await waitFor(page, cacheNames, (names) => names.length === 1 && names[0] === 'grainfall-second',
                      "the new build's files alone kept");
        own.close();
        await page.reload();
        await waitForTitle(page);
        assert.equal(oneBuild(await page.evaluate(builds)), 'second', 'offline, the page ran another build');
        await watchToRest(page, `${engine}-offline-after-update`);
      } finally {
        own.close();
        await page.close();
        await rm(folder, { recursive: true, force: true });
      }
    });
  }
});

describe('accessibility', { skip: !WANTED.includes('chromium') }, () => {
  for (const viewport of [undefined, { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true }]) {
    test(`Chromium${viewport ? ' as a phone' : ''}: axe-core finds no violation`, async () => {
      await withPage('chromium', { webgl: true, viewport }, '/', async (page) => {
        await waitFor(page, statusLine, ({ text }) => text === RUNNING, 'the status line');
        const { violations } = await new AxePuppeteer(page.puppeteer).analyze();
        assert.deepEqual(violations.map(({ id, nodes }) => `${id}: ${nodes.map((n) => n.target).join(', ')}`), []);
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
  for (const engine of ENGINES.filter((e) => WANTED.includes(e))) {
    test(engine, async () => {
      await withPage(engine, { webgl: false }, '/?renderer=opengles2', async (page) => {
        const { answer } = await waitFor(page, statusLine, ({ error }) => error, 'the status line');
        assert.match(answer.text, RENDERER_FAILURE[engine]);
        assert.ok(answer.shown, 'the line is visible');
      });
    });
  }
});
