cmake_minimum_required(VERSION 3.25)
# Fails the build when code outside the platform includes one of its private
# headers. Upper layers reach the machine through these headers only:
set(PUBLIC_HEADERS sys.h harness.h table.h registry.h cp437.h utf8.h)
# The platform's own tests (tests/platform, tests/window) look inside it.
set(CHECKED_FOLDERS general cua torveld3 tools bench data
  tests/cua tests/game tests/general tests/data tests/golden)

set(offenders "")
foreach(folder ${CHECKED_FOLDERS})
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(source ${sources})
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]platform/")
    foreach(line ${includes})
      string(REGEX REPLACE ".*[\"<]platform/([^\">]*)[\">].*" "\\1" header "${line}")
      if(NOT header IN_LIST PUBLIC_HEADERS)
        file(RELATIVE_PATH shown ${SOURCE_DIR} ${source})
        string(APPEND offenders "  ${shown}: platform/${header}\n")
      endif()
    endforeach()
  endforeach()
endforeach()
if(offenders)
  message(FATAL_ERROR "Private platform headers included outside platform/:\n${offenders}")
endif()
