// The window's icon, from the pixels the program hands over.
#include <SDL.h>

#include "platform/sdl/sdl_view.h"

namespace platform {

void SdlView::SetIcon(const WindowIcon& icon) {
    if (window_ == nullptr || icon.rgba == nullptr || icon.size <= 0) return;
    // SDL copies the pixels; the surface only lends them for the call.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.rgba), icon.size, icon.size, 32,
                                           icon.size * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

}  // namespace platform
