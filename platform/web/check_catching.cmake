cmake_minimum_required(VERSION 3.25)
# Fails when a function named in catching.cmake is not defined in the given
# libraries (renamed, or its parameters changed): its catch would silently
# stop catching. Run as: cmake -DNM=... -DFUNCTIONS=a,b -DLIBRARIES=x,y -P
string(REPLACE "," ";" FUNCTIONS "${FUNCTIONS}")
string(REPLACE "," ";" LIBRARIES "${LIBRARIES}")
execute_process(COMMAND ${NM} --defined-only --format=just-symbols ${LIBRARIES}
  OUTPUT_VARIABLE defined RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot list the symbols of ${LIBRARIES}")
endif()
string(REPLACE "\n" ";" defined "${defined}")
foreach(name ${FUNCTIONS})
  if(NOT name IN_LIST defined)
    message(FATAL_ERROR "${name} is allowed to catch (platform/web/catching.cmake) but no longer defined: "
      "give that list the function's new name")
  endif()
endforeach()
