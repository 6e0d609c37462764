# The browser backend's sources. Those that need no browser are built
# natively by their tests too (tests/web).
set(PLATFORM_WEB_HOST_FREE_SOURCES web_keys.cpp web_picture.cpp web_sound.cpp)
list(TRANSFORM PLATFORM_WEB_HOST_FREE_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
set(PLATFORM_WEB_SOURCES ${PLATFORM_WEB_HOST_FREE_SOURCES} ${CMAKE_CURRENT_LIST_DIR}/web_backend.cpp ${CMAKE_CURRENT_LIST_DIR}/web_presenter.cpp ${CMAKE_CURRENT_LIST_DIR}/web_saves.cpp
  ${CMAKE_CURRENT_LIST_DIR}/web_screenshot.cpp)
