# Run by cpack once the package's files are staged: the program loses the
# compilers' notes (.comment), as Debian's own packaging strips them. The
# start-up self-check covers only what is loaded, which this keeps.
execute_process(COMMAND ${CPACK_TORVELD_OBJCOPY} --remove-section=.comment
    ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/games/torveld3
  COMMAND_ERROR_IS_FATAL ANY)
