// Frame pacing for the page (docs/web.md says why it is so). The program
// runs as one long call; pacing.cpp asks at every pass whether to hand the
// browser control, and for what: until the browser has drawn its next frame,
// at the first present a frame's time after the last such yield; or for one
// task, once MAX_SLICE_MS have passed since the program last had control back
// or presented. A hidden page gets no animation frames: there, a task.
// Once a second while pictures change, the console gets
// "Grainfall: N pictures shown a second (M presents of P ms, Y yields of Z ms)".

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
    total: { presents: 0, presentMs: 0, yields: 0, asleepMs: 0 },  // since the page started
    atReport: null,  // `total` at the last report
    counting: false,  // an animation-frame loop counts pictures while presents come
    presentsAtFrame: 0,
    pictures: 0,
    reportedAt: 0,

    // Runs `task` as a new task, after what else the browser has to do: at
    // background priority where there is a scheduler, else by a
    // MessageChannel, which browsers do not clamp as they clamp setTimeout(0).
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
    // drawn one; for a task, after what the browser has waiting.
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
      p.counting = presents > 0;  // none for a second: the program has ended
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

  // What to yield for now, `presented` telling whether the program has
  // presented since it last asked; a task also where input waits (Chromium).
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
