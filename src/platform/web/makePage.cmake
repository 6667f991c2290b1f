# cmake -DPAGE=folder -DICONS=folder -DOUT=build-web -P makePage.cmake
# Copies the page's files and icons beside the game and writes the service
# worker with every file's SHA-256 and a cache name made from them all.
file(COPY ${PAGE}/index.html ${PAGE}/page.css ${PAGE}/board.css ${PAGE}/manifest.webmanifest DESTINATION ${OUT})
# What a plain host answers where a board would answer api/v1/: a page with no
# rules version, so the game asks for no ticket and the browser logs no error.
configure_file(${PAGE}/noBoard.html ${OUT}/api/v1/index.html COPYONLY)
foreach(size 192 512)
  if(NOT EXISTS ${ICONS}/icon-${size}.png)
    message(FATAL_ERROR "${ICONS}/icon-${size}.png is missing: build the native game first (./dev web does)")
  endif()
  file(COPY ${ICONS}/icon-${size}.png DESTINATION ${OUT})
endforeach()
set(files index.html page.css board.css manifest.webmanifest icon-192.png icon-512.png
          zelbydog.js zelbydog.wasm zelbydog.data)
# The page is kept under './' (the address players open); the service worker
# files it under './index.html' too.
set(list "")
set(digest "")
foreach(f IN LISTS files)
  file(SHA256 ${OUT}/${f} h)
  string(APPEND digest "${h}")
  set(address "./${f}")
  if(f STREQUAL "index.html")
    set(address "./")
  endif()
  string(APPEND list "\n  ['${address}', '${h}'],")
endforeach()
string(SHA256 hash "${digest}")
string(SUBSTRING ${hash} 0 16 ZD_FILES_HASH)
set(ZD_FILES_LIST "${list}\n")
configure_file(${PAGE}/sw.js.in ${OUT}/sw.js @ONLY)
