// The browser engines the page is tried in, each behind one interface, for
// the browser test and the page benchmark (bench/page_times.mjs):
//   chromium  Debian's Chromium, headless; its WebGL runs on SwiftShader
//   firefox   Debian's Firefox ESR, headless: it has no WebGL there
//   webkit    WebKitGTK's MiniBrowser, the engine of Safari, in a window on
//             a virtual X display of its own; its WebGL runs on Mesa
// Chromium and Firefox are driven by puppeteer-core (Firefox through WebDriver
// BiDi), WebKitGTK by selenium-webdriver through Debian's WebKitWebDriver.
//
// openPage(engine, url, { webgl, viewport, preload }) opens the page with
// WebGL turned on or off where the engine has it, in a viewport of
// { width, height } CSS pixels (800 x 1000 by default; in Chromium also
// deviceScaleFactor, isMobile and hasTouch, as its device emulation takes
// them), with the script `preload` run before the page's own (Chromium and
// Firefox), and resolves to a page with:
//   title(), evaluate(fn): the title; fn run in the page, its result
//   shot(file): a PNG of the viewport; resolves to the canvas's {x, y} in it
//   readConsole(): every line the page has logged so far, as text
//   hide(), show(): another tab in front of the page, and the page in front
//   again (WebKitGTK: its window minimized and given back its size)
//   pid: the process the browser's own processes descend from
//   reload(): the page loaded again, in its tab
//   goto(url): another page in the tab; back(): back to the one before,
//   without waiting for a load, which a page kept for Back does not fire
//   reopen(url): the page in a new tab that takes the old one's place;
//   openTab(url): another tab in front of it, with evaluate(fn), goto(url),
//   show() (the tab in front) and close()
//   (Chromium and Firefox)
//   close()
//   puppeteer: puppeteer's page, for what only Chromium or Firefox can do
// WebKitGTK's screenshot of an element comes back shifted, with black rows;
// one of the viewport, cut at the canvas's rectangle, is exact. So every
// engine is photographed that way. CHROMIUM, FIREFOX, WEBKIT_DRIVER and
// MINIBROWSER name other binaries.

import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';

import puppeteer from 'puppeteer-core';
import { Builder } from 'selenium-webdriver';

export const ENGINES = ['chromium', 'firefox', 'webkit'];

const CHROMIUM = process.env.CHROMIUM ?? '/usr/bin/chromium';
const FIREFOX = process.env.FIREFOX ?? '/usr/bin/firefox-esr';
const WEBKIT_DRIVER = process.env.WEBKIT_DRIVER ?? '/usr/bin/WebKitWebDriver';
const MINIBROWSER = process.env.MINIBROWSER ?? '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const VIEWPORT = { width: 800, height: 1000 };

// Headless as root, on a machine whose network is closed: nothing but the page.
const CHROMIUM_FLAGS = ['--no-sandbox', '--disable-background-networking', '--disable-component-update',
  '--disable-sync', '--disable-quic', '--no-first-run', '--disable-dev-shm-usage'];
const LAUNCH = {
  chromium: (webgl) => ({
    browser: 'chrome', executablePath: CHROMIUM,
    args: [...CHROMIUM_FLAGS, webgl ? '--enable-unsafe-swiftshader' : '--disable-webgl'],
  }),
  firefox: (webgl) => ({ browser: 'firefox', executablePath: FIREFOX, extraPrefsFirefox: { 'webgl.disabled': !webgl } }),
};

// Where the canvas is, in viewport pixels.
const canvasAt = () => {
  const r = document.querySelector('canvas').getBoundingClientRect();
  return { x: Math.round(r.left), y: Math.round(r.top) };
};

export async function openPage(engine, url, { webgl = true, viewport = VIEWPORT, preload } = {}) {
  if (engine !== 'webkit') return openPuppeteer(engine, url, webgl, viewport, preload);
  if (preload) throw new Error('no script runs before the page in WebKitGTK here');
  return openWebKit(url, webgl, viewport);
}

