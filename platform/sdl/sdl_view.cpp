#include "platform/sdl/sdl_view.h"

#include <array>
#include <cstring>
#include <filesystem>

namespace platform {

namespace {

constexpr const char* kTitle = "Torveld III";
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
    auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (get_string == nullptr) return false;
    constexpr unsigned int kGlRenderer = 0x1F01;
    const auto* name = reinterpret_cast<const char*>(get_string(kGlRenderer));
    if (name == nullptr) return false;
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software"}) {
        if (std::strstr(name, soft) != nullptr) return true;
    }
    return false;
}

}  // namespace

SdlView::SdlView(int scale, bool fullscreen) : scale_(scale) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = SDL_GetError();
        return;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // Alt+Enter and the like are ours; the screen saver may run while idle.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    const ViewRect size = InitialWindowSize(scale);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h, flags);
    if (window_ == nullptr || !CreateRenderer()) {
        error_ = SDL_GetError();
        return;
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
    if (renderer_ == nullptr) {
        // The software renderer draws into the window's own framebuffer, not
        // into one that SDL would emulate through OpenGL.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer_ == nullptr) return false;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) renderer_name_ = info.name;
    return true;
}

SdlView::~SdlView() {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The view goes last of the backend's parts: SDL as a whole can go too.
    SDL_Quit();
}

void SdlView::Present(const Picture& picture) {
    if (renderer_ == nullptr || picture.width <= 0 || picture.height <= 0) return;
    if (texture_ == nullptr || texture_w_ != picture.width || texture_h_ != picture.height) {
        if (texture_ != nullptr) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                     picture.width, picture.height);
        if (texture_ == nullptr) return;
        texture_w_ = picture.width;
        texture_h_ = picture.height;
    }
    std::array<std::uint32_t, 256> colours{};
    for (std::size_t i = 0; i < picture.palette.size() && i < colours.size(); ++i) {
        const Rgb c = picture.palette[i];
        colours[i] = 0xFF000000u | std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
    }
    argb_.resize(picture.pixels.size());
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) argb_[i] = colours[picture.pixels[i]];
    SDL_UpdateTexture(texture_, nullptr, argb_.data(), picture.width * 4);

    int output_w = 0, output_h = 0;
    SDL_GetRendererOutputSize(renderer_, &output_w, &output_h);
    view_ = PlacePicture(output_w, output_h, picture.width, picture.height, scale_);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect dest{view_.x, view_.y, view_.w, view_.h};
    SDL_RenderCopy(renderer_, texture_, nullptr, &dest);
    SDL_RenderPresent(renderer_);
}

void SdlView::ToggleFullscreen() {
    if (window_ == nullptr) return;
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

double SdlView::FrameInterval_s() const {
    SDL_DisplayMode mode{};
    if (window_ != nullptr && SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0)
        return 1.0 / mode.refresh_rate;
    return 1.0 / kDefaultRefresh_hz;
}

VirtualPoint SdlView::WindowToVirtual(int x, int y, int virtual_w, int virtual_h) const {
    int window_w = 0, window_h = 0, output_w = 0, output_h = 0;
    SDL_GetWindowSize(window_, &window_w, &window_h);
    SDL_GetRendererOutputSize(renderer_, &output_w, &output_h);
    // High-DPI displays: events count points, the view counts pixels.
    const double sx = window_w > 0 ? static_cast<double>(output_w) / window_w : 1.0;
    const double sy = window_h > 0 ? static_cast<double>(output_h) / window_h : 1.0;
    return OutputToVirtual(view_, (x + 0.5) * sx, (y + 0.5) * sy, virtual_w, virtual_h);
}

}  // namespace platform
