// Linked into the tests built with Emscripten: under node they see the
// environment they were started in, as native tests do.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  if (typeof process === 'object') Object.assign(ENV, process.env);
});
