cmake_minimum_required(VERSION 3.25)
# Fails the build when a file includes a platform header it may not see.
# The folders say what is whose: a header at platform/'s top is public; a
# header in platform/X/ belongs to the library in that folder and may be
# included from X itself and from the parts named in USES below (the
# libraries that link X, and the platform's own tests). The toolkit, the
# game, the tools and every other folder see only the public headers; the
# benchmarks also the scaler's (how sharp each filter draws the text screens). Run as: cmake -DSOURCE_DIR=... -P check_private_headers.cmake

# Whose own headers each part may include, besides its own folder's.
set(USES_platform host present)  # harness.h's options carry folders, settings, a filter
set(USES_pc host)
set(USES_host pc present)  # the filter names of the settings list
set(USES_present pc)
set(USES_headless pc host)
set(USES_sdl pc host present headless)
set(USES_web pc host present headless)
set(USES_start pc host present headless sdl web)
set(USES_tests/platform pc host present headless)
set(USES_tests/window pc present headless sdl)
set(USES_tests/web pc host present web)
set(USES_tests/fuzz pc host headless web)  # the fast tier calls each reader itself
set(USES_bench pc present)
set(USES_setup pc host)  # the settings screen names keys as the settings file does, and saves it
set(USES_tests/setup host)

set(FOLDERS platform general cua setup torveld3 tools bench data tests)

# The part a file belongs to: a platform library's folder, "platform" for
# the public headers, tests/X for a test suite, else its top folder.
function(part_of relative result)
  if(relative MATCHES "^platform/([^/]+)/")
    set(${result} ${CMAKE_MATCH_1} PARENT_SCOPE)
  elseif(relative MATCHES "^(tests/[^/]+)/")
    set(${result} ${CMAKE_MATCH_1} PARENT_SCOPE)
  else()
    string(REGEX REPLACE "/.*" "" top "${relative}")
    set(${result} ${top} PARENT_SCOPE)
  endif()
endfunction()

set(offenders "")
foreach(folder ${FOLDERS})
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(source ${sources})
    file(RELATIVE_PATH shown ${SOURCE_DIR} ${source})
    part_of(${shown} part)
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]platform/")
    foreach(line ${includes})
      string(REGEX REPLACE ".*[\"<]platform/([^\">]*)[\">].*" "\\1" header "${line}")
      if(NOT header MATCHES "/")
        continue()  # a public header
      endif()
      string(REGEX REPLACE "/.*" "" owner "${header}")
      if(NOT owner STREQUAL part AND NOT owner IN_LIST USES_${part})
        string(APPEND offenders "  ${shown}: platform/${header}\n")
      endif()
    endforeach()
  endforeach()
endforeach()
if(offenders)
  message(FATAL_ERROR "Headers of a platform library included where they are not allowed "
    "(platform/check_private_headers.cmake):\n${offenders}")
endif()
