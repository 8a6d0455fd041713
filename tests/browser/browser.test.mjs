// The web build in real browsers: Chromium, Firefox and WebKitGTK (engines.mjs),
// on the site served from 127.0.0.1. Each case is judged by what a visitor
// sees (checks.mjs): the title, and either every picture of the canvas a
// frame that the native program presents, never going back, up to the
// frame at rest; or the page's own words. What the service worker keeps is
// tried in kept.test.mjs.

import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { AxePuppeteer } from '@axe-core/puppeteer';

import { serve } from '../../tools/serve.mjs';
import {
  FrameJudge, RUNNING, SITE, WANTED, expectAtRest, framesOnward, ownPixels, screenshot, shots, sleep, statusLine,
  urlOf, waitFor, waitForTitle, wanted, watchFrames, watchToRest, withPage,
} from './checks.mjs';
import { ENGINES } from './engines.mjs';

let server;
before(async () => {
  server = await serve(SITE, 0);
});
after(() => server?.close());

const siteUrl = (path) => urlOf(server, path);
const webglOn = (page) => page.evaluate(() => !!document.createElement('canvas').getContext('webgl'));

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
      await withPage(engine, { webgl }, siteUrl('/?report'), async (page) => {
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
      await withPage(engine, { webgl: true }, siteUrl('/'), async (page) => {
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
        const reports = (await page.readConsole()).filter((line) => line.includes('pictures shown'));
        assert.deepEqual(reports, [], 'the console got reports nobody asked for (?report)');
      });
    });
  }
});

// Left for another page while the pile falls, and come back to: each engine
// keeps the page for Back as it was, and Firefox drops the tasks it had
// posted; the page must go on all the same. Firefox does not always keep it
// (the page then loads anew): it is tried up to three times.
const AWAY = 'about:blank';
const BACK_TRIES = 3;
// Once the tab shows the page again: whether it was kept, and its presents.
async function pageBack(page) {
  const start = Date.now();
  for (;;) {
    const back = await page.evaluate(() => (location.href.startsWith('http')
      ? { kept: window.keptForBack, presents: window.presents } : null)).catch(() => null);
    if (back) return back;
    assert.ok(Date.now() - start < 10_000, 'the page did not come back in 10 s');
    await sleep(100);
  }
}
const markForBack = () => {
  window.keptForBack = true;
  window.presents = 0;
  Module.onPresent = (n) => { window.presents = n; };
};

describe('back to a page left while the pile falls', () => {
  for (const { name, engine } of HIDINGS) {
    test(`${name}: the page kept for Back comes back as it was and goes on to rest`, async () => {
      await withPage(engine, { webgl: true }, siteUrl('/'), async (page) => {
        let back = {};
        for (let tries = 1; !back.kept; ++tries) {
          assert.ok(tries <= BACK_TRIES, `the page was never kept for Back in ${BACK_TRIES} tries`);
          await waitForTitle(page);
          await page.evaluate(markForBack);
          await waitFor(page, presentsSoFar, (n) => n > 16, 'presents');
          await page.goto(AWAY);
          await sleep(1000);
          await page.back();
          back = await pageBack(page);
          if (!back.kept) console.log(`${name}: the page came back loaded anew (try ${tries})`);
        }
        await waitFor(page, presentsSoFar, (n) => n > back.presents + 16, 'presents once back', 10_000);
        await watchToRest(page, `${engine}-back`);
        await expectAtRest(page);
      });
    });
  }
});

// Phones through Chromium's device emulation, upright and held sideways;
// Firefox and WebKitGTK in a narrow or a short viewport or window. The
// canvas is shown smaller there: where it has a 2D canvas its own pixels are
// judged, else the page must show pictures that change.
const phone = (width, height, deviceScaleFactor) => ({ width, height, deviceScaleFactor, isMobile: true, hasTouch: true });
const SCREENS = wanted([
  { name: 'Chromium as a phone, 390 x 844', engine: 'chromium', webgl: true, judged: false, viewport: phone(390, 844, 3) },
  { name: 'Chromium as a small phone without WebGL, 320 x 568', engine: 'chromium', webgl: false, judged: true,
    viewport: phone(320, 568, 2) },
  { name: 'Chromium as a phone held sideways, 844 x 390', engine: 'chromium', webgl: true, judged: false,
    viewport: phone(844, 390, 3) },
  { name: 'Chromium as a small phone held sideways without WebGL, 568 x 320', engine: 'chromium', webgl: false,
    judged: true, viewport: phone(568, 320, 2) },
  { name: 'Firefox, 360 x 740', engine: 'firefox', webgl: undefined, judged: true, viewport: { width: 360, height: 740 } },
  { name: 'Firefox, 844 x 390', engine: 'firefox', webgl: undefined, judged: true, viewport: { width: 844, height: 390 } },
  // GTK keeps the window some 450 pixels wide at the least.
  { name: 'WebKitGTK, a narrow window', engine: 'webkit', webgl: true, judged: false, viewport: { width: 360, height: 800 } },
  { name: 'WebKitGTK, a short window', engine: 'webkit', webgl: true, judged: false, viewport: { width: 844, height: 390 } },
]);

const layout = () => {
  const rectangle = (element) => {
    const { left, top, right, bottom, width, height } = element.getBoundingClientRect();
    return { left, top, right, bottom, width, height };
  };
  const canvas = document.getElementById('canvas');
  const page = document.documentElement;
  return {
    page: { width: page.scrollWidth, height: page.scrollHeight }, screen: { width: innerWidth, height: innerHeight },
    box: rectangle(canvas), status: rectangle(document.getElementById('status')),
    pixels: { width: canvas.width, height: canvas.height },
  };
};
const within = (box, screen) => box.left >= 0 && box.top >= 0 && box.right <= screen.width && box.bottom <= screen.height;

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
    test(`${name}: no scroll, the whole canvas and the status line on screen, the picture live`, async () => {
      await withPage(engine, { webgl, viewport }, siteUrl('/?report'), async (page) => {
        await waitForTitle(page);
        const { page: extent, screen, box, status, pixels } = await page.evaluate(layout);
        assert.ok(box.width < 600, `a canvas shown ${box.width} wide on a screen of ${JSON.stringify(screen)}, ` +
                  'where it need not shrink');
        assert.ok(extent.width <= screen.width && extent.height <= screen.height,
                  `a page of ${JSON.stringify(extent)} on a screen of ${JSON.stringify(screen)}`);
        assert.ok(within(box, screen), `the canvas at ${JSON.stringify(box)} on a screen of ${JSON.stringify(screen)}`);
        assert.ok(within(status, screen), `the status line at ${JSON.stringify(status)} on a screen of ${JSON.stringify(screen)}`);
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
      await withPage(engine, { webgl: true }, siteUrl('/'), async (page) => {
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
      await withPage('chromium', { webgl: true }, siteUrl('/'), async (page) => {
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
      await withPage('chromium', { webgl: true }, siteUrl('/'), async (page) => {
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

describe('accessibility', { skip: !WANTED.includes('chromium') }, () => {
  for (const viewport of [undefined, { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true }]) {
    test(`Chromium${viewport ? ' as a phone' : ''}: axe-core finds no violation`, async () => {
      await withPage('chromium', { webgl: true, viewport }, siteUrl('/'), async (page) => {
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
      await withPage(engine, { webgl: false }, siteUrl('/?renderer=opengles2'), async (page) => {
        const { answer } = await waitFor(page, statusLine, ({ error }) => error, 'the status line');
        assert.match(answer.text, RENDERER_FAILURE[engine]);
        assert.ok(answer.shown, 'the line is visible');
      });
    });
  }
});