async function openPuppeteer(engine, url, webgl, viewport, preload) {
  const profile = await mkdtemp(join(tmpdir(), `grainfall-${engine}-`));
  const browser = await puppeteer.launch({ ...LAUNCH[engine](webgl), headless: true, userDataDir: profile });
  try {
    const consoleLines = [];
    const newTab = async (at) => {
      const tab = await browser.newPage();
      tab.on('console', (message) => consoleLines.push(message.text()));
      await tab.setViewport({ deviceScaleFactor: 1, ...viewport });
      if (preload) await tab.evaluateOnNewDocument(preload);
      await tab.goto(at);
      return tab;
    };
    let page = await newTab(url);
    let inFront = null;
    return {
      get puppeteer() { return page; },
      pid: browser.process().pid,
      reload: () => page.reload(),
      goto: (at) => page.goto(at),
      back: () => page.evaluate(() => { setTimeout(() => history.back(), 0); }),
      async openTab(at) {
        const tab = await newTab(at);
        return {
          evaluate: (fn) => tab.evaluate(fn), goto: (to) => tab.goto(to), show: () => tab.bringToFront(),
          close: () => tab.close(),
        };
      },
      async reopen(at) {
        const old = page;
        page = await newTab(at);
        await old.close();
      },
      async hide() {
        inFront = await browser.newPage();
        await inFront.bringToFront();
      },
      async show() {
        await page.bringToFront();
        await inFront?.close();
        inFront = null;
      },
      readConsole: async () => [...consoleLines],
      title: () => page.title(),
      evaluate: (fn) => page.evaluate(fn),
      async shot(file) {
        await page.screenshot({ path: file });
        return page.evaluate(canvasAt);
      },
      async close() {
        await browser.close();
        await rm(profile, { recursive: true, force: true });
      },
    };
  } catch (error) {
    await browser.close();
    await rm(profile, { recursive: true, force: true });
    throw error;
  }
}

// A virtual X display of its own: resolves to the process and its name.
async function startXvfb() {
  const xvfb = spawn('Xvfb', ['-displayfd', '1', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
                     { stdio: ['ignore', 'pipe', 'ignore'] });
  const [line] = await once(createInterface({ input: xvfb.stdout }), 'line');
  return { xvfb, display: `:${line.trim()}` };
}

async function freePort() {
  const server = createServer().listen(0, '127.0.0.1');
  await once(server, 'listening');
  const { port } = server.address();
  server.close();
  return port;
}

// Waits until the driver answers on `port`.
async function driverReady(port, driver) {
  for (let i = 0; i < 100; ++i) {
    if (driver.exitCode !== null) throw new Error(`WebKitWebDriver ended with status ${driver.exitCode}`);
    try {
      if ((await fetch(`http://127.0.0.1:${port}/status`)).ok) return;
    } catch {
      // not listening yet
    }
    await new Promise((done) => setTimeout(done, 100));
  }
  throw new Error('WebKitWebDriver did not start');
}

async function openWebKit(url, webgl, viewport) {
  const { xvfb, display } = await startXvfb();
  const port = await freePort();
  const driverProcess = spawn(WEBKIT_DRIVER, [`--port=${port}`], {
    stdio: 'ignore', env: { ...process.env, DISPLAY: display },
  });
  const stop = () => {
    driverProcess.kill();
    xvfb.kill();
  };
  try {
    await driverReady(port, driverProcess);
    const driver = await new Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities({
      browserName: 'MiniBrowser',
      'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation', `--enable-webgl=${webgl}`] },
    }).build();
    const evaluate = (fn) => driver.executeScript(`return (${fn})();`);
    // Classic WebDriver has no console of the page: the page keeps its
    // lines from here on, and each read takes them.
    const keepConsole = () => evaluate(() => {
      window.grainfallConsole = [];
      const log = console.log.bind(console);
      console.log = (...args) => {
        window.grainfallConsole.push(args.join(' '));
        log(...args);
      };
    });
    try {
      await driver.manage().window().setRect({ width: viewport.width, height: viewport.height });
      await driver.get(url);
      await keepConsole();
    } catch (error) {
      await driver.quit();
      throw error;
    }
    const consoleLines = [];
    return {
      async readConsole() {
        consoleLines.push(...await evaluate(() => window.grainfallConsole.splice(0)));
        return [...consoleLines];
      },
      title: () => driver.getTitle(),
      evaluate,
      pid: driverProcess.pid,
      async reload() {
        await driver.navigate().refresh();
        await keepConsole();
      },
      goto: (at) => driver.get(at),
      back: () => evaluate(() => { setTimeout(() => history.back(), 0); }),
      hide: () => driver.manage().window().minimize(),
      show: () => driver.manage().window().setRect({ width: viewport.width, height: viewport.height }),
      async shot(file) {
        await writeFile(file, await driver.takeScreenshot(), 'base64');
        return evaluate(canvasAt);
      },
      async close() {
        await driver.quit();
        stop();
      },
    };
  } catch (error) {
    stop();
    throw error;
  }
}
