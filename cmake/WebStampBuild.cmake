# Names the page's build in its service worker: the hash of the files it
# caches, so a new build makes a new cache and the old one is dropped.
set(hashes "")
foreach(f wrapline.js wrapline.wasm wrapline.data index.html manifest.webmanifest icon.svg content/remote-config.json)
  file(SHA256 ${SITE}/${f} h)
  string(APPEND hashes ${h})
endforeach()
string(SHA256 build "${hashes}")
string(SUBSTRING ${build} 0 16 build)
file(READ ${SITE}/sw.js text)
string(REPLACE "@BUILD@" "${build}" text "${text}")
file(WRITE ${SITE}/sw.js "${text}")
