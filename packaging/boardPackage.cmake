# The world board as a package of its own, zelbydog-board: the board and the
# headless runner it replays with, the game's data for the replays, the staged
# site it serves (ZD_SITE, a browser build's site/ folder), the man pages, the
# systemd unit (installed disabled), its defaults file and the nginx site.
# Without ZD_SITE there is no board to install: a board serves its site.
set(ZD_SITE "" CACHE PATH "The staged site the board serves (build-web/site); empty: no board install")
if(NOT TARGET zelbydog-board OR ZD_SITE STREQUAL "")
  return()
endif()

set(board_share ${CMAKE_INSTALL_DATADIR}/zelbydog-board)
set(ZD_BOARD_EXE ${CMAKE_INSTALL_PREFIX}/${ZD_INSTALL_GAMESDIR}/zelbydog-board)
set(ZD_BOARD_HEADLESS ${CMAKE_INSTALL_PREFIX}/${ZD_INSTALL_GAMESDIR}/zelbydog-headless)
set(ZD_BOARD_SITE ${CMAKE_INSTALL_PREFIX}/${board_share}/site)
set(ZD_BOARD_GAME_DATA ${CMAKE_INSTALL_PREFIX}/${board_share}/game-data)
set(ZD_BOARD_DOC_DIR ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATAROOTDIR}/doc/zelbydog-board)
# Under /usr the system's own folders (/etc, and /lib for units as Debian 12
# keeps them); elsewhere beneath the prefix.
set(ZD_BOARD_DEFAULTS ${CMAKE_INSTALL_FULL_SYSCONFDIR}/default/zelbydog-board)
set(board_nginx ${CMAKE_INSTALL_FULL_SYSCONFDIR}/nginx/sites-available)
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  set(board_units /lib/systemd/system)
else()
  set(board_units ${CMAKE_INSTALL_LIBDIR}/systemd/system)
endif()

configure_file(${ZD_PACKAGING}/zelbydog-board.service.in ${CMAKE_BINARY_DIR}/zelbydog-board.service @ONLY)
configure_file(${ZD_PACKAGING}/README.Debian.in ${CMAKE_BINARY_DIR}/README.Debian @ONLY)
foreach(page zelbydog-board.1 zelbydog-headless.6)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${page}.gz
    COMMAND gzip -9 -n -c ${ZD_PACKAGING}/${page} > ${CMAKE_BINARY_DIR}/${page}.gz
    DEPENDS ${ZD_PACKAGING}/${page} COMMENT "Packing ${page}")
  list(APPEND board_pages ${CMAKE_BINARY_DIR}/${page}.gz)
endforeach()
add_custom_target(board_man_pages ALL DEPENDS ${board_pages})

install(TARGETS zelbydog-board zelbydog-headless RUNTIME DESTINATION ${ZD_INSTALL_GAMESDIR} COMPONENT board)
install(DIRECTORY ${ZD_SITE}/ DESTINATION ${board_share}/site COMPONENT board)
install(DIRECTORY ${CMAKE_BINARY_DIR}/Graph ${CMAKE_BINARY_DIR}/Sound DESTINATION ${board_share}/game-data
        COMPONENT board
        FILES_MATCHING PATTERN "*.tga" PATTERN "*.fnt" PATTERN "*.wav" PATTERN "screenshots" EXCLUDE)
install(FILES ${CMAKE_BINARY_DIR}/zelbydog-board.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT board)
install(FILES ${CMAKE_BINARY_DIR}/zelbydog-headless.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT board)
install(FILES ${CMAKE_BINARY_DIR}/zelbydog-board.service DESTINATION ${board_units} COMPONENT board)
install(FILES ${ZD_PACKAGING}/zelbydog-board.default DESTINATION ${CMAKE_INSTALL_FULL_SYSCONFDIR}/default
        RENAME zelbydog-board COMPONENT board)
install(FILES ${ZD_PACKAGING}/nginx-zelbydog-board.conf DESTINATION ${board_nginx}
        RENAME zelbydog-board COMPONENT board)
zd_package_docs(board zelbydog-board ${CMAKE_BINARY_DIR}/README.Debian)
install(FILES ${ZD_PACKAGING}/zelbydog-board.lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME zelbydog-board COMPONENT board)

# The files in /etc are the operator's: dpkg keeps their changes.
file(WRITE ${CMAKE_BINARY_DIR}/board-control/conffiles "${ZD_BOARD_DEFAULTS}\n${board_nginx}/zelbydog-board\n")
set(CPACK_DEBIAN_BOARD_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/board-control/conffiles)
# As Debian policy asks, whatever the umask it was written under.
set(CPACK_DEBIAN_BOARD_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
set(CPACK_DEBIAN_BOARD_PACKAGE_NAME zelbydog-board)
set(CPACK_DEBIAN_BOARD_PACKAGE_SECTION games)
set(CPACK_DEBIAN_BOARD_PACKAGE_SUGGESTS "nginx, postgresql")
set(CPACK_DEBIAN_BOARD_DESCRIPTION "world board of Zelby-Dog, where every score is replayed
A high-score service for the browser edition of Zelby-Dog, which it serves
too: a page takes a ticket, plays, and sends the session's recording, and the
board ranks the run only with the score that replaying the recording in the
headless game reaches, under hard limits. All-time and weekly boards, kept in
SQLite or in PostgreSQL shared by any number of boards. Ships a hardened
systemd unit (installed disabled) and an nginx site.")
list(APPEND ZD_PACKAGE_COMPONENTS board)
