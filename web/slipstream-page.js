// The page around the game: what a phone's browser needs that the game itself never learns.
// - the command line: the profile folder, touch controls on touch devices, the window's size,
//   and developers' options from the address;
// - saves: the profile folder lives on IndexedDB (IDBFS), loaded before the game starts and
//   copied back as soon as the store has committed a write, so an acknowledged write survives a
//   reload or a closed tab;
// - on the first tap: full screen, sound unlocked (browsers start audio suspended);
// - the screen kept awake while the game asks (during a race);
// - a service worker so that the game starts offline after the first visit.
'use strict';

var SLIPSTREAM_PROFILE = '/slipstream/profile';

// Every audio context the page makes (Emscripten's OpenAL makes one), so the first touch can
// resume them.
var slipstreamAudioContexts = [];
(function trackAudioContexts() {
  ['AudioContext', 'webkitAudioContext'].forEach(function (name) {
    var Original = window[name];
    if (!Original) return;
    var Tracked = function (options) {
      var context = new Original(options);
      slipstreamAudioContexts.push(context);
      return context;
    };
    Tracked.prototype = Original.prototype;
    window[name] = Tracked;
  });
})();

function slipstreamIsTouchDevice() {
  return navigator.maxTouchPoints > 0 || window.matchMedia('(pointer: coarse)').matches;
}

function slipstreamArguments() {
  var args = ['--content', '/slipstream/content/game.toml', '--profile-dir', SLIPSTREAM_PROFILE,
              '--windowed', Math.max(1, window.innerWidth) + 'x' + Math.max(1, window.innerHeight)];
  if (slipstreamIsTouchDevice()) args.push('--touch');
  // Developers' options from the page's address, one `arg` each (?arg=--culture&arg=de-DE): the
  // browser test asks for --course-report so.
  return args.concat(new URLSearchParams(location.search).getAll('arg'));
}

// The store tells the page after every write it has committed (committed(), from the game's
// BrowserSaves): the copy to IndexedDB starts at once. One copy runs at a time; writes committed
// while it runs are copied by one more right after it.
var slipstreamSaves = {
  loaded: false,   // IndexedDB's copy has been read into the profile folder
  writing: false,  // a copy to IndexedDB is under way
  wanted: false,   // a write was committed after the copy under way began
  committedWrites: 0,  // writes the store has committed, for the tests
  copiedWrites: 0,     // of those, how many IndexedDB holds
  committed: function () {
    this.committedWrites += 1;
    this.copy();
  },
  copy: function () {
    if (!this.loaded) return;
    if (this.writing) { this.wanted = true; return; }
    this.writing = true;
    this.wanted = false;
    var saves = this;
    var writes = this.committedWrites;
    FS.syncfs(false, function (error) {
      saves.writing = false;
      if (error) console.error('Slipstream: cannot keep the saves on this device: ' + error);
      else saves.copiedWrites = writes;
      if (saves.wanted) saves.copy();
    });
  },
  // True when IndexedDB holds every write the store has committed.
  settled: function () {
    return this.loaded && !this.writing && this.copiedWrites === this.committedWrites;
  }
};

// Frame timing, for the page's own figures and the tests: when the first frame was shown (ms
// since the page started loading) and the last frames' intervals.
var slipstreamFrames = {
  first: null,
  count: 0,
  last: null,
  intervals: [],
  shown: function () {
    var now = performance.now();
    if (this.first === null) this.first = now;
    if (this.last !== null) {
      this.intervals.push(now - this.last);
      if (this.intervals.length > 600) this.intervals.shift();
    }
    this.last = now;
    this.count += 1;
  }
};

// The screen kept on while the game asks (a race: BrowserPage::keepScreenOn), with a wake lock;
// the browser lets a lock go when the page is hidden, so it is asked for again when shown.
var slipstreamScreen = {
  wanted: false,
  lock: null,
  locks: 0,  // wake locks taken, for the tests
  keepOn: function (on) {
    this.wanted = on;
    if (on) this.take();
    else if (this.lock) this.lock.release();
  },
  take: function () {
    if (!this.wanted || this.lock || !('wakeLock' in navigator) || document.visibilityState !== 'visible') return;
    var screen = this;
    navigator.wakeLock.request('screen').then(function (lock) {
      if (!screen.wanted) { lock.release(); return; }
      screen.lock = lock;
      screen.locks += 1;
      lock.addEventListener('release', function () { screen.lock = null; });
    }).catch(function (error) { console.warn('Slipstream: the screen may sleep: ' + error); });
  }
};

function slipstreamFirstTouch() {
  slipstreamAudioContexts.forEach(function (context) {
    if (context.state === 'suspended') context.resume();
  });
  var root = document.documentElement;
  if (slipstreamIsTouchDevice() && !document.fullscreenElement && root.requestFullscreen) {
    root.requestFullscreen({ navigationUI: 'hide' }).catch(function () {});
  }
}
// The events a browser counts as the player's gesture (a pointer-up from a finger is not one).
['touchend', 'click', 'keydown'].forEach(function (type) {
  window.addEventListener(type, slipstreamFirstTouch, { capture: true });
});
document.addEventListener('visibilitychange', function () { slipstreamScreen.take(); });

var Module = {
  canvas: document.getElementById('canvas'),
  arguments: slipstreamArguments(),
  preRun: [function () {
    FS.mkdirTree(SLIPSTREAM_PROFILE);
    FS.mount(FS.filesystems.IDBFS, {}, SLIPSTREAM_PROFILE);
    addRunDependency('slipstream-profile');
    FS.syncfs(true, function (error) {
      if (error) console.error('Slipstream: cannot read the saves on this device: ' + error);
      slipstreamSaves.loaded = true;
      removeRunDependency('slipstream-profile');
    });
  }],
  postMainLoop: function () {
    slipstreamFrames.shown();
  },
  print: function (text) { console.log(text); },
  printErr: function (text) { console.warn(text); },
  setStatus: function (text) { document.getElementById('status').textContent = text ? 'Loading Slipstream…' : ''; },
  onRuntimeInitialized: function () { document.getElementById('status').textContent = ''; }
};

// The window follows the page's size (a phone turned, a browser bar shown or hidden): SDL reads the
// canvas's CSS size on the same event, after this listener.
window.addEventListener('resize', function () {
  var canvas = Module.canvas;
  canvas.style.width = window.innerWidth + 'px';
  canvas.style.height = window.innerHeight + 'px';
});

if ('serviceWorker' in navigator && location.protocol !== 'file:') {
  navigator.serviceWorker.register('service-worker.js').catch(function (error) {
    console.warn('Slipstream: no offline start: ' + error);
  });
}
