// The page's service worker: every file of the page is stored at the first
// visit, so that the game then starts and plays with no network, the music
// too. Its cache is named after the build (a hash of the page's files,
// written here by web/hors_ligne.py): a page published again is a new
// worker, which fills its own cache from the site and drops the old one.
'use strict';
const VERSION = '@VERSION@';
const FICHIERS = @FICHIERS@;
const CACHE = `tovik-${VERSION}`;

self.addEventListener('install', (e) => {
  e.waitUntil((async () => {
    const anciens = (await caches.keys()).filter((c) => c.startsWith('tovik-') && c !== CACHE);
    // At the first visit the page has just downloaded its files: the
    // browser's own cache gives them again, without a second download. A
    // new version asks the site for each.
    const mode = anciens.length ? 'no-cache' : 'force-cache';
    const cache = await caches.open(CACHE);
    await cache.addAll(FICHIERS.map((f) => new Request(f, { cache: mode })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (e) => {
  e.waitUntil((async () => {
    for (const c of await caches.keys()) {
      if (c.startsWith('tovik-') && c !== CACHE) await caches.delete(c);
    }
    await self.clients.claim();
  })());
});

// A file of the page comes from the cache; anything else (a pack named in
// the address) from the site. The page's address, whatever its query, is
// index.html.
self.addEventListener('fetch', (e) => {
  if (e.request.method !== 'GET') return;
  const url = new URL(e.request.url);
  const portée = new URL(self.registration.scope);
  if (url.origin !== portée.origin || !url.pathname.startsWith(portée.pathname)) return;
  const chemin = url.pathname.slice(portée.pathname.length) || 'index.html';
  if (!FICHIERS.includes(chemin)) return;
  e.respondWith((async () => {
    const gardée = await caches.match(new URL(chemin, portée).href, { cacheName: CACHE });
    return gardée || fetch(e.request);
  })());
});
