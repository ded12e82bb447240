// The service worker of the web build: it keeps every file of the site in a cache of its own
// version, so the game installs and plays offline. tools/web.sh writes the version (a digest of
// the site's files) and the file list into this copy of it.
//
// A new version installs beside the old one and waits; the page, at its next start, lets it
// take over before any of the game's files load (index.html, 'offline play'), so one page
// never mixes the files of two versions, and the old version's cache goes once it has.
'use strict';
const VERSION = '@GRIDHOLD_SITE_VERSION@';
const FILES = [@GRIDHOLD_SITE_FILES@];
const CACHE = 'gridhold-' + VERSION;

self.addEventListener('install', (event) => {
  // Fresh copies, not what the browser's HTTP cache holds of an older version.
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'reload' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('gridhold-') && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()),
  );
});

// The page asks a waiting version to take over (before it loads the game).
self.addEventListener('message', (event) => {
  if (event.data === 'gridhold-take-over') self.skipWaiting();
});

// The site's files from the cache, the network for anything else; every page of the site is
// index.html (a shared level's code is in the address after '#', which no request carries).
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(request.mode === 'navigate' ? 'index.html' : request, { ignoreSearch: true }))
      .then((hit) => hit || fetch(request)),
  );
});
