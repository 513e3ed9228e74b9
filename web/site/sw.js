// The site's service worker: keeps every file of the site in a cache named
// after their contents, serves them from it (so that the page opens and
// computes with no network), and drops the caches of other builds.
// Written by the build from web/site/sw.js (service_worker.cmake); the
// build puts the version and the list of files in.
"use strict";

const CACHE = "ventorel-@VERSION@";
const FILES = [@FILES@];

self.addEventListener("install", function (event) {
  // Past the browser's own cache, which could hold files of another build.
  event.waitUntil(caches.open(CACHE)
    .then(function (cache) {
      return cache.addAll(FILES.map(function (file) { return new Request(file, { cache: "reload" }); }));
    })
    .then(function () { return self.skipWaiting(); }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys()
    .then(function (names) {
      return Promise.all(names.filter(function (name) {
        return name.startsWith("ventorel-") && name !== CACHE;
      }).map(function (name) { return caches.delete(name); }));
    })
    .then(function () { return self.clients.claim(); }));
});

// The site's own files from the cache, whatever query the address carries
// (the page reads none); the site's folder itself is its page. Anything
// else goes to the network as usual.
self.addEventListener("fetch", function (event) {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  const name = url.pathname === scope.pathname ? "index.html" : url.pathname.slice(scope.pathname.length);
  if (!FILES.includes(name)) return;
  event.respondWith(caches.open(CACHE)
    .then(function (cache) { return cache.match(name); })
    .then(function (cached) { return cached || fetch(request); }));
});
