// The canvas's WebGL context, for context.cpp and the page. The browser
// gives a context back after taking it only if the page asked it to, by
// cancelling the webglcontextlost event; then it fires webglcontextrestored,
// and context.cpp makes SDL's renderer and texture again at the next present.
// The page hears of each step through Module.onGraphicsContext(state):
//   'lost'    the picture is paused until the browser gives the context back
//   'back'    the picture goes on
//   'failed'  the renderer could not be made again; the program reports the
//             failed call and ends

mergeInto(LibraryManager.library, {
  $GrainfallContext: {
    watching: false,
    restored: false,  // given back, and not lost again since
    kept: [],
    tell: function(state) {
      if (Module['onGraphicsContext']) Module['onGraphicsContext'](state);
    },
  },

  grainfall_watch_context__deps: ['$GrainfallContext'],
  grainfall_watch_context: function() {
    var c = GrainfallContext;
    if (c.watching) return;
    c.watching = true;
    Module['canvas'].addEventListener('webglcontextlost', function(event) {
      event.preventDefault();
      c.restored = false;
      c.tell('lost');
    });
    Module['canvas'].addEventListener('webglcontextrestored', function() { c.restored = true; });
  },

  grainfall_context_restored__deps: ['$GrainfallContext'],
  grainfall_context_restored: function() { return GrainfallContext.restored ? 1 : 0; },

  // Emscripten's GL layer takes every handler of its html5 API off the
  // canvas when a GL context on it is deleted: SDL's mouse and touch
  // handlers. They are kept and put back around the renderer made again.
  grainfall_keep_canvas_handlers__deps: ['$GrainfallContext', '$JSEvents'],
  grainfall_keep_canvas_handlers: function() {
    GrainfallContext.kept = JSEvents.eventHandlers.filter(function(h) { return h.target === Module['canvas']; })
                                                  .map(function(h) { return Object.assign({}, h); });
  },

  grainfall_put_back_canvas_handlers__deps: ['$GrainfallContext', '$JSEvents'],
  grainfall_put_back_canvas_handlers: function() {
    var gone = function(h) {
      return !JSEvents.eventHandlers.some(function(e) {
        return e.target === h.target && e.eventTypeString === h.eventTypeString;
      });
    };
    GrainfallContext.kept.filter(gone).forEach(function(h) { JSEvents.registerOrRemoveHandler(h); });
    GrainfallContext.kept = [];
  },

  grainfall_context_rebuilt__deps: ['$GrainfallContext'],
  grainfall_context_rebuilt: function(rebuilt) {
    GrainfallContext.restored = false;
    GrainfallContext.tell(rebuilt ? 'back' : 'failed');
  },
});
