#include "platform/sdl/sdl_view.h"

#include "platform/sdl/sdl_window_manager.h"

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/identity.h"

namespace platform {

namespace {

constexpr double kDefaultRefresh_hz = 60.0;

// Without a GPU render node there is no hardware to draw with: SDL's
// software renderer is then taken at once, without loading a GL driver
// (whose software rasteriser alone would be most of the program's memory).
bool HasGpu() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        if (entry.path().filename().string().starts_with("renderD")) return true;
    }
    return false;
}

// True when an OpenGL renderer draws through a software rasteriser (a
// virtual display, no GPU): there SDL's own software renderer costs less.
bool IsSoftwareGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr) return false;
    constexpr unsigned int kGlRenderer = 0x1F01;
    const auto* name = reinterpret_cast<const char*>(getString(kGlRenderer));
    if (name == nullptr) return false;
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software"}) {
        if (std::strstr(name, soft) != nullptr) return true;
    }
    return false;
}

// Black around the picture's place; the picture itself is drawn whole
// over the rest, so the window's first frame writes each pixel once.
void FillBars(SDL_Surface* surface, const ViewRect& view) {
    const int right = view.x + view.w, bottom = view.y + view.h;
    const SDL_Rect bars[] = {{0, 0, surface->w, view.y},
                             {0, bottom, surface->w, surface->h - bottom},
                             {0, view.y, view.x, view.h},
                             {right, view.y, surface->w - right, view.h}};
    SDL_FillRects(surface, bars, 4, SDL_MapRGB(surface->format, 0, 0, 0));
}

}  // namespace

SdlView::SdlView(const ViewRect& place, bool fullscreen, ScaleFilter filter) : filter_(filter) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = SDL_GetError();
        return;
    }
    // Alt+Enter and the like are ours; the screen saver may run while idle.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ =
        SDL_CreateWindow(std::string(TheIdentity().name).c_str(), place.x, place.y, place.w, place.h, flags);
    if (window_ == nullptr || !CreateRenderer()) {
        error_ = SDL_GetError();
        return;
    }
    SDL_SetWindowMinimumSize(window_, kMinWindowW, kMinWindowH);
    // Nothing else makes the window fullscreen, and SDL would believe it
    // was, laying the picture out for a display the window does not cover.
    if (fullscreen && !HasWindowManager(window_)) {
        SDL_SetWindowFullscreen(window_, 0);
        SDL_SetWindowSize(window_, place.w, place.h);
        SetFullscreen(true);
    }
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
}

bool SdlView::CreateRenderer() {
    // A renderer asked for by the user (SDL_RENDER_DRIVER) is taken as is.
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (asked != nullptr || HasGpu())
        renderer_ = SDL_CreateRenderer(window_, -1, asked != nullptr ? 0 : SDL_RENDERER_ACCELERATED);
    if (renderer_ != nullptr && asked == nullptr && IsSoftwareGl(renderer_)) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (renderer_ != nullptr) {
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer_, &info) == 0) renderer_name_ = info.name;
        return true;
    }
    // Without a GPU the picture goes straight into the window's own
    // framebuffer (not one that SDL would emulate through OpenGL), and only
    // its changed rectangles go to the display.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_GetWindowSurface(window_) == nullptr) return false;
    use_surface_ = true;
    renderer_name_ = "software";
    return true;
}

SdlView::~SdlView() {
    if (notice_texture_ != nullptr) SDL_DestroyTexture(notice_texture_);
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The view goes last of the backend's parts: SDL as a whole can go too.
    SDL_Quit();
}

void SdlView::PlaceView(int outputW, int outputH, const Picture& picture) {
    output_w_ = outputW;
    output_h_ = outputH;
    view_ = filter_ == ScaleFilter::kInteger
                ? PlaceWholeMultiple(outputW, outputH, picture.width, picture.height)
                : PlacePicture(outputW, outputH);
    frame_.SetOutput(view_.w, view_.h, filter_);
}

