// The page as a visitor on a slow phone meets it: Chromium's device
// emulation (390 x 844 CSS pixels, three device pixels each, touch) with its
// CPU slowed down THROTTLE times (4 by default, Lighthouse's mobile preset).
// Called by bench/phone_times.sh, which builds what it needs.
//
//   node bench/phone_times.mjs --rest-frame K [--throttle N] [--taps N]
//                              [--lighthouse] NAME=SITE...
//
// For each site, from a script run before the page's own:
//   - the tasks over 50 ms (PerformanceObserver, longtask): how many and the
//     longest, before the first picture reaches the canvas, after it, and
//     from 3 s after the first paint on;
//   - taps on the canvas, one every TAP_EVERY_MS from the first picture on,
//     and as many presses of the mouse, each halfway between two taps: the
//     longest wait of each kind for its first handler (performance.now() at
//     a capturing listener of pointerdown, less the event's own time
//     stamp), and when it came; and from 3 s after the first paint on the
//     longest, the median and the 90th percentile (--taps 40 gives enough
//     for those). Chromium holds an emulated touch until the page has next
//     committed a frame (DevTools' Input.dispatchTouchEvent asks the
//     renderer for its visual state first), so a tap's wait also says how
//     soon the page's next frame came. A press is sent at once, as a phone
//     sends a real touch: its wait is the one a visitor's tap has;
//   - the pictures shown a second, the mean of the page's own reports;
//   - the time from the navigation to the present of the K-th frame, the
//     frame at rest (counted as bench/page_times.mjs counts them: by the
//     page where it says, else by the canvas's uploads).
// With --lighthouse, also Lighthouse's mobile scores of each site.

import { parseArgs } from 'node:util';

import { openPage } from '../tests/browser/engines.mjs';
import { serve } from '../tools/serve.mjs';

const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const LONG_MS = 50;
const TAP_EVERY_MS = 2500;
const WITHIN_MS = 900_000;
const CHROMIUM = process.env.CHROMIUM ?? '/usr/bin/chromium';

const { values: options, positionals: sites } = parseArgs({
  allowPositionals: true,
  options: {
    'rest-frame': { type: 'string' },
    throttle: { type: 'string', default: '4' },
    taps: { type: 'string', default: '8' },
    lighthouse: { type: 'boolean', default: false },
  },
});
const restFrame = Number(options['rest-frame']);
if (!(restFrame > 0) || sites.length === 0) {
  console.error('usage: node bench/phone_times.mjs --rest-frame K [--throttle N] [--taps N] [--lighthouse] NAME=SITE...');
  process.exit(2);
}

// Runs in the page before anything else.
const watcher = (k) => `
(() => {
  const seen = window.grainfallPhone = { longTasks: [], downs: [], firstPaint: null, firstPicture: null,
                                         restAt: null, presents: 0 };
  const observe = (type, each, more = {}) =>
    new PerformanceObserver((list) => list.getEntries().forEach(each)).observe({ type, buffered: true, ...more });
  observe('longtask', (e) => seen.longTasks.push({ start: e.startTime, duration: e.duration }));
  observe('paint', (e) => { if (e.name === 'first-paint') seen.firstPaint = e.startTime; });
  addEventListener('pointerdown', (event) => seen.downs.push({ pointer: event.pointerType, at: event.timeStamp,
                                                               delay: performance.now() - event.timeStamp }),
                   { capture: true, passive: true });
  let byPage = false;
  const counted = (n) => {
    seen.presents = n;
    if (n === ${k}) seen.restAt = performance.now();
  };
  window.Module = { onPresent: (n) => { byPage = true; counted(n); } };
  const count = (proto, name) => {
    const real = proto[name];
    proto[name] = function (...args) {
      if (seen.firstPicture === null) seen.firstPicture = performance.now();
      if (!byPage) counted(seen.presents + 1);
      return real.apply(this, args);
    };
  };
  count(CanvasRenderingContext2D.prototype, 'putImageData');
  count(WebGLRenderingContext.prototype, 'texSubImage2D');
})();
`;

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// "N (longest M ms)" of the long tasks that `where` picks.
function summary(tasks, where) {
  const picked = tasks.filter(where);
  const longest = picked.reduce((most, task) => Math.max(most, task.duration), 0);
  return `${picked.length}${picked.length ? ` (longest ${longest.toFixed(0)} ms)` : ''}`;
}

