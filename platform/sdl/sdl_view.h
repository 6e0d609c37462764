// The window and what it shows: the picture scaled to the largest 4:3
// rectangle that fits, at the display's real pixel size, redrawing only
// what changed. Without a GPU it draws straight into the window's own
// framebuffer and sends only the changed rectangles to the display.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/pc/render.h"
#include "platform/present/notice.h"
#include "platform/present/scaled_frame.h"
#include "platform/present/view_geometry.h"
#include "platform/window_icon.h"

namespace platform {

class SdlView {
public:
    // Opens the window at `place` (x or y SDL_WINDOWPOS_CENTERED: centred);
    // ok() tells whether that worked (error() why not).
    SdlView(const ViewRect& place, bool fullscreen, ScaleFilter filter);
    ~SdlView();
    SdlView(const SdlView&) = delete;
    SdlView& operator=(const SdlView&) = delete;

    bool Ok() const { return window_ != nullptr && (renderer_ != nullptr || use_surface_); }
    SDL_Window* Window() const { return window_; }
    const std::string& Error() const { return error_; }
    const char* RendererName() const { return renderer_name_.c_str(); }
    // Shows `icon` for the window (platform/sdl/sdl_icon.cpp); none: SDL's.
    void SetIcon(const WindowIcon& icon);

    // Shows the picture, which `change` says where it can differ from its
    // source's last; returns false when nothing visible changed since the
    // last time, and then nothing reaches the display.
    bool Present(const Picture& picture, const PictureChange& change);
    // The window lost what it showed (exposed, resized): the next present
    // draws all of it.
    void Redraw() { redraw_ = true; }
    void ToggleFullscreen();
    bool IsFullscreen() const;
    // Shows the line over the picture from the next present on ("": none);
    // returns whether that changes what the window shows.
    bool SetNotice(const std::string& text);
    // The display's refresh interval, for pacing presents.
    double FrameInterval_s() const;
    // A point of the window (as events give it) on the mouse's virtual screen.
    VirtualPoint WindowToVirtual(int x, int y, int virtualW, int virtualH) const;

private:
    bool CreateRenderer();
    bool PresentToSurface(const Picture& picture, const PictureChange& change);
    bool PresentWithRenderer(const Picture& picture, const PictureChange& change);
    void PlaceView(int outputW, int outputH, const Picture& picture);
    void SetFullscreen(bool full);
    // The notice's pixels for an output of that size; its box, empty for none.
    PixelRect DrawNoticeFor(int outputW, int outputH);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;  // none when drawing into the window's framebuffer
    bool use_surface_ = false;
    SDL_Surface* surface_ = nullptr;  // the framebuffer last drawn into
    SDL_Texture* texture_ = nullptr;
    int texture_w_ = 0, texture_h_ = 0;
    ScaleFilter filter_ = ScaleFilter::kSharp;
    int output_w_ = 0, output_h_ = 0;
    ViewRect view_;
    ScaledFrame frame_;
    bool redraw_ = true;
    std::vector<std::uint32_t> argb_;  // the view's pixels where they cannot be drawn in place
    ViewRect windowed_;                // the place and size to return to from fullscreen
    bool laid_over_ = false;           // fullscreen without a window manager: laid over the display
    std::string notice_;
    std::vector<std::uint32_t> notice_pixels_;  // the box's, row by row
    SDL_Texture* notice_texture_ = nullptr;
    std::string error_;
    std::string renderer_name_;
};

}  // namespace platform
