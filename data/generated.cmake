# The binary data files, made from the readable sources in data/ by the tools in tools/.
set(SHAPES_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/shapes.txt)
add_custom_command(OUTPUT ${TORVELD_GAME_DIR}/SHAPES.DAT
  COMMAND make_shapes ${SHAPES_SOURCE} ${TORVELD_GAME_DIR}/SHAPES.DAT
  DEPENDS make_shapes ${SHAPES_SOURCE}
  COMMENT "Writing SHAPES.DAT")

set(TILE_LEGEND ${CMAKE_CURRENT_SOURCE_DIR}/tiles/legend.txt)
file(GLOB TILE_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tiles/*.txt)
list(REMOVE_ITEM TILE_SOURCES ${TILE_LEGEND})
list(SORT TILE_SOURCES)
set(TILE_FILES ${TORVELD_GAME_DIR}/CGA.DAT ${TORVELD_GAME_DIR}/EGA.DAT ${TORVELD_GAME_DIR}/VGA.DAT)
add_custom_command(OUTPUT ${TILE_FILES}
  COMMAND make_tiles ${TORVELD_GAME_DIR} ${TILE_LEGEND} ${TILE_SOURCES}
  DEPENDS make_tiles ${TILE_LEGEND} ${TILE_SOURCES}
  COMMENT "Writing CGA.DAT, EGA.DAT and VGA.DAT")

add_custom_target(game_binary_data ALL DEPENDS ${TORVELD_GAME_DIR}/SHAPES.DAT ${TILE_FILES})

# Contact sheets of the tiles for the README: `cmake --build DIR --target tile_sheets`
# writes them into docs/ of the source tree.
set(SHEETS "")
foreach(mode cga ega vga)
  string(TOUPPER ${mode} MODE)
  set(sheet ${PROJECT_SOURCE_DIR}/docs/tiles-${mode}.png)
  add_custom_command(OUTPUT ${sheet}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_SOURCE_DIR}/docs
    COMMAND contact_sheet ${TORVELD_GAME_DIR}/${MODE}.DAT ${mode} ${sheet}
    DEPENDS contact_sheet ${TORVELD_GAME_DIR}/${MODE}.DAT
    COMMENT "Drawing the ${MODE} contact sheet")
  list(APPEND SHEETS ${sheet})
endforeach()
add_custom_target(tile_sheets DEPENDS ${SHEETS})