async function onPhone(name, url) {
  const page = await openPage('chromium', url, { webgl: true, viewport: PHONE, preload: watcher(restFrame) });
  try {
    await page.puppeteer.emulateCPUThrottling(Number(options.throttle));
    const seen = () => page.evaluate(() => window.grainfallPhone);
    const start = Date.now();
    for (let sent = 0; (await seen()).restAt === null; ) {
      if (Date.now() - start > WITHIN_MS) throw new Error(`${name}: no rest within ${WITHIN_MS / 1000} s`);
      await sleep(TAP_EVERY_MS / 2);
      if (sent < 2 * Number(options.taps) && (await seen()).firstPicture !== null) {
        const box = await page.puppeteer.$eval('canvas', (c) => c.getBoundingClientRect().toJSON());
        const [x, y] = [box.x + box.width / 2, box.y + box.height / 2];
        if (sent % 2 === 0) await page.puppeteer.touchscreen.tap(x, y);
        else await page.puppeteer.mouse.click(x, y);
        ++sent;
      }
    }
    const { longTasks, firstPaint, firstPicture, restAt, downs } = await seen();
    const fromPaint = firstPaint + 3000;
    console.log(`${name}: tasks over ${LONG_MS} ms: ${summary(longTasks, () => true)}; ` +
                `before the first picture ${summary(longTasks, (t) => t.start < firstPicture)}, ` +
                `after it ${summary(longTasks, (t) => t.start >= firstPicture)}, ` +
                `from 3 s after the first paint ${summary(longTasks, (t) => t.start >= fromPaint)}`);
    reportWaits(`${name}: taps`, downs.filter((e) => e.pointer === 'touch'), fromPaint);
    reportWaits(`${name}: mouse presses`, downs.filter((e) => e.pointer === 'mouse'), fromPaint);
    const reports = (await page.readConsole()).map((line) => /(\d+) pictures shown a second/.exec(line)).filter(Boolean);
    const pictures = reports.reduce((sum, match) => sum + Number(match[1]), 0) / Math.max(reports.length, 1);
    console.log(`${name}: ${pictures.toFixed(0)} pictures shown a second; first picture at ` +
                `${(firstPicture / 1000).toFixed(2)} s, rest at ${(restAt / 1000).toFixed(1)} s`);
  } finally {
    await page.close();
  }
}

// The longest wait of `events` for a handler, and from `from` on the
// longest, the median and the 90th percentile.
function reportWaits(what, events, from) {
  const longest = (some) => some.reduce((most, e) => (e.delay > most.delay ? e : most), { delay: 0, at: 0 });
  const worst = longest(events);
  const later = longest(events.filter((e) => e.at >= from));
  console.log(`${what}, the longest wait for a handler ${worst.delay.toFixed(1)} ms ` +
              `(at ${(worst.at / 1000).toFixed(1)} s), from 3 s after the first paint ${later.delay.toFixed(1)} ms` +
              ` (median ${waitAt(events, from, 0.5)}, 90th percentile ${waitAt(events, from, 0.9)})`);
}

// The wait, in ms, below which `share` of the events from `from` on came.
function waitAt(events, from, share) {
  const waits = events.filter((e) => e.at >= from).map((e) => e.delay).sort((a, b) => a - b);
  if (waits.length === 0) return '-';
  return waits[Math.min(waits.length - 1, Math.floor(share * waits.length))].toFixed(1);
}

async function lighthouseScores(name, url) {
  const { default: lighthouse } = await import('lighthouse');
  const { launch } = await import('chrome-launcher');
  const chrome = await launch({
    chromePath: CHROMIUM,
    chromeFlags: ['--headless=new', '--no-sandbox', '--disable-background-networking', '--disable-component-update',
                  '--disable-sync', '--disable-quic', '--no-first-run', '--disable-dev-shm-usage'],
  });
  try {
    const result = await lighthouse(url, { port: chrome.port, output: 'json', logLevel: 'error' });
    const scores = Object.values(result.lhr.categories).map((c) => `${c.title} ${c.score?.toFixed(2) ?? '-'}`);
    console.log(`${name}: Lighthouse ${result.lhr.lighthouseVersion}, mobile: ${scores.join(', ')}`);
  } finally {
    chrome.kill();
  }
}

const servers = [];
try {
  for (const entry of sites) {
    const [name, site] = entry.split('=');
    const server = await serve(site, 0);
    servers.push(server);
    const url = `http://127.0.0.1:${server.address().port}/?report`;  // the page's own report once a second
    await onPhone(name, url);
    if (options.lighthouse) await lighthouseScores(name, url);
  }
} finally {
  for (const server of servers) server.close();
}
