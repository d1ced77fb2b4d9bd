// Keeps the game's files so the page plays offline once loaded. The cache is
// named after the build; a new build's worker fills a new cache and drops
// the old ones, and takes over the open pages at once.
const CACHE = 'wrapline-@BUILD@';
const FILES = ['./', 'index.html', 'wrapline.js', 'wrapline.wasm', 'wrapline.data', 'manifest.webmanifest',
               'icon.svg', 'content/remote-config.json'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('wrapline-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The cached copy first; anything else of this origin from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(request, { ignoreSearch: true }).then((hit) => hit || fetch(request))));
});
