// The site as its service worker keeps it, in real browsers: served as over
// a network that the server makes slow, stalls or takes down
// (network.mjs), so that the worker's own fetches meet it as the page's do.
// A returning visitor sees the pile at once whatever the network does; a
// new build reaches the second load after it is published and never mixes
// with the old one in a page, however tabs are opened around it; and the
// page is installable and runs offline.

import assert from 'node:assert/strict';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, test } from 'node:test';

import { buildId, builds, markedBuild, oneBuild } from './builds.mjs';
import {
  RUNNING, SITE, WANTED, framesOnward, judgeFrames, sleep, statusLine, waitFor, waitForTitle, wanted, watchToRest,
} from './checks.mjs';
import { openPage } from './engines.mjs';
import { SLOW, siteOnNetwork } from './network.mjs';

const controlled = async () => {
  await navigator.serviceWorker.ready;
  return !!navigator.serviceWorker.controller;
};
const buildCaches = async () => (await caches.keys()).filter((name) => name.startsWith('grainfall-'));
// When the page first showed a picture (Date.now()), if it has.
const firstPicture = () => {
  const [mark] = performance.getEntriesByName('grainfall-first-picture');
  return mark ? performance.timeOrigin + mark.startTime : null;
};

// The site, from `folder`, on its own network, opened in `engine` and kept
// by its worker; hands both to `body`.
async function withKeptSite(engine, folder, options, body) {
  const site = await siteOnNetwork(folder);
  const page = await openPage(engine, site.url('/'), options);
  try {
    await waitFor(page, controlled, (yes) => yes, 'a service worker in control');
    await waitForTitle(page);
    return await body(page, site);
  } finally {
    await page.close();
    await site.close();
  }
}

describe('kept like an app', { skip: !WANTED.includes('chromium') }, () => {
  test('Chromium: installable, and after one visit the page runs offline, every screenshot a frame', async () => {
    await withKeptSite('chromium', SITE, { webgl: false }, async (page, site) => {
      const cdp = await page.puppeteer.createCDPSession();
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, [], 'the page cannot be installed');
      await site.set('gone');
      await page.reload();
      await waitForTitle(page);
      await judgeFrames(page, 'chromium-offline', framesOnward(4));
    });
  });
});

// Nothing on the network stands before the first picture of a return: with
// the server slow (a second before each answer), it shows before the server
// has answered anything; stalled or gone, it shows all the same. Either way the status line says the
// program runs, and the update check that could not be made says nothing.
const RETURNS = wanted([
  { name: 'Chromium', engine: 'chromium' },
  { name: 'Firefox', engine: 'firefox' },
  { name: 'WebKitGTK', engine: 'webkit' },
]);

describe('a returning visitor sees the pile at once', () => {
  for (const { name, engine } of RETURNS) {
    test(`${name}: with the server slow, stalled and gone, the first picture comes before any answer, and no error shows`, async () => {
      await withKeptSite(engine, SITE, {}, async (page, site) => {
        site.slow = { ...SLOW, latencyMs: 1000 };
        for (const network of ['slow', 'stalled', 'gone']) {
          await site.set(network);
          const asked = Date.now();
          await page.reload();
          const { answer: shown } = await waitFor(page, firstPicture, (at) => at !== null, `a picture, ${network}`);
          const answers = site.answered.filter((at) => at >= asked);
          assert.ok(answers.every((at) => at > shown), `${network}: the first picture waited for the server`);
          await judgeFrames(page, `${engine}-return-${network}`, framesOnward(2));
          await sleep(1000);
          const { text, error } = await page.evaluate(statusLine);
          assert.ok(!error && text === RUNNING, `${network}: the status line says "${text}"`);
        }
      });
    });
  }
});

// A new build published where a visitor keeps an older one: a copy of the
// site marked as another build. The first load after it may still run the
// kept build; the second and later, each a second after the one before,
// run the new one, whether reloaded or in a new tab, never a mix of the two;
// the old build's files go; offline, the page opens from the new build and
// falls to rest.
const UPDATES = wanted([
  { name: 'Chromium, reloaded', engine: 'chromium', again: 'reload' },
  { name: 'Chromium, in a new tab', engine: 'chromium', again: 'tab' },
  { name: 'Firefox, reloaded', engine: 'firefox', again: 'reload' },
  { name: 'Firefox, in a new tab', engine: 'firefox', again: 'tab' },
  { name: 'WebKitGTK, reloaded', engine: 'webkit', again: 'reload' },
]);

