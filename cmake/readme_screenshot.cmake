# Plays docs/screenshot.script headless in a fresh folder with the program
# and the shipped data files (VGA, no sound) and keeps its screenshot as
# docs/screenshot.png. Inputs: GAME, DATA_DIR, SCRIPT, WORK, OUT.
file(REMOVE_RECURSE ${WORK})
file(COPY ${DATA_DIR}/ ${GAME} DESTINATION ${WORK})
file(WRITE ${WORK}/TORVELD3.CFG "VGA NONE\r\n")
execute_process(COMMAND ${WORK}/torveld3 --headless --script ${SCRIPT}
  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT EXISTS ${WORK}/screenshot.png)
  message(FATAL_ERROR "the screenshot run ended with status ${status}")
endif()
file(COPY_FILE ${WORK}/screenshot.png ${OUT})
