# The program on a desktop: its icons, drawn from the game's tiles at build
# time, and what `cmake --install BUILD --prefix P` puts under P:
#   bin/torveld3                           the program (games/torveld3 with
#                                          -DTORVELD_PROGRAM_DIR=games)
#   share/torveld3/                        the data files, as shipped (the
#                                          program finds them as
#                                          ../share/torveld3)
#   share/applications/, share/metainfo/   desktop entry, AppStream data
#   share/icons/hicolor/SIZE/apps/         the icons
#   share/man/man6/torveld3.6.gz           the manual
#   share/doc/torveld3/                    copyright and changelog
# and `cpack -G DEB` in the build the same as a Debian package, with the
# program in /usr/games as Debian keeps games.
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
  COMMAND make_icons ${TORVELD_SHIPPED_DIR}/VGA.DAT ${TORVELD_ICON_DIR} ${TORVELD_WINDOW_ICON} ${TORVELD_ICON_SIZES}
  DEPENDS make_icons ${TORVELD_SHIPPED_DIR}/VGA.DAT
  COMMENT "Drawing the icons from the VGA tiles")
# The window's icon is compiled into the program.
add_library(torveld3_window_icon STATIC ${TORVELD_WINDOW_ICON})
target_include_directories(torveld3_window_icon PUBLIC ${PROJECT_SOURCE_DIR})
add_dependencies(torveld3_window_icon game_binary_data)
target_link_libraries(torveld3 PRIVATE torveld3_window_icon)

# The program's folder must lie beside share/, where it finds its data files.
set(TORVELD_PROGRAM_DIR bin CACHE STRING "Where under the prefix the program is installed: bin or games")
set_property(CACHE TORVELD_PROGRAM_DIR PROPERTY STRINGS bin games)
if(NOT TORVELD_PROGRAM_DIR MATCHES "^(bin|games)$")
  message(FATAL_ERROR "TORVELD_PROGRAM_DIR must be bin or games, not '${TORVELD_PROGRAM_DIR}'")
endif()

# The manual and the changelog are installed compressed, as Debian wants;
# the version and the release day in the changelog and the AppStream data
# come from project().
find_program(TORVELD_GZIP gzip REQUIRED)
execute_process(COMMAND date -u -R -d "${TORVELD_RELEASE_DATE} 12:00"
  OUTPUT_VARIABLE TORVELD_RELEASE_DAY OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(TORVELD_PACKAGE_FILES ${CMAKE_BINARY_DIR}/package)
set(CPACK_PACKAGE_CONTACT "The Torveld III developers <torveld3@torveld.org>")
configure_file(${PROJECT_SOURCE_DIR}/data/debian/changelog.in ${TORVELD_PACKAGE_FILES}/changelog @ONLY)
configure_file(${TORVELD_DESKTOP_SOURCES}/${TORVELD_APP_ID}.metainfo.xml.in
  ${TORVELD_PACKAGE_FILES}/${TORVELD_APP_ID}.metainfo.xml @ONLY)
set(compressed ${TORVELD_PACKAGE_FILES}/torveld3.6.gz ${TORVELD_PACKAGE_FILES}/changelog.gz)
add_custom_command(OUTPUT ${compressed}
  COMMAND ${CMAKE_COMMAND} -E copy ${TORVELD_DESKTOP_SOURCES}/torveld3.6 ${TORVELD_PACKAGE_FILES}
  COMMAND ${TORVELD_GZIP} -9nkf ${TORVELD_PACKAGE_FILES}/torveld3.6 ${TORVELD_PACKAGE_FILES}/changelog
  DEPENDS ${TORVELD_DESKTOP_SOURCES}/torveld3.6 ${TORVELD_PACKAGE_FILES}/changelog
  COMMENT "Compressing the manual and the changelog")
add_custom_target(compressed_documents ALL DEPENDS ${compressed})

# A plain install puts the program where TORVELD_PROGRAM_DIR says; the
# package always into games, with its notes to lintian (the component
# debian, which only the package takes: CPACK_INSTALL_CMAKE_PROJECTS below).
install(TARGETS torveld3 RUNTIME DESTINATION ${TORVELD_PROGRAM_DIR} COMPONENT program)
install(TARGETS torveld3 RUNTIME DESTINATION games COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_SOURCE_DIR}/data/debian/lintian-overrides DESTINATION share/lintian/overrides
  RENAME torveld3 COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES
    ${TORVELD_SHIPPED_DIR}/SHAPES.DAT ${TORVELD_SHIPPED_DIR}/CGA.DAT ${TORVELD_SHIPPED_DIR}/EGA.DAT
    ${TORVELD_SHIPPED_DIR}/VGA.DAT ${TORVELD_SHIPPED_DIR}/TORVELD3.DOC ${TORVELD_SHIPPED_DIR}/TORVELD3.HLP
    ${TORVELD_SHIPPED_DIR}/SETTINGS.HLP
    ${TORVELD_SHIPPED_DIR}/TORVELD3.HSC
  DESTINATION share/torveld3)
install(FILES ${TORVELD_DESKTOP_SOURCES}/${TORVELD_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${TORVELD_PACKAGE_FILES}/${TORVELD_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${TORVELD_PACKAGE_FILES}/torveld3.6.gz DESTINATION share/man/man6)
install(FILES ${PROJECT_SOURCE_DIR}/data/debian/copyright ${TORVELD_PACKAGE_FILES}/changelog.gz
  DESTINATION share/doc/torveld3)
foreach(size ${TORVELD_ICON_SIZES})
  install(FILES ${TORVELD_ICON_DIR}/${size}x${size}/torveld3.png
    DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()

# The Debian package: stripped as Debian strips, the libraries it needs
# found by dpkg-shlibdeps, so it depends only on what Debian ships.
set(CPACK_PACKAGE_NAME torveld3)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "falling-block puzzle game from the DOS days")
set(CPACK_PACKAGE_DESCRIPTION [[
Pieces travel through a well that lies on its side; move, turn and drop
them to clear rows. A native re-creation of a DOS game, in its CGA, EGA or
VGA colours with the sound of a PC speaker.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_TORVELD_OBJCOPY ${CMAKE_OBJCOPY})
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/package_program.cmake)
set(CPACK_INSTALL_CMAKE_PROJECTS
  "${CMAKE_BINARY_DIR};${PROJECT_NAME};Unspecified;/;${CMAKE_BINARY_DIR};${PROJECT_NAME};debian;/")
include(CPack)

# The README's screenshot: `cmake --build DIR --target readme_screenshot`
# rewrites docs/screenshot.png from docs/screenshot.script.
add_custom_target(readme_screenshot
  COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:torveld3> -DDATA_DIR=${TORVELD_SHIPPED_DIR}
    -DSCRIPT=${PROJECT_SOURCE_DIR}/docs/screenshot.script
    -DWORK=${CMAKE_BINARY_DIR}/readme_screenshot -DOUT=${PROJECT_SOURCE_DIR}/docs/screenshot.png
    -P ${PROJECT_SOURCE_DIR}/cmake/readme_screenshot.cmake
  DEPENDS torveld3 game_binary_data game_text_data
  COMMENT "Playing docs/screenshot.script for the README's screenshot")