bool SdlView::SetNotice(const std::string& text) {
    if (text == notice_) return false;
    notice_ = text;
    // What the last notice covered is drawn again from the picture.
    redraw_ = true;
    return true;
}

PixelRect SdlView::DrawNoticeFor(int outputW, int outputH) {
    const NoticeLayout notice = LayNotice(notice_, outputW, outputH);
    if (notice.box.Empty()) return {};
    const int w = notice.box.x1 - notice.box.x0;
    notice_pixels_.resize(static_cast<std::size_t>(w) *
                          static_cast<std::size_t>(notice.box.y1 - notice.box.y0));
    DrawNotice(notice, notice_pixels_.data(), w);
    return notice.box;
}

bool SdlView::Present(const Picture& picture, const PictureChange& change) {
    if (!Ok() || picture.width <= 0 || picture.height <= 0) return false;
    return use_surface_ ? PresentToSurface(picture, change) : PresentWithRenderer(picture, change);
}

bool SdlView::PresentToSurface(const Picture& picture, const PictureChange& change) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) return false;
    // A new framebuffer (the window was resized) holds nothing yet.
    bool all = redraw_ || surface != surface_ || surface->w != output_w_ || surface->h != output_h_;
    surface_ = surface;
    redraw_ = false;
    const ViewRect before = view_;
    PlaceView(surface->w, surface->h, picture);
    // The integer filter's place follows the mode's size: the bars move.
    all = all || view_ != before;
    if (view_.w <= 0 || view_.h <= 0) return false;
    if (all) {
        frame_.Invalidate();
        FillBars(surface, view_);
    }
    // Drawn in place when the framebuffer keeps 8-bit red, green, blue in
    // the low three bytes as the scaler packs them; else through a copy.
    const SDL_PixelFormat* f = surface->format;
    const bool inPlace =
        f->BytesPerPixel == 4 && f->Rmask == 0xFF0000u && f->Gmask == 0x00FF00u && f->Bmask == 0x0000FFu;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    std::uint32_t* target = nullptr;
    int pitch = view_.w;
    if (inPlace) {
        pitch = surface->pitch / 4;
        target = static_cast<std::uint32_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(view_.y) * pitch +
                 view_.x;
    } else {
        argb_.resize(static_cast<std::size_t>(view_.w) * static_cast<std::size_t>(view_.h));
        target = argb_.data();
    }
    const std::vector<PixelRect>& drawn = frame_.Update(picture, target, pitch, &change);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    std::vector<SDL_Rect> rects;
    for (const PixelRect& r : drawn)
        rects.push_back({view_.x + r.x0, view_.y + r.y0, r.x1 - r.x0, r.y1 - r.y0});
    if (!inPlace && !rects.empty()) {
        SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormatFrom(argb_.data(), view_.w, view_.h, 32,
                                                               view_.w * 4, SDL_PIXELFORMAT_ARGB8888);
        if (copy == nullptr) return false;
        for (SDL_Rect& to : rects) {
            SDL_Rect from{to.x - view_.x, to.y - view_.y, to.w, to.h};
            SDL_BlitSurface(copy, &from, surface, &to);
        }
        SDL_FreeSurface(copy);
    }
    // The notice over whatever was drawn, its box shown with it.
    if (all || !rects.empty()) {
        const PixelRect box = DrawNoticeFor(surface->w, surface->h);
        if (!box.Empty()) {
            SDL_Surface* notice =
                SDL_CreateRGBSurfaceWithFormatFrom(notice_pixels_.data(), box.x1 - box.x0, box.y1 - box.y0,
                                                   32, (box.x1 - box.x0) * 4, SDL_PIXELFORMAT_ARGB8888);
            if (notice == nullptr) return false;
            SDL_Rect to{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
            SDL_BlitSurface(notice, nullptr, surface, &to);
            SDL_FreeSurface(notice);
            rects.push_back({box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0});
        }
    }
    if (all) return SDL_UpdateWindowSurface(window_) == 0;
    if (rects.empty()) return false;
    return SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size())) == 0;
}

