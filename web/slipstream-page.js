// The page around the game: what a phone's browser needs that the game itself never learns.
// - the command line: the profile folder, touch controls on touch devices, the window's size;
// - saves: the profile folder lives on IndexedDB (IDBFS), loaded before the game starts and
//   written back after every frame in which the store's files changed, so an acknowledged write
//   survives a reload or a closed tab;
// - on the first tap: full screen, sound unlocked (browsers start audio suspended), the screen
//   kept awake while the game is shown;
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
  return args;
}

// The profile's files, as a stamp that changes whenever one is written.
function slipstreamProfileStamp() {
  var stamp = '';
  FS.readdir(SLIPSTREAM_PROFILE).forEach(function (name) {
    if (name === '.' || name === '..') return;
    var stat = FS.stat(SLIPSTREAM_PROFILE + '/' + name);
    if (FS.isFile(stat.mode)) stamp += name + ':' + stat.size + ':' + stat.mtime.getTime() + ';';
  });
  return stamp;
}

var slipstreamSaves = {
  stored: null,    // the stamp IndexedDB holds
  writing: false,  // a write-back is under way
  writes: 0,       // write-backs finished, for the tests
  persist: function () {
    if (this.writing || this.stored === null) return;
    var stamp = slipstreamProfileStamp();
    if (stamp === this.stored) return;
    this.writing = true;
    var saves = this;
    FS.syncfs(false, function (error) {
      saves.writing = false;
      if (error) { console.error('Slipstream: cannot keep the saves on this device: ' + error); return; }
      saves.stored = stamp;
      saves.writes += 1;
    });
  },
  // True when IndexedDB holds everything the game has written.
  settled: function () {
    return this.stored !== null && !this.writing && slipstreamProfileStamp() === this.stored;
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

var slipstreamWakeLock = null;
function slipstreamKeepAwake() {
  if (!('wakeLock' in navigator) || slipstreamWakeLock || document.visibilityState !== 'visible') return;
  navigator.wakeLock.request('screen').then(function (lock) {
    slipstreamWakeLock = lock;
    lock.addEventListener('release', function () { slipstreamWakeLock = null; });
  }).catch(function () {});
}

function slipstreamFirstTouch() {
  slipstreamAudioContexts.forEach(function (context) {
    if (context.state === 'suspended') context.resume();
  });
  var root = document.documentElement;
  if (slipstreamIsTouchDevice() && !document.fullscreenElement && root.requestFullscreen) {
    root.requestFullscreen({ navigationUI: 'hide' }).catch(function () {});
  }
  slipstreamKeepAwake();
}
// The events a browser counts as the player's gesture (a pointer-up from a finger is not one).
['touchend', 'click', 'keydown'].forEach(function (type) {
  window.addEventListener(type, slipstreamFirstTouch, { capture: true });
});
document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'visible' && slipstreamAudioContexts.length) slipstreamKeepAwake();
});

var Module = {
  canvas: document.getElementById('canvas'),
  arguments: slipstreamArguments(),
  preRun: [function () {
    FS.mkdirTree(SLIPSTREAM_PROFILE);
    FS.mount(FS.filesystems.IDBFS, {}, SLIPSTREAM_PROFILE);
    addRunDependency('slipstream-profile');
    FS.syncfs(true, function (error) {
      if (error) console.error('Slipstream: cannot read the saves on this device: ' + error);
      slipstreamSaves.stored = slipstreamProfileStamp();
      removeRunDependency('slipstream-profile');
    });
  }],
  postMainLoop: function () {
    slipstreamFrames.shown();
    slipstreamSaves.persist();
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
