# The platform's source lists, shared by the native build (CMakeLists.txt
# here) and the browser build (web/CMakeLists.txt).
set(platform_dir ${CMAKE_CURRENT_LIST_DIR})

# The emulated PC: every file at the top but the starter and its stand-in;
# the replay recorder belongs to the headless backend.
file(GLOB PLATFORM_SOURCES CONFIGURE_DEPENDS ${platform_dir}/*.cpp)
list(REMOVE_ITEM PLATFORM_SOURCES ${platform_dir}/harness.cpp ${platform_dir}/no_window.cpp
  ${platform_dir}/replay_recorder.cpp)
# The emulated PC's files that need a host library: libpng for screenshots,
# libinih for the settings file. The browser build has its own in their place.
set(PLATFORM_PNG_SOURCES ${platform_dir}/screenshot.cpp)
set(PLATFORM_SETTINGS_FILE_SOURCES ${platform_dir}/settings.cpp)

file(GLOB PLATFORM_HEADLESS_SOURCES CONFIGURE_DEPENDS ${platform_dir}/headless/*.cpp)
list(APPEND PLATFORM_HEADLESS_SOURCES ${platform_dir}/replay_recorder.cpp)

set(PLATFORM_START_SOURCES ${platform_dir}/harness.cpp)
