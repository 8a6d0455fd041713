// Frame pacing for the page. The program runs as one long call: the browser
// shows a picture, or hands SDL an event, only while the program has given
// it control. pacing.cpp asks at every pass, and at each step of start-up,
// whether the program's slice is over; if so the program sleeps (Asyncify)
// until the browser has drawn its next frame, which shows the latest
// present, or, where it has presented nothing new since it last slept, only
// for one task: then there is no new picture to wait for, only what the
// browser has waiting, a tap say. Asking once a pass, not once a present,
// keeps every task near a frame's length on a slow processor too, where 16
// passes take longer.
//
// A slice ends at the first present a frame's time after waking up, so that
// the yield shows a new picture, or at the first pass past MAX_SLICE_MS
// where presents come too seldom for that: a tap waits for the rest of the
// slice, and on a phone under 4x CPU throttling for a frame's drawing too;
// slices of 25 ms kept some taps waiting 70-80 ms. Slices that ended at the
// first pass past a frame's time drew more frames and took 5 to 20 % longer
// to rest; slices that ended before the next frame was due, so that the
// browser drew every frame, up to a fifth longer again.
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
    MAX_SLICE_MS: 12,
    REPORT_MS: 1000,
    resumedAt: 0,  // when the program last had control back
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

    // Calls `wakeUp` as a task of its own: with `showPicture`, once the
    // browser has drawn a frame, so that the frame is drawn before the
    // program goes on; else after what the browser has waiting.
    resumeLater: function(showPicture, wakeUp) {
      var p = GrainfallPacing;
      var asleepAt = performance.now();
      var resume = function() {
        p.resumedAt = performance.now();
        p.total.yields++;
        p.total.asleepMs += p.resumedAt - asleepAt;
        wakeUp();
      };
      if (showPicture && !document.hidden) requestAnimationFrame(function() { p.post(resume); });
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
  },

  // 1 when the program's slice is over, `presented` telling whether it has
  // presented since it last asked; or sooner where the browser can tell that
  // input waits (Chromium).
  grainfall_yield_due__deps: ['$GrainfallPacing'],
  grainfall_yield_due: function(presented) {
    var p = GrainfallPacing;
    var slice = performance.now() - p.resumedAt;
    if (slice >= p.MAX_SLICE_MS || (presented && slice >= p.FRAME_MS)) return 1;
    return navigator.scheduling && navigator.scheduling.isInputPending && navigator.scheduling.isInputPending() ? 1 : 0;
  },

  // Hands the browser control: until it has drawn its next frame where
  // `showPicture` says a present waits to be shown, else for one task.
  grainfall_yield__deps: ['$GrainfallPacing'],
  grainfall_yield: function(showPicture) {
    Asyncify.handleSleep(function(wakeUp) { GrainfallPacing.resumeLater(showPicture, wakeUp); });
  },
});
