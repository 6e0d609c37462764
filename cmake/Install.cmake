# The program on a desktop: its icons, drawn from the game's tiles at build
# time, and what `cmake --install BUILD --prefix P` puts under P:
#   bin/torveld3                           the program
#   share/torveld3/                        the data files (the program finds
#                                          them as ../share/torveld3)
#   share/applications/, share/metainfo/   desktop entry, AppStream data
#   share/icons/hicolor/SIZE/apps/         the icons
#   share/man/man6/torveld3.6              the manual
# and `cpack -G DEB` in the build the same as a Debian package.
set(TORVELD_APP_ID org.torveld.Torveld3)
set(TORVELD_DESKTOP_SOURCES ${PROJECT_SOURCE_DIR}/data/desktop)
# The desktop's sizes, and the page's (its manifest wants 192 and 512).
set(TORVELD_ICON_SIZES 16 24 32 48 64 128 192 256 512)

set(TORVELD_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(TORVELD_WINDOW_ICON ${CMAKE_BINARY_DIR}/generated/window_icon.cpp)
set(icon_files "")
foreach(size ${TORVELD_ICON_SIZES})
  list(APPEND icon_files ${TORVELD_ICON_DIR}/${size}x${size}/torveld3.png)
endforeach()
add_custom_command(OUTPUT ${icon_files} ${TORVELD_WINDOW_ICON}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND make_icons ${TORVELD_GAME_DIR}/VGA.DAT ${TORVELD_ICON_DIR} ${TORVELD_WINDOW_ICON} ${TORVELD_ICON_SIZES}
  DEPENDS make_icons ${TORVELD_GAME_DIR}/VGA.DAT
  COMMENT "Drawing the icons from the VGA tiles")
# The window's icon is compiled into the program.
add_library(torveld3_window_icon STATIC ${TORVELD_WINDOW_ICON})
target_include_directories(torveld3_window_icon PUBLIC ${PROJECT_SOURCE_DIR})
add_dependencies(torveld3_window_icon game_binary_data)
target_link_libraries(torveld3 PRIVATE torveld3_window_icon)

install(TARGETS torveld3 RUNTIME DESTINATION bin)
install(FILES
    ${TORVELD_GAME_DIR}/SHAPES.DAT ${TORVELD_GAME_DIR}/CGA.DAT ${TORVELD_GAME_DIR}/EGA.DAT
    ${TORVELD_GAME_DIR}/VGA.DAT ${TORVELD_GAME_DIR}/TORVELD3.DOC ${TORVELD_GAME_DIR}/TORVELD3.HLP
    ${TORVELD_GAME_DIR}/TORVELD3.HSC
  DESTINATION share/torveld3)
install(FILES ${TORVELD_DESKTOP_SOURCES}/${TORVELD_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${TORVELD_DESKTOP_SOURCES}/${TORVELD_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${TORVELD_DESKTOP_SOURCES}/torveld3.6 DESTINATION share/man/man6)
foreach(size ${TORVELD_ICON_SIZES})
  install(FILES ${TORVELD_ICON_DIR}/${size}x${size}/torveld3.png
    DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()

# The Debian package: stripped as Debian strips, the libraries it needs
# found by dpkg-shlibdeps, so it depends only on what Debian ships.
set(CPACK_PACKAGE_NAME torveld3)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Torveld III developers <torveld3@torveld.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "falling-block puzzle game from the DOS days")
set(CPACK_PACKAGE_DESCRIPTION
  "Pieces travel through a well that lies on its side; move, turn and drop them to clear rows. A native re-creation of a DOS game, in its CGA, EGA or VGA colours with the sound of a PC speaker.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)

# The README's screenshot: `cmake --build DIR --target readme_screenshot`
# rewrites docs/screenshot.png from docs/screenshot.script.
add_custom_target(readme_screenshot
  COMMAND ${CMAKE_COMMAND} -DGAME_DIR=${TORVELD_GAME_DIR} -DSCRIPT=${PROJECT_SOURCE_DIR}/docs/screenshot.script
    -DWORK=${CMAKE_BINARY_DIR}/readme_screenshot -DOUT=${PROJECT_SOURCE_DIR}/docs/screenshot.png
    -P ${PROJECT_SOURCE_DIR}/cmake/readme_screenshot.cmake
  DEPENDS torveld3 game_binary_data game_text_data
  COMMENT "Playing docs/screenshot.script for the README's screenshot")
