// Starts the game offline after the first visit: the page, the game and its data are kept in
// the cache; every request is answered from it at once and refreshed from the network behind it,
// so a new build arrives with the visit after the one that saw it.
'use strict';
var CACHE = 'slipstream';
var SHELL = ['./', 'index.html', 'slipstream-page.js', 'slipstream.js', 'slipstream.wasm', 'slipstream.data',
             'manifest.webmanifest', 'icon.svg'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.addAll(SHELL); })
    .then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(request, { ignoreSearch: true }).then(function (cached) {
      var fresh = fetch(request).then(function (response) {
        if (response.ok) cache.put(request, response.clone());
        return response;
      });
      if (cached) {
        fresh.catch(function () {});
        return cached;
      }
      return fresh;
    });
  }));
});
