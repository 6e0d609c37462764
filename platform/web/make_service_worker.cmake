# cmake -DDIR=PAGE -DFILES=a,b,... -DTEMPLATE=sw.js.in -P make_service_worker.cmake
# Writes PAGE/sw.js: the service worker with each file's SHA-256, and the
# build's own version (a hash of them all) in the name of its cache.
string(REPLACE "," ";" FILES "${FILES}")
set(entries "")
set(all "")
foreach(name ${FILES})
  file(SHA256 ${DIR}/${name} hash)
  list(APPEND entries "\n  '${name}': '${hash}'")
  string(APPEND all "${name} ${hash}\n")
endforeach()
list(JOIN entries "," FILES)
set(FILES "{${FILES}\n}")
string(SHA256 BUILD "${all}")
string(SUBSTRING ${BUILD} 0 16 BUILD)
configure_file(${TEMPLATE} ${DIR}/sw.js @ONLY)
