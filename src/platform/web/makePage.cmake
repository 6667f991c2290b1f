# cmake -DPAGE=folder -DBOARD_PAGE=folder -DICONS=folder -DHEADLESS=zelbydog-headless -DGAME_FILES=folder
#       -DSCREENS=folder -DNODE=node -DTOOLS=tools -DGAME=build-web -DOUT=build-web/site -P makePage.cmake
# Stages the site: the game as Emscripten wrote it in GAME, the page's files
# and icons, the manifest's screenshots taken with the headless runner (on a
# scratch copy of the game's files: a run may write a score file), and the
# service worker with every file's SHA-256 and a cache name made from them
# all. OUT ends up holding only what a browser fetches, nothing of the build.
cmake_policy(VERSION 3.24)
file(MAKE_DIRECTORY ${OUT})
# Unchanged files keep their date, so browsers' revalidations still match.
foreach(f zelbydog.wasm zelbydog.data)
  file(COPY_FILE ${GAME}/${f} ${OUT}/${f} ONLY_IF_DIFFERENT)
endforeach()
# Emscripten names the data package with a random id, which nothing here uses
# (there is no preload cache): one made from the data itself keeps two builds
# of the same sources byte-identical.
file(SHA256 ${GAME}/zelbydog.data data_hash)
string(REGEX REPLACE "^(........)(....)(....)(....)(............).*" "\\1-\\2-\\3-\\4-\\5" data_id "${data_hash}")
file(READ ${GAME}/zelbydog.js script)
string(REGEX REPLACE "\"package_uuid\":\"[0-9a-f-]+\"" "\"package_uuid\":\"${data_id}\"" script "${script}")
set(staged_script "")
if(EXISTS ${OUT}/zelbydog.js)
  file(READ ${OUT}/zelbydog.js staged_script)
endif()
if(NOT staged_script STREQUAL script)
  file(WRITE ${OUT}/zelbydog.js "${script}")
endif()
file(COPY ${PAGE}/index.html ${PAGE}/page.css ${BOARD_PAGE}/board.css ${PAGE}/manifest.webmanifest DESTINATION ${OUT})
# What a plain host answers where a board would answer api/v1/: a page with no
# rules version, so the game asks for no ticket and the browser logs no error.
configure_file(${PAGE}/noBoard.html ${OUT}/api/v1/index.html COPYONLY)
foreach(size 192 512)
  if(NOT EXISTS ${ICONS}/icon-${size}.png)
    message(FATAL_ERROR "${ICONS}/icon-${size}.png is missing: build the native game first (./dev web does)")
  endif()
  file(COPY ${ICONS}/icon-${size}.png DESTINATION ${OUT})
endforeach()
if(NOT EXISTS ${HEADLESS})
  message(FATAL_ERROR "${HEADLESS} is missing: build the native headless runner first (./dev web does)")
endif()
set(scratch ${GAME}/screenshot-data)
file(REMOVE_RECURSE ${scratch})
file(COPY ${GAME_FILES}/Graph ${GAME_FILES}/Sound DESTINATION ${scratch})
foreach(shot "menu.txt;40;screenshot-menu.png" "play.txt;15;screenshot-play.png")
  list(GET shot 0 script)
  list(GET shot 1 frame)
  list(GET shot 2 png)
  execute_process(COMMAND ${HEADLESS} --data ${scratch} --input ${SCREENS}/${script}
                          --screenshot ${frame}:${scratch}/${png}
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the headless runner could not take ${png}")
  endif()
endforeach()
# Scaled up, and one wide picture of both, for install dialogs.
execute_process(COMMAND ${NODE} ${TOOLS}/pictures/manifestScreenshots.mjs ${scratch}/screenshot-menu.png
                        ${scratch}/screenshot-play.png ${OUT}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the manifest's screenshots could not be made")
endif()
file(REMOVE_RECURSE ${scratch})
set(files index.html page.css board.css manifest.webmanifest icon-192.png icon-512.png
          screenshot-menu.png screenshot-play.png screenshot-wide.png zelbydog.js zelbydog.wasm zelbydog.data)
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

# Whatever else is there is left from an older build (a file the page no longer
# names): a served folder holds nothing it does not list. Compressed copies of
# listed files (NAME.gz, NAME.br) are the site's too.
set(kept sw.js api/v1/index.html ${files})
file(GLOB_RECURSE present RELATIVE ${OUT} LIST_DIRECTORIES true ${OUT}/*)
foreach(f IN LISTS present)
  string(REGEX REPLACE "\\.(gz|br)$" "" original "${f}")
  if(NOT original IN_LIST kept AND NOT f STREQUAL "api" AND NOT f STREQUAL "api/v1")
    file(REMOVE_RECURSE ${OUT}/${f})
  endif()
endforeach()
