// slipstream-node runs like the desktop game: it sees the process's environment (HOME, XDG_*,
// LANG, ICU_DATA), which Emscripten would otherwise replace with defaults of its own.
Module['preRun'] = (Module['preRun'] || []).concat(function () {
  Object.assign(ENV, process.env);
});
