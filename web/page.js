// The page around the program: the status line under the canvas (which says
// when the pile has come to rest), the renderer SDL should take, the
// picture's sharpness at the size it is shown, what a lost graphics context
// means to the visitor, and the service worker that keeps the site for
// offline use. Loaded before grainfall.js, which reads Module.

const status = document.getElementById('status');
const restart = document.getElementById('restart');
const canvas = document.getElementById('canvas');

// The page's build, named in the address of this script (page.js?build=ID):
// the program's files are asked for by it too, so that they are this
// build's, whatever the service worker keeps by then.
const BUILD = new URL(document.currentScript.src).searchParams.get('build');
const withBuild = (path) => (BUILD ? `${path}?build=${BUILD}` : path);

const RUNNING = 'Running. Close the tab to stop it.';
const PAUSED = 'Paused: the browser has taken the graphics context back (after a GPU reset, or while ' +
               'the page was in the background). The picture goes on when the browser gives it back.';
const STILL_PAUSED = ' It has not yet: you may start again from the beginning.';
const CANNOT_COME_BACK = ' The picture cannot come back: you may start again from the beginning.';
// How long the browser may take to give the context back before the page
// offers to start again.
const OFFER_AFTER_MS = 5000;

function show(text, isError) {
  status.textContent = text;
  status.className = isError ? 'error' : '';
}

// Starting again is the visitor's choice, never the page's.
function offerRestart(note) {
  status.textContent += note;
  restart.hidden = false;
}
restart.addEventListener('click', () => location.reload());

function hasWebGL() {
  try {
    return !!document.createElement('canvas').getContext('webgl');
  } catch (e) {
    return false;
  }
}

// The canvas keeps its 600 × 600 pixels at any size on screen: square pixels
// where it has a device pixel or more each, smoothed where it is shown smaller.
function fitSharpness() {
  const devicePixels = canvas.getBoundingClientRect().width * devicePixelRatio;
  canvas.classList.toggle('smooth', devicePixels < canvas.width);
}
window.addEventListener('resize', fitSharpness);
fitSharpness();

// What the status line says while the picture goes on.
let going = RUNNING;
function onPacing(state, seconds) {
  going = state === 'rest' ? `At rest after ${seconds.toFixed(1)} s.` : RUNNING;
  if (!contextLost && status.className !== 'error') show(going, false);
}

let contextLost = false;
let offerTimer = 0;
function onGraphicsContext(state) {
  clearTimeout(offerTimer);
  contextLost = state !== 'back';
  if (state === 'lost') {
    show(PAUSED, false);
    offerTimer = setTimeout(() => offerRestart(STILL_PAUSED), OFFER_AFTER_MS);
  } else if (state === 'back') {
    show(going, false);
    restart.hidden = true;
  }
}

// An error outside SDL's reach leaves no line of its own; exit() is how the
// program ends once it has said why.
function failed(reason) {
  if (reason && reason.name === 'ExitStatus') return;
  if (status.className !== 'error') show('Grainfall could not run: ' + reason, true);
}
window.addEventListener('error', (event) => failed(event.error || event.message));
window.addEventListener('unhandledrejection', (event) => failed(event.reason));

// A Module made before this script (by a benchmark, say) keeps what it has.
var Module = Object.assign(typeof Module === 'object' ? Module : {}, {
  canvas,
  preRun: [function () {
    // SDL's accelerated renderer needs WebGL; without it, its software
    // renderer draws through a 2D canvas. ?renderer=NAME picks one by name.
    const asked = new URLSearchParams(location.search).get('renderer');
    if (asked) Module.ENV.SDL_RENDER_DRIVER = asked;
    else if (!hasWebGL()) Module.ENV.SDL_RENDER_DRIVER = 'software';
  }],
  locateFile: (path, prefix) => prefix + withBuild(path),
  onRuntimeInitialized: function () {
    show(RUNNING, false);
    runtimeReady();
  },
  onGraphicsContext,
  onPacing,
  // ?report: the console says once a second how many pictures were shown.
  reportPictures: new URLSearchParams(location.search).has('report'),
  // The program's one line when a graphics call fails.
  print: function (text) {
    if (!text.startsWith('Error in ')) {
      console.log(text);
      return;
    }
    show(text, true);
    if (contextLost) offerRestart(CANNOT_COME_BACK);
  },
  printErr: function (text) { console.warn(text); },
  onAbort: function (what) { failed(what); },
});

// The service worker keeps the site for offline use, and the newest build
// for the next load; it keeps the files of this page's build until the page
// says that its program has loaded.
let runtimeReady;
const programLoaded = new Promise((done) => { runtimeReady = done; });
if ('serviceWorker' in navigator) {
  const workers = navigator.serviceWorker;
  programLoaded.then(() => workers.controller?.postMessage('loaded'));
  window.addEventListener('load', () => {
    workers.register('sw.js').catch((error) => console.warn('Grainfall: no offline copy:', error));
  });
}