bool SdlView::PresentWithRenderer(const Picture& picture, const PictureChange& change) {
    int outputW = 0, outputH = 0;
    SDL_GetRendererOutputSize(renderer_, &outputW, &outputH);
    PlaceView(outputW, outputH, picture);
    if (view_.w <= 0 || view_.h <= 0) return false;
    if (texture_ == nullptr || texture_w_ != view_.w || texture_h_ != view_.h) {
        if (texture_ != nullptr) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                     view_.w, view_.h);
        if (texture_ == nullptr) return false;
        texture_w_ = view_.w;
        texture_h_ = view_.h;
        frame_.Invalidate();
    }
    argb_.resize(static_cast<std::size_t>(view_.w) * static_cast<std::size_t>(view_.h));
    const std::vector<PixelRect>& drawn = frame_.Update(picture, argb_.data(), view_.w, &change);
    if (drawn.empty() && !redraw_) return false;
    redraw_ = false;
    for (const PixelRect& r : drawn) {
        const SDL_Rect rect{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
        SDL_UpdateTexture(texture_, &rect,
                          &argb_[static_cast<std::size_t>(r.y0) * static_cast<std::size_t>(view_.w) +
                                 static_cast<std::size_t>(r.x0)],
                          view_.w * 4);
    }
    // The renderer's back buffer holds nothing from the last frame: the
    // bars and the whole picture go again, on the GPU.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect dest{view_.x, view_.y, view_.w, view_.h};
    SDL_RenderCopy(renderer_, texture_, nullptr, &dest);
    if (notice_texture_ != nullptr) SDL_DestroyTexture(notice_texture_);
    notice_texture_ = nullptr;
    const PixelRect box = DrawNoticeFor(outputW, outputH);
    if (!box.Empty()) {
        const SDL_Rect at{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
        notice_texture_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, at.w, at.h);
        if (notice_texture_ != nullptr) {
            SDL_UpdateTexture(notice_texture_, nullptr, notice_pixels_.data(), at.w * 4);
            SDL_RenderCopy(renderer_, notice_texture_, nullptr, &at);
        }
    }
    SDL_RenderPresent(renderer_);
    return true;
}

void SdlView::ToggleFullscreen() {
    if (window_ != nullptr) SetFullscreen(!IsFullscreen());
}

bool SdlView::IsFullscreen() const {
    return laid_over_ || (window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0);
}

void SdlView::SetFullscreen(bool full) {
    if (full == IsFullscreen()) return;
    if (full) {
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    }
    if (HasWindowManager(window_)) {
        SDL_SetWindowFullscreen(window_, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        // Not every window manager gives the window its size back.
        if (!full && windowed_.w > 0 && windowed_.h > 0) SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    } else {
        // Desktop fullscreen by hand: the window laid over its display, and
        // the picture laid out from the size the window then really has.
        SDL_Rect bounds{};
        const int display = SDL_GetWindowDisplayIndex(window_);
        if (full && (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0)) return;
        const ViewRect to = full ? ViewRect{bounds.x, bounds.y, bounds.w, bounds.h} : windowed_;
        SDL_SetWindowSize(window_, to.w, to.h);
        SDL_SetWindowPosition(window_, to.x, to.y);
        laid_over_ = full;
    }
    redraw_ = true;
}

double SdlView::FrameInterval_s() const {
    SDL_DisplayMode mode{};
    if (window_ != nullptr && SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0)
        return 1.0 / mode.refresh_rate;
    return 1.0 / kDefaultRefresh_hz;
}

VirtualPoint SdlView::WindowToVirtual(int x, int y, int virtualW, int virtualH) const {
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    // High-DPI displays: events count points, the view counts pixels.
    const double sx = windowW > 0 ? static_cast<double>(output_w_) / windowW : 1.0;
    const double sy = windowH > 0 ? static_cast<double>(output_h_) / windowH : 1.0;
    return OutputToVirtual(view_, (x + 0.5) * sx, (y + 0.5) * sy, virtualW, virtualH);
}

}  // namespace platform
