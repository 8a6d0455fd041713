// Frame pacing for the page (docs/web.md says why it is so). The program
// runs as one long call; pacing.cpp asks at every pass whether to hand the
// browser control, and for what:
//   - while the page is hidden, until it is shown again: no passes run;
//   - until the browser has drawn its next frame, at the first present a
//     frame's time after the last such yield (a frame asked for as the
//     program resumed);
//   - for one task, once MAX_SLICE_MS have passed since the program last had
//     control back or presented;
//   - once the drawn picture has stood still for REST_AFTER_MS of running,
//     for REST_MS after every present, until a drawn picture differs.
// A present is drawn (put on the canvas) only where the browser may show it
// before the next one: at a yield, or where presents come far apart.
// Where the page asks for it (Module.reportPictures), once a second while
// pictures change, the console gets
// "Grainfall: N pictures shown a second (P presents: D drawn of X ms, S skipped; Y yields of Z ms)".
// The page hears through Module.onPacing(state, seconds): 'rest' with the
// seconds of running the pile took to come to rest, or 'running'.

mergeInto(LibraryManager.library, {
  $GrainfallPacing: {
    FRAME_MS: 1000 / 60,
    MAX_SLICE_MS: 20,
    REPORT_MS: 1000,
    REST_AFTER_MS: 2000,
    REST_MS: 1000,
    COMPARE_EVERY_MS: 250,  // of running: comparing reads the picture, keeping it copies it
    comparedAt: -Infinity,
    resumedAt: 0,  // when the program last had control back
    drawnAt: 0,    // when it last had control back after a frame
    presentedAt: 0,
    presentGap: 0,  // from the later of the present before and the last resume to the last present
    startedAt: 0,   // when the program started
    hiddenMs: 0,    // how long the page has been hidden since, in all
    hiddenAt: null,
    stillSince: 0,  // the running time at which the drawn picture last changed
    resting: false,
    channel: null,
    channelRun: null,  // what the channel's next message runs
    posted: null,      // the task posted and not yet run
    total: { presents: 0, drawn: 0, presentMs: 0, yields: 0, asleepMs: 0 },  // since the page started
    atReport: null,  // `total` at the last report
    reporting: false,   // the console gets a report once a second
    firstShown: false,  // a picture has been shown
    frameAsked: false,  // an animation frame will count a picture drawn
    nextFrame: { asked: false, then: null },  // the frame the program yields for next, and what it resumes
    pictures: 0,
    reportedAt: 0,

    tell: function(state, seconds) {
      if (Module['onPacing']) Module['onPacing'](state, seconds);
    },

    // The time the page has been shown since the program started.
    runningNow: function() {
      var p = GrainfallPacing;
      var now = performance.now();
      return now - p.startedAt - p.hiddenMs - (p.hiddenAt === null ? 0 : now - p.hiddenAt);
    },

    start: function() {
      var p = GrainfallPacing;
      p.startedAt = performance.now();
      p.reporting = !!Module['reportPictures'];
      window.addEventListener('pageshow', p.resumePosted);
      p.watchVisibility();
    },

    watchVisibility: function() {
      var p = GrainfallPacing;
      if (document.hidden) p.hiddenAt = performance.now();
      document.addEventListener('visibilitychange', function() {
        if (document.hidden && p.hiddenAt === null) p.hiddenAt = performance.now();
        if (!document.hidden && p.hiddenAt !== null) {
          p.hiddenMs += performance.now() - p.hiddenAt;
          p.hiddenAt = null;
        }
      });
    },

    // Runs `task` as a new task, after what else the browser has to do: at
    // background priority where there is a scheduler, else by a
    // MessageChannel, which browsers do not clamp as they clamp setTimeout(0).
    // Firefox drops both kinds of task when it keeps a page for Back and
    // Forward: the one pending is posted again when the page comes back
    // (resumePosted), and runs once.
    post: function(task) {
      var p = GrainfallPacing;
      var run = function() {
        if (p.posted !== run) return;
        p.posted = null;
        task();
      };
      p.posted = run;
      p.schedule(run);
    },

    schedule: function(run) {
      var p = GrainfallPacing;
      if (typeof scheduler === 'object' && scheduler.postTask) {
        scheduler.postTask(run, { priority: 'background' });
        return;
      }
      if (!p.channel) {
        p.channel = new MessageChannel();
        p.channel.port1.onmessage = function() {
          var next = p.channelRun;
          p.channelRun = null;
          if (next) next();
        };
      }
      p.channelRun = run;
      p.channel.port2.postMessage(0);
    },

    resumePosted: function(event) {
      var p = GrainfallPacing;
      if (event.persisted && p.posted) p.schedule(p.posted);
    },

    // Runs `task` once the page is shown.
    whenShown: function(task) {
      if (!document.hidden) {
        GrainfallPacing.post(task);
        return;
      }
      var shown = function() {
        if (document.hidden) return;
        document.removeEventListener('visibilitychange', shown);
        GrainfallPacing.post(task);
      };
      document.addEventListener('visibilitychange', shown);
    },

    // What the program yields for (grainfall_yield_due); 0 is not at all.
    FOR_A_TASK: 1,
    FOR_A_FRAME: 2,
    UNTIL_SHOWN: 3,
    FOR_A_REST: 4,

    // How a drawn picture compares with the last one compared (presents.h's
    // PictureChange); 2 is not compared.
    SAME: 0,
    CHANGED: 1,
    SHOWN: 3,  // the same, and not drawn again

    // Calls `wakeUp` as a task of its own: for a frame, once the browser has
    // drawn one; for a task, after what the browser has waiting; until shown,
    // once the page is; for a rest, REST_MS later. Time spent hidden is not
    // a yield's.
    resumeLater: function(until, wakeUp) {
      var p = GrainfallPacing;
      var asleepAt = performance.now();
      var resume = function() {
        p.resumedAt = performance.now();
        if (until === p.FOR_A_FRAME) p.drawnAt = p.resumedAt;
        if (until !== p.UNTIL_SHOWN) {
          p.total.yields++;
          p.total.asleepMs += p.resumedAt - asleepAt;
        }
        if (until === p.FOR_A_FRAME || until === p.FOR_A_TASK) p.askFrame();
        wakeUp();
      };
      if (until === p.FOR_A_FRAME) p.awaitFrame(resume);
      else if (until === p.UNTIL_SHOWN) p.whenShown(resume);
      else if (until === p.FOR_A_REST) setTimeout(resume, p.REST_MS);
      else p.post(resume);
    },

    // The browser's next frame is asked for as soon as the program has
    // control back, not when it yields for it: Chromium takes some
    // milliseconds to bring a frame asked for, and meanwhile the program
    // would wait. A frame that comes while the program yields for a task is
    // past by then: the next is asked for as it resumes from the task.
    askFrame: function() {
      var p = GrainfallPacing;
      if (p.nextFrame.asked) return;
      p.nextFrame.asked = true;
      requestAnimationFrame(function() {
        var then = p.nextFrame.then;
        p.nextFrame = { asked: false, then: null };
        if (then) p.post(then);
      });
    },

    // Calls `then` as a task of its own once the browser has drawn a frame.
    awaitFrame: function(then) {
      var p = GrainfallPacing;
      p.nextFrame.then = then;
      p.askFrame();
    },

    startReport: function(now) {
      var p = GrainfallPacing;
      p.pictures = 0;
      p.reportedAt = now;
      p.atReport = Object.assign({ hiddenMs: p.hiddenMs }, p.total);
    },

    report: function(now) {
      var p = GrainfallPacing;
      var elapsed = now - p.reportedAt;
      var t = p.total, before = p.atReport;
      var presents = t.presents - before.presents, drawn = t.drawn - before.drawn;
      var yields = t.yields - before.yields;
      var perSecond = function(count) { return Math.round(count * 1000 / elapsed); };
      var each = function(ms, count) { return (count > 0 ? ms / count : 0).toFixed(2); };
      console.log('Grainfall: ' + perSecond(p.pictures) + ' pictures shown a second (' + perSecond(presents) +
                  ' presents: ' + perSecond(drawn) + ' drawn of ' + each(t.presentMs - before.presentMs, drawn) +
                  ' ms, ' + perSecond(presents - drawn) + ' skipped; ' + perSecond(yields) + ' yields of ' +
                  each(t.asleepMs - before.asleepMs, yields) + ' ms)');
      p.startReport(now);
    },

    // An animation frame after a drawn present: the browser shows it. The
    // first is marked on the page's timeline ("grainfall-first-picture").
    // A second that had the page hidden in it is not reported.
    countPicture: function(now) {
      var p = GrainfallPacing;
      p.frameAsked = false;
      if (!p.firstShown) {
        p.firstShown = true;
        performance.mark('grainfall-first-picture');
      }
      if (!p.reporting) return;
      if (p.hiddenMs !== p.atReport.hiddenMs || p.hiddenAt !== null) {
        p.startReport(now);
        return;
      }
      p.pictures++;
      if (now - p.reportedAt >= p.REPORT_MS) p.report(now);
    },

    // Rest comes once the drawn picture has stood still for REST_AFTER_MS
    // of running, and goes with the first that differs. Pictures are
    // compared COMPARE_EVERY_MS apart at the least.
    notePicture: function(change) {
      var p = GrainfallPacing;
      var running = p.runningNow();
      if (change === p.CHANGED) {
        p.stillSince = running;
        if (p.resting) p.tell('running');
        p.resting = false;
      } else if ((change === p.SAME || change === p.SHOWN) && !p.resting &&
                 running - p.stillSince >= p.REST_AFTER_MS) {
        p.resting = true;
        p.tell('rest', p.stillSince / 1000);
      }
    },
  },

  grainfall_pacing_start__deps: ['$GrainfallPacing'],
  grainfall_pacing_start: function() { GrainfallPacing.start(); },

  // Counts a present of the program's, drawn or not.
  grainfall_presented__deps: ['$GrainfallPacing'],
  grainfall_presented: function() {
    var p = GrainfallPacing;
    if (p.atReport === null) p.startReport(performance.now());
    var now = performance.now();
    p.presentGap = now - Math.max(p.presentedAt, p.resumedAt);
    p.presentedAt = now;
    p.total.presents++;
    if (Module['onPresent']) Module['onPresent'](p.total.presents);
  },

  // Whether to draw the present just made, given what the program yields
  // for now: at every yield, and wherever presents come so far apart that a
  // task yield may come before the next one.
  grainfall_draw_due__deps: ['$GrainfallPacing'],
  grainfall_draw_due: function(until) {
    var p = GrainfallPacing;
    return until !== 0 || p.presentGap >= p.MAX_SLICE_MS / 2 ? 1 : 0;
  },

  // Whether to compare the picture about to be drawn with the last one compared.
  grainfall_compare_due__deps: ['$GrainfallPacing'],
  grainfall_compare_due: function() {
    var p = GrainfallPacing;
    var running = p.runningNow();
    if (running - p.comparedAt < p.COMPARE_EVERY_MS) return 0;
    p.comparedAt = running;
    return 1;
  },

  // Counts a present due to be drawn that took `milliseconds`, `change`
  // telling whether its picture differs from the last one compared (SAME,
  // CHANGED, SHOWN: the same and on the canvas already, so not drawn; or
  // none of them: not compared).
  grainfall_drawn__deps: ['$GrainfallPacing'],
  grainfall_drawn: function(milliseconds, change) {
    var p = GrainfallPacing;
    p.presentedAt = performance.now();  // a present ends when it is drawn
    p.notePicture(change);
    if (change === p.SHOWN) return;
    p.total.drawn++;
    p.total.presentMs += milliseconds;
    if (!p.frameAsked && (p.reporting || !p.firstShown)) {
      p.frameAsked = true;
      requestAnimationFrame(p.countPicture);
    }
  },

  // What to yield for now, `presented` telling whether the program has
  // presented since it last asked; a task also where input waits (Chromium).
  grainfall_yield_due__deps: ['$GrainfallPacing'],
  grainfall_yield_due: function(presented) {
    var p = GrainfallPacing;
    if (document.hidden) return p.UNTIL_SHOWN;
    if (presented && p.resting) return p.FOR_A_REST;
    var now = performance.now();
    if (presented && now - p.drawnAt >= p.FRAME_MS) return p.FOR_A_FRAME;
    if (now - Math.max(p.resumedAt, p.presentedAt) >= p.MAX_SLICE_MS) return p.FOR_A_TASK;
    var scheduling = navigator.scheduling;
    return scheduling && scheduling.isInputPending && scheduling.isInputPending() ? p.FOR_A_TASK : 0;
  },

  // Hands the browser control, for a frame, a task, a rest or until shown.
  grainfall_yield__deps: ['$GrainfallPacing'],
  grainfall_yield: function(until) {
    Asyncify.handleSleep(function(wakeUp) { GrainfallPacing.resumeLater(until, wakeUp); });
  },
});
