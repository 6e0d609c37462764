# The platform's source lists, shared by the native build (CMakeLists.txt
# here) and the browser build (web/CMakeLists.txt).
set(platform_dir ${CMAKE_CURRENT_LIST_DIR})

# The emulated PC with its host services and presentation helpers; the
# browser's stand-ins are left to the browser build.
file(GLOB PLATFORM_SOURCES CONFIGURE_DEPENDS ${platform_dir}/pc/*.cpp ${platform_dir}/host/*.cpp
  ${platform_dir}/present/*.cpp)
list(REMOVE_ITEM PLATFORM_SOURCES ${platform_dir}/host/no_settings_file.cpp ${platform_dir}/host/web_screenshot.cpp)
# The files that need a host library: libpng for screenshots, libinih for
# the settings file. The browser build has its own in their place.
set(PLATFORM_PNG_SOURCES ${platform_dir}/host/screenshot.cpp)
set(PLATFORM_SETTINGS_FILE_SOURCES ${platform_dir}/host/settings.cpp)

file(GLOB PLATFORM_HEADLESS_SOURCES CONFIGURE_DEPENDS ${platform_dir}/headless/*.cpp)

set(PLATFORM_START_SOURCES ${platform_dir}/start/harness.cpp ${platform_dir}/start/apply_settings.cpp)
