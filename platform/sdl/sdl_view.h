// The window and what it shows: the picture scaled to 4:3 with sharp
// pixels, fitted or at an integer scale, at the display's real pixel size.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render.h"
#include "platform/view_geometry.h"
#include "platform/window_icon.h"

namespace platform {

class SdlView {
public:
    // Opens the window; ok() tells whether that worked (error() why not).
    SdlView(int scale, bool fullscreen);
    ~SdlView();
    SdlView(const SdlView&) = delete;
    SdlView& operator=(const SdlView&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    SDL_Window* window() const { return window_; }
    const std::string& error() const { return error_; }
    const char* renderer_name() const { return renderer_name_.c_str(); }
    // Shows `icon` for the window (platform/sdl/sdl_icon.cpp); none: SDL's.
    void SetIcon(const WindowIcon& icon);

    void Present(const Picture& picture);
    void ToggleFullscreen();
    // The display's refresh interval, for pacing presents.
    double FrameInterval_s() const;
    // A point of the window (as events give it) on the mouse's virtual screen.
    VirtualPoint WindowToVirtual(int x, int y, int virtual_w, int virtual_h) const;

private:
    bool CreateRenderer();
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int texture_w_ = 0, texture_h_ = 0;
    int scale_ = 0;
    ViewRect view_;
    std::vector<std::uint32_t> argb_;
    std::string error_;
    std::string renderer_name_;
};

}  // namespace platform
