# The browser edition, built with Emscripten (emcmake cmake): the game core, the
# browser backend and the browser host. What runs in the browser needs no zlib,
# libpng or FreeType; the game's files come from a native build's mkassets
# output (ZD_NATIVE_BUILD), and so do the page's icons.
set(ZD_NATIVE_BUILD "${CMAKE_SOURCE_DIR}/build" CACHE PATH
    "native build folder holding Graph/, Sound/ and web-icons/ made by mkassets")
set(web_dir ${CMAKE_SOURCE_DIR}/src/platform/web)
set(board_page_dir ${CMAKE_SOURCE_DIR}/src/boardPage)

file(GLOB web_sources CONFIGURE_DEPENDS ${web_dir}/*.cpp)
list(APPEND web_sources ${CMAKE_SOURCE_DIR}/src/platform/common/messageRing.cpp
                        ${CMAKE_SOURCE_DIR}/src/platform/common/playerFiles.cpp)
add_library(zd_platform_web OBJECT ${web_sources})
target_include_directories(zd_platform_web PUBLIC ${CMAKE_SOURCE_DIR}/src)

# The game's files, copied from the native build into one folder to preload
# (never a score file that a native run left there). The stamp changes only
# when a file does, so the page is packed again only then.
set(web_staging ${CMAKE_BINARY_DIR}/staging)
set(web_assets_stamp ${CMAKE_BINARY_DIR}/staging.stamp)
add_custom_target(web_game_files
  COMMAND ${CMAKE_COMMAND} -DFROM=${ZD_NATIVE_BUILD} -DTO=${web_staging} -DSTAMP=${web_assets_stamp}
          -P ${web_dir}/stageGameFiles.cmake
  BYPRODUCTS ${web_assets_stamp}
  COMMENT "Taking Graph/ and Sound/ from ${ZD_NATIVE_BUILD}")

# The page's scripts, in the order they run (the world board's panel from its
# own folder); webPage.js last: it starts the page once the others are defined.
set(web_page_scripts webDisplay.js webAudio.js webStorage.js webInstance.js webInput.js webTouch.js
                     webGamepads.js webFrames.js webPause.js webLayout.js webScores.js webUpdates.js)
list(TRANSFORM web_page_scripts PREPEND ${web_dir}/)
set(board_page_scripts boardRequests.js boardPanel.js boardTables.js boardSending.js boardWatch.js boardSession.js)
list(TRANSFORM board_page_scripts PREPEND ${board_page_dir}/)
list(APPEND web_page_scripts ${board_page_scripts} ${web_dir}/webPage.js)
set(web_link_depends ${web_assets_stamp} ${web_dir}/webLibrary.js)
set(web_pre_js "")
foreach(script IN LISTS web_page_scripts)
  list(APPEND web_link_depends ${script})
  list(APPEND web_pre_js "SHELL:--pre-js ${script}")
endforeach()

add_executable(zelbydog ${CMAKE_SOURCE_DIR}/src/main/web/webMain.cpp ${CMAKE_SOURCE_DIR}/src/main/sessionGames.cpp
                        ${CMAKE_SOURCE_DIR}/src/main/pausedPicture.cpp
                        ${CMAKE_SOURCE_DIR}/src/main/web/webOptions.cpp
                        ${CMAKE_SOURCE_DIR}/src/options/commandLine.cpp)
set_target_properties(zelbydog PROPERTIES SUFFIX ".js" LINK_DEPENDS "${web_link_depends}")
add_dependencies(zelbydog web_game_files)
target_link_libraries(zelbydog PRIVATE zd_core zd_platform_web)
# SHELL: keeps the repeated options, which CMake would otherwise merge.
target_link_options(zelbydog PRIVATE
  -O3 -msimd128 -mbulk-memory
  # A long recording is a long input script: memory grows with it.
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  -lidbfs.js
  "SHELL:--js-library ${web_dir}/webLibrary.js"
  ${web_pre_js}
  "SHELL:--preload-file ${web_staging}/Graph@/zelbydog/Graph"
  "SHELL:--preload-file ${web_staging}/Sound@/zelbydog/Sound")

# Every colour widened for the canvas against the picture files' rule, which
# the browser tests run under node: the pages' pictures hold only some colours.
add_executable(canvas_pixels_check ${CMAKE_SOURCE_DIR}/tests/web/canvasPixelsCheck.cpp)
set_target_properties(canvas_pixels_check PROPERTIES SUFFIX ".js")
target_include_directories(canvas_pixels_check PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_options(canvas_pixels_check PRIVATE -sENVIRONMENT=node -sSINGLE_FILE=1)

# The site: the folder a server serves, holding the game, the page, its icons
# and screenshots (taken by the native headless runner) and a service worker
# that knows them all, and nothing of the build. A step that works on the
# staged files (compressing them, say) runs after web_site.
set(ZD_SITE_DIR ${CMAKE_BINARY_DIR}/site)
# Emscripten runs on Node; the page's build uses it too.
find_program(ZD_NODE NAMES node nodejs REQUIRED)
add_custom_target(web_site ALL
  COMMAND ${CMAKE_COMMAND} -DPAGE=${web_dir}/page -DBOARD_PAGE=${board_page_dir} -DICONS=${ZD_NATIVE_BUILD}/web-icons
          -DHEADLESS=${ZD_NATIVE_BUILD}/zelbydog-headless -DGAME_FILES=${web_staging}
          -DSCREENS=${CMAKE_SOURCE_DIR}/tools/mkassets/screens
          -DNODE=${ZD_NODE} -DTOOLS=${CMAKE_SOURCE_DIR}/tools
          -DGAME=${CMAKE_BINARY_DIR} -DOUT=${ZD_SITE_DIR} -P ${web_dir}/makePage.cmake
  DEPENDS zelbydog
  COMMENT "Staging the site in ${ZD_SITE_DIR}")
# Beside each staged file that compresses, its gzip and brotli copies, which
# zelbydog-board sends to clients that take them.
add_custom_target(web_site_compressed ALL
  COMMAND ${CMAKE_SOURCE_DIR}/tools/compressSite.sh ${ZD_SITE_DIR}
  COMMENT "Compressing the site's files")
add_dependencies(web_site_compressed web_site)
zd_source_warnings(zd_platform_web zelbydog canvas_pixels_check)
