# The package's documents: the copyright file with the text of every licence,
# and the changelog and the metainfo's releases, both made from NEWS.md.

set(ZD_NEWS ${CMAKE_SOURCE_DIR}/NEWS.md)
set(ZD_LICENCES ${CMAKE_SOURCE_DIR}/docs/licences)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ZD_NEWS} ${ZD_PACKAGING}/news.awk
             ${CMAKE_SOURCE_DIR}/LICENSE ${ZD_LICENCES}/terminus-font-OFL.txt
             ${ZD_LICENCES}/dejavu-fonts-licence.txt)

# A licence's text from the first line holding MARKER on, as the body of a
# copyright file's paragraph: each line indented, blank lines as " .".
function(zd_licence_body variable file marker)
  file(READ ${file} text)
  string(FIND "${text}" "${marker}" start)
  if(start LESS 0)
    message(FATAL_ERROR "${file} does not hold \"${marker}\"")
  endif()
  string(SUBSTRING "${text}" ${start} -1 text)
  string(STRIP "${text}" text)
  string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" text "${text}")
  string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" text "${text}")  # runs of blank lines
  string(REPLACE "\n" "\n " text "${text}")
  set(${variable} " ${text}" PARENT_SCOPE)
endfunction()

zd_licence_body(ZD_EXPAT_TEXT ${CMAKE_SOURCE_DIR}/LICENSE "Permission is hereby granted")
zd_licence_body(ZD_OFL_TEXT ${ZD_LICENCES}/terminus-font-OFL.txt "SIL OPEN FONT LICENSE")
zd_licence_body(ZD_VERA_TEXT ${ZD_LICENCES}/dejavu-fonts-licence.txt "Permission is hereby granted")
configure_file(${ZD_PACKAGING}/copyright.in ${CMAKE_BINARY_DIR}/copyright @ONLY)

function(zd_news variable format package)
  execute_process(COMMAND awk -v to=${format} -v package=${package} -v "maintainer=${ZD_MAINTAINER}"
                          -f ${ZD_PACKAGING}/news.awk ${ZD_NEWS}
                  OUTPUT_VARIABLE text ERROR_VARIABLE problem RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "NEWS.md: ${problem}")
  endif()
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()

# The newest entry is the version being built.
file(READ ${ZD_NEWS} news)
string(REGEX MATCH "\n## ([^ \n]+)" newest "${news}")
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "NEWS.md's newest entry is \"${CMAKE_MATCH_1}\", the project's version ${PROJECT_VERSION}")
endif()

# The game's releases, for its metainfo.
zd_news(ZD_RELEASES appstream zelbydog)

# A package's documents in /usr/share/doc/PACKAGE: the copyright file, the
# licences' texts, the changelog of what that package ships, and FILES.
function(zd_package_docs component package)
  zd_news(changelog debian ${package})
  set(text ${CMAKE_BINARY_DIR}/changelog-${package})
  file(WRITE ${text} "${changelog}")
  add_custom_command(OUTPUT ${text}.gz
    COMMAND gzip -9 -n -c ${text} > ${text}.gz
    DEPENDS ${text} COMMENT "Packing the changelog of ${package}")
  add_custom_target(changelog_${package} ALL DEPENDS ${text}.gz)
  set(doc ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package})
  install(FILES ${CMAKE_BINARY_DIR}/copyright ${ZD_LICENCES}/terminus-font-OFL.txt
                ${ZD_LICENCES}/dejavu-fonts-licence.txt ${ARGN}
          DESTINATION ${doc} COMPONENT ${component})
  install(FILES ${text}.gz DESTINATION ${doc} RENAME changelog.gz COMPONENT ${component})
endfunction()