// Resolves to the folders of the builds named, in a new folder.
async function buildsIn(names) {
  const folder = await mkdtemp(join(tmpdir(), 'grainfall-builds-'));
  const folders = { folder };
  for (const name of names) {
    folders[name] = join(folder, name);
    await markedBuild(SITE, folders[name], name);
  }
  return folders;
}

describe('a new build reaches a visitor who keeps an older one', () => {
  for (const { name, engine, again } of UPDATES) {
    test(`${name}: the second load after it runs it, and so does the page offline`, async () => {
      const folders = await buildsIn(['first', 'second']);
      try {
        await withKeptSite(engine, folders.first, {}, async (page, site) => {
          assert.equal(oneBuild(await page.evaluate(builds)), 'first');
          site.folder = folders.second;
          const loads = [];
          for (let load = 1; load <= 3; ++load) {
            if (again === 'tab') await page.reopen(site.url('/'));
            else await page.reload();
            await waitForTitle(page);
            loads.push(oneBuild(await page.evaluate(builds)));
            await sleep(1000);
          }
          console.log(`${name}: the loads after the new build ran ${loads.join(', ')}`);
          assert.deepEqual(loads.slice(1), ['second', 'second'], `the loads after the new build ran ${loads.join(', ')}`);
          const kept = `grainfall-${buildId('second')}`;
          await waitFor(page, buildCaches, (names) => names.length === 1 && names[0] === kept,
                        "the new build's files alone kept");
          await site.set('gone');
          await page.reload();
          await waitForTitle(page);
          assert.equal(oneBuild(await page.evaluate(builds)), 'second', 'offline, the page ran another build');
          await watchToRest(page, `${engine}-offline-after-update`);
        });
      } finally {
        await rm(folders.folder, { recursive: true, force: true });
      }
    });
  }
});

// A second tab opened at several moments after the first is reloaded onto
// a newly published build, on a line slow enough that the worker keeps the
// new build some 0.5 s later, and its own worker takes over: each tab runs
// one build, the whole program, whether it opened before the new build was
// kept or after.
const TABS = wanted([
  { name: 'Chromium', engine: 'chromium' },
  { name: 'Firefox', engine: 'firefox' },
]);
const OFFSETS_MS = [0, 50, 100, 200, 300, 400, 500, 600, 800];
const LINE = { latencyMs: 50, bytesPerSecond: 2_000_000 };

const running = () => ({ title: document.title, status: document.getElementById('status').textContent });

describe('two tabs around a new build', () => {
  for (const { name, engine } of TABS) {
    test(`${name}: a tab opened 0 to 800 ms after another found a new build runs one build`, async () => {
      const names = OFFSETS_MS.map((offset) => `after-${offset}-ms`);
      const folders = await buildsIn(['first', ...names]);
      try {
        await withKeptSite(engine, folders.first, { webgl: false }, async (page, site) => {
          site.slow = LINE;
          await site.set('slow');
          for (const [at, offset] of OFFSETS_MS.entries()) {
            const tab = await page.openTab('about:blank');
            site.folder = folders[names[at]];
            const reloaded = page.reload();
            await sleep(offset);
            await tab.goto(site.url('/'));
            await reloaded;
            const ran = [];
            for (const each of [page, tab]) {
              await each.show();  // a page runs only while it is shown
              await waitFor(each, running, ({ title, status }) => title === 'Grainfall 5' && status === RUNNING,
                            `the page ${offset} ms apart`, 20_000);
              ran.push(oneBuild(await each.evaluate(builds)));
            }
            console.log(`${name}: opened ${offset} ms after the reload, the tabs ran ${ran.join(' and ')}`);
            await tab.close();
            // The next build is published once this one is kept.
            const kept = `grainfall-${buildId(names[at])}`;
            await waitFor(page, buildCaches, (cached) => cached.includes(kept), `build ${names[at]} kept`);
          }
        });
      } finally {
        await rm(folders.folder, { recursive: true, force: true });
      }
    });
  }
});
