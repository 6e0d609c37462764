// Whether a window manager looks after the window: without one (a bare X
// server, a kiosk) nothing makes a window fullscreen, moves or frames it.
#pragma once

#include <SDL.h>

namespace platform {

// True unless the window is on an X display that no window manager runs on
// (none announces itself on the root window, as every current one does).
bool HasWindowManager(SDL_Window* window);

}  // namespace platform
