# The binary data files, made from the readable sources in data/ by the tools
# in tools/, into the game folder and the shipped folder as the text files.
set(SHAPES_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/shapes.txt)
set(TILE_LEGEND ${CMAKE_CURRENT_SOURCE_DIR}/tiles/legend.txt)
file(GLOB TILE_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tiles/*.txt)
list(REMOVE_ITEM TILE_SOURCES ${TILE_LEGEND})
list(SORT TILE_SOURCES)
set(BINARY_OUTPUTS "")
foreach(folder ${TORVELD_GAME_DIR} ${TORVELD_SHIPPED_DIR})
  add_custom_command(OUTPUT ${folder}/SHAPES.DAT
    COMMAND make_shapes ${SHAPES_SOURCE} ${folder}/SHAPES.DAT
    DEPENDS make_shapes ${SHAPES_SOURCE}
    COMMENT "Writing SHAPES.DAT")
  set(TILE_FILES ${folder}/CGA.DAT ${folder}/EGA.DAT ${folder}/VGA.DAT)
  add_custom_command(OUTPUT ${TILE_FILES}
    COMMAND make_tiles ${folder} ${TILE_LEGEND} ${TILE_SOURCES}
    DEPENDS make_tiles ${TILE_LEGEND} ${TILE_SOURCES}
    COMMENT "Writing CGA.DAT, EGA.DAT and VGA.DAT")
  list(APPEND BINARY_OUTPUTS ${folder}/SHAPES.DAT ${TILE_FILES})
endforeach()
add_custom_target(game_binary_data ALL DEPENDS ${BINARY_OUTPUTS})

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
