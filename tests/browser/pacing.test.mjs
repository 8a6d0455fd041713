// The page's pacing decisions (web/pacing.js), on a clock and a page of our
// own: when it waits for the page to be shown, when a still picture rests
// it and what brings it back, which presents are drawn, how often pictures
// are compared. The browser tests show the same in real engines.

import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { beforeEach, describe, test } from 'node:test';
import { runInThisContext } from 'node:vm';

const SOURCE = readFileSync(new URL('../../web/pacing.js', import.meta.url), 'utf8');
const FOR_A_TASK = 1, FOR_A_FRAME = 2, UNTIL_SHOWN = 3, FOR_A_REST = 4;
const SAME = 0, CHANGED = 1, UNCOMPARED = 2;

let now;
let told;
let windowListeners;
let pacing;  // the library's functions, as Emscripten links them
beforeEach(() => {
  now = 0;
  told = [];
  windowListeners = {};
  const library = {};
  Object.assign(globalThis, {
    LibraryManager: { library },
    mergeInto: (into, entries) => Object.assign(into, entries),
    performance: { now: () => now, mark() {} },
    document: { hidden: false, addEventListener() {}, removeEventListener() {} },
    window: { addEventListener: (type, listener) => { windowListeners[type] = listener; } },
    requestAnimationFrame() {},
    Module: { onPacing: (state, seconds) => told.push(seconds === undefined ? state : `${state} ${seconds}`) },
  });
  runInThisContext(SOURCE);
  globalThis.GrainfallPacing = library.$GrainfallPacing;
  pacing = library;
  pacing.grainfall_pacing_start();  // the program starts at 0 ms
  now = 1000;
});

// A present and what the program yields for at the poll after it.
const present = () => {
  pacing.grainfall_presented();
  return pacing.grainfall_yield_due(1);
};
// A present drawn `change` at `at` ms.
const drawnAt = (at, change) => {
  now = at;
  pacing.grainfall_presented();
  pacing.grainfall_drawn(1, change);
};
const hide = () => {
  document.hidden = true;
  GrainfallPacing.hiddenAt = now;
};
const show = () => {
  document.hidden = false;
  GrainfallPacing.hiddenMs += now - GrainfallPacing.hiddenAt;
  GrainfallPacing.hiddenAt = null;
};

describe('pacing', () => {
  test('a hidden page waits to be shown, whether it has presented or not', () => {
    hide();
    assert.equal(pacing.grainfall_yield_due(0), UNTIL_SHOWN);
    assert.equal(present(), UNTIL_SHOWN);
    assert.equal(pacing.grainfall_draw_due(UNTIL_SHOWN), 1, 'the last present is drawn before the wait');
    show();
    assert.equal(present(), FOR_A_FRAME);
  });

  test('a picture still for 2 s of running rests the page, and says when the pile came to rest', () => {
    drawnAt(1000, CHANGED);
    drawnAt(2500, SAME);
    assert.deepEqual(told, [], 'rest after 1.5 s');
    assert.equal(present(), FOR_A_FRAME);
    drawnAt(3000, SAME);
    assert.deepEqual(told, ['rest 1']);
    assert.equal(present(), FOR_A_REST, 'every present at rest');
    assert.equal(pacing.grainfall_draw_due(FOR_A_REST), 1);
  });

  test('the seconds to rest count from the program\'s start, not from the page\'s', () => {
    now = 4000;
    pacing.grainfall_pacing_start();
    drawnAt(4500, CHANGED);
    drawnAt(6600, SAME);
    assert.deepEqual(told, ['rest 0.5']);
  });

  test('time hidden is not running time: no rest from a still picture hidden for long', () => {
    drawnAt(1000, CHANGED);
    now = 1500;
    hide();
    now = 60_000;
    show();
    drawnAt(60_100, SAME);
    assert.deepEqual(told, [], 'rest after 0.6 s of running');
    drawnAt(61_600, SAME);
    assert.deepEqual(told, ['rest 1']);
  });

  test('a drawn picture that differs brings full speed back; one not compared changes nothing', () => {
    drawnAt(1000, CHANGED);
    drawnAt(3100, SAME);
    drawnAt(4100, UNCOMPARED);
    assert.equal(present(), FOR_A_REST);
    drawnAt(5100, CHANGED);
    assert.deepEqual(told, ['rest 1', 'running']);
    now = 5200;
    assert.notEqual(present(), FOR_A_REST);
  });

  test('a present is drawn at a yield, or where presents come 10 ms apart or more', () => {
    const cases = [
      { gap: 2, until: 0, drawn: 0 },
      { gap: 2, until: FOR_A_FRAME, drawn: 1 },
      { gap: 2, until: FOR_A_TASK, drawn: 1 },
      { gap: 9, until: 0, drawn: 0 },
      { gap: 10, until: 0, drawn: 1 },
      { gap: 30, until: 0, drawn: 1 },
    ];
    for (const { gap, until, drawn } of cases) {
      pacing.grainfall_presented();
      now += gap;
      pacing.grainfall_presented();
      assert.equal(pacing.grainfall_draw_due(until), drawn, `presents ${gap} ms apart, yielding for ${until}`);
    }
  });

  test('the next frame is asked for as the program resumes, and once only', () => {
    const frames = [], posted = [];
    globalThis.requestAnimationFrame = (callback) => frames.push(callback);
    GrainfallPacing.post = (task) => posted.push(task);
    const browserRuns = () => {
      frames.splice(0).forEach((callback) => callback(now));
      posted.splice(0).forEach((task) => task());
    };
    let resumed = 0;
    const yieldFor = (until) => GrainfallPacing.resumeLater(until, () => resumed++);

    yieldFor(FOR_A_FRAME);
    assert.equal(frames.length, 1, 'a frame asked for at the first yield');
    browserRuns();
    assert.equal(resumed, 1);
    assert.equal(frames.length, 1, 'the next frame asked for as the program resumes');
    yieldFor(FOR_A_FRAME);
    assert.equal(frames.length, 1, 'and not again at the yield');
    browserRuns();
    assert.equal(resumed, 2, 'the frame asked for before brings the program back');

    yieldFor(FOR_A_TASK);
    browserRuns();  // the frame comes during the task's yield, and is past
    assert.equal(resumed, 3);
    assert.equal(frames.length, 1, 'asked for again as the program resumes from the task');
    yieldFor(FOR_A_FRAME);
    browserRuns();
    assert.equal(resumed, 4);
  });

  test('a task the browser dropped as it kept the page for Back and Forward runs once the page is back, and once only', () => {
    const scheduled = [];
    GrainfallPacing.schedule = (run) => scheduled.push(run);
    let runs = 0;
    GrainfallPacing.post(() => runs++);
    windowListeners.pageshow({ persisted: false });
    assert.equal(scheduled.length, 1, 'a page shown anew posts nothing again');
    scheduled.length = 0;  // dropped
    windowListeners.pageshow({ persisted: true });
    assert.equal(scheduled.length, 1, 'posted again as the page comes back');
    windowListeners.pageshow({ persisted: true });
    scheduled.splice(0).forEach((run) => run());
    assert.equal(runs, 1, 'posted twice, run once');
    windowListeners.pageshow({ persisted: true });
    assert.equal(scheduled.length, 0, 'nothing pending once it has run');
  });

  test('pictures are compared 250 ms of running apart at the least', () => {
    const compared = [];
    for (let at = 1000; at <= 1750; at += 50) {
      now = at;
      if (pacing.grainfall_compare_due()) compared.push(at);
    }
    assert.deepEqual(compared, [1000, 1250, 1500, 1750]);
  });
});
