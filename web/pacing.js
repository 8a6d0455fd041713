// Frame pacing for the page. The program runs as one long call: the browser
// shows a picture, or hands SDL an event, only while the program has given
// it control. pacing.cpp asks at every pass, and at each step of start-up,
// whether to hand it control, and for how long:
//   - until the browser has drawn its next frame, which shows the latest
//     present: at the first present a frame's time after the last such
//     yield, so that the browser shows a new picture each time;
//   - for one task, after what the browser has waiting, a tap say: at the
//     first pass MAX_SLICE_MS after the program last had control back or
//     presented, whichever came later. On a slow processor, where 16 passes
//     take longer than a frame, this keeps every task short: a tap waits for
//     the rest of the slice and the browser's drawing of a frame, at most 35
//     ms under 4x CPU throttling in phone emulation, where slices of 25 ms
//     from the last yield alone kept some taps waiting 70-80 ms. Where
//     presents come sooner, as at normal speed, it never comes: such yields
//     there cost each about half a millisecond, and let the browser draw
//     more frames. With 12 ms, which WebKit's 16 passes take at normal
//     speed, it took 4 % longer to rest there; from the last yield alone,
//     every engine took 1.1 to 1.2 times as long. Waiting for a frame here
//     instead, with no new picture to show, cost a fifth longer to rest on
//     the slow processor.
// Asking once a pass, not once a present, is what lets the slices be short.
// Frame yields only at presents that came a frame's time after the last one
// ended: ending them at the first pass past a frame's time drew more frames
// and took 5 to 20 % longer to rest; before the next frame was due, so that
// the browser drew every frame, up to a fifth longer again.
//
// Every engine draws on an animation frame, so that is the one yield that
// shows a picture in all of them: with a posted task alone Chromium draws,
// but Firefox drew only about 13 pictures a second here and WebKit runs the
// task before drawing, again and again. A hidden page gets no animation
// frames and goes on with a posted task instead.
//
// Once a second while pictures change, the console gets
// "Grainfall: N pictures shown a second (M presents of P ms, Y yields of Z ms)":
// P is the time the program spends in a present, from the upload of its
// pixels to the return of SDL_RenderPresent; Z the time from a yield until
// the program has control again, the browser's drawing included.

mergeInto(LibraryManager.library, {
  $GrainfallPacing: {
    FRAME_MS: 1000 / 60,
    MAX_SLICE_MS: 20,
    REPORT_MS: 1000,
    resumedAt: 0,  // when the program last had control back
    drawnAt: 0,    // when it last had control back after a frame
    presentedAt: 0,
    channel: null,
    pending: null,
    // Since the page started; `atReport` holds them as they were at the
    // last report.
    total: { presents: 0, presentMs: 0, yields: 0, asleepMs: 0 },
    atReport: null,
    // The picture count, kept by an animation-frame loop that runs while
    // presents come.
    counting: false,
    presentsAtFrame: 0,
    pictures: 0,
    reportedAt: 0,

    // Runs `task` as a new task, after whatever else the browser has to do:
    // at background priority where the browser has a scheduler (Chromium,
    // Firefox). A task of normal priority, posted again and again, kept
    // Chromium's own messages waiting, and with them the answer to a tap, for
    // several frames. Elsewhere a MessageChannel's, which browsers do not
    // clamp as they clamp setTimeout(0).
    post: function(task) {
      if (typeof scheduler === 'object' && scheduler.postTask) {
        scheduler.postTask(task, { priority: 'background' });
        return;
      }
      if (!GrainfallPacing.channel) {
        GrainfallPacing.channel = new MessageChannel();
        GrainfallPacing.channel.port1.onmessage = function() {
          var run = GrainfallPacing.pending;
          GrainfallPacing.pending = null;
          run();
        };
      }
      GrainfallPacing.pending = task;
      GrainfallPacing.channel.port2.postMessage(0);
    },

    // What the program yields for (grainfall_yield_due); 0 is not at all.
    FOR_A_TASK: 1,
    FOR_A_FRAME: 2,

    // Calls `wakeUp` as a task of its own: for a frame, once the browser has
    // drawn one, so that the frame is drawn before the program goes on; for
    // a task, after what the browser has waiting.
    resumeLater: function(until, wakeUp) {
      var p = GrainfallPacing;
      var asleepAt = performance.now();
      var frame = until === p.FOR_A_FRAME;
      var resume = function() {
        p.resumedAt = performance.now();
        if (frame) p.drawnAt = p.resumedAt;
        p.total.yields++;
        p.total.asleepMs += p.resumedAt - asleepAt;
        wakeUp();
      };
      if (frame && !document.hidden) requestAnimationFrame(function() { p.post(resume); });
      else p.post(resume);
    },

    startReport: function(now) {
      var p = GrainfallPacing;
      p.pictures = 0;
      p.reportedAt = now;
      p.atReport = Object.assign({}, p.total);
    },

    countPictures: function(now) {
      var p = GrainfallPacing;
      if (p.total.presents !== p.presentsAtFrame) {
        p.pictures++;
        p.presentsAtFrame = p.total.presents;
      }
      var elapsed = now - p.reportedAt;
      if (elapsed < p.REPORT_MS) {
        requestAnimationFrame(p.countPictures);
        return;
      }
      var t = p.total, before = p.atReport;
      var presents = t.presents - before.presents, yields = t.yields - before.yields;
      if (presents > 0) {
        var perSecond = function(count) { return Math.round(count * 1000 / elapsed); };
        var each = function(ms, count) { return (count > 0 ? ms / count : 0).toFixed(2); };
        console.log('Grainfall: ' + perSecond(p.pictures) + ' pictures shown a second (' + perSecond(presents) +
                    ' presents of ' + each(t.presentMs - before.presentMs, presents) + ' ms, ' +
                    perSecond(yields) + ' yields of ' + each(t.asleepMs - before.asleepMs, yields) + ' ms)');
      }
      p.startReport(now);
      // No presents for a whole second: the program has ended. The next
      // present starts the count again.
      p.counting = presents > 0;
      if (p.counting) requestAnimationFrame(p.countPictures);
    },
  },

  // Counts a present that took `milliseconds`.
  grainfall_presented__deps: ['$GrainfallPacing'],
  grainfall_presented: function(milliseconds) {
    var p = GrainfallPacing;
    if (!p.counting) {
      p.counting = true;
      p.startReport(performance.now());
      requestAnimationFrame(p.countPictures);
    }
    p.total.presents++;
    p.total.presentMs += milliseconds;
    p.presentedAt = performance.now();
  },

  // What the program should yield for now, `presented` telling whether it
  // has presented since it last asked; a task also where the browser can
  // tell that input waits (Chromium).
  grainfall_yield_due__deps: ['$GrainfallPacing'],
  grainfall_yield_due: function(presented) {
    var p = GrainfallPacing;
    var now = performance.now();
    if (presented && now - p.drawnAt >= p.FRAME_MS) return p.FOR_A_FRAME;
    if (now - Math.max(p.resumedAt, p.presentedAt) >= p.MAX_SLICE_MS) return p.FOR_A_TASK;
    var scheduling = navigator.scheduling;
    return scheduling && scheduling.isInputPending && scheduling.isInputPending() ? p.FOR_A_TASK : 0;
  },

  // Hands the browser control, for a frame or a task.
  grainfall_yield__deps: ['$GrainfallPacing'],
  grainfall_yield: function(until) {
    Asyncify.handleSleep(function(wakeUp) { GrainfallPacing.resumeLater(until, wakeUp); });
  },
});
