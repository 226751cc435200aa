// The page's service worker: keeps every file of one build in a cache, so a
// second visit starts from it and plays offline. A new build (another
// version) is fetched in the background and takes over once every tab of
// the old one is closed, so a page never mixes files of two builds.
'use strict';

const VERSION = '@NIMBRA_SITE_VERSION@';
const CACHE = 'nimbra-' + VERSION;
// Every file of the build; the program's files carry the version, as boot.js asks for them.
const FILES = [@NIMBRA_SITE_FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(
        keys.filter((k) => k.startsWith('nimbra-') && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // The page itself, however it was asked for ("./", "index.html?x").
    if (request.mode === 'navigate') {
      const page = await cache.match('index.html');
      if (page) return page;
    }
    // Versioned program files must match exactly; the rest by path alone.
    const hit = await cache.match(request, { ignoreSearch: !url.searchParams.has('v') });
    if (hit) return hit;
    return fetch(request);
  })());
});
