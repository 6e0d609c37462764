// The real window on a virtual X display: it shows the program's picture
// (text and graphics), brings keys, text and the mouse in, saves a
// screenshot on PrintScreen, and closing it ends the program.
#include <SDL.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "platform/harness.h"
#include "platform/render.h"
#include "platform/runtime.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sys.h"
#include "platform/view_geometry.h"

namespace platform {
namespace {

constexpr int kScale = 2;

// Lets `ticks` clock ticks pass the way the program waits: polling.
void WaitTicks(int ticks) {
    float last = SysTimer();
    while (ticks > 0) {
        const float now = SysTimer();
        if (now != last) --ticks;
        last = now;
    }
}

// Polls for a key for at most `ticks` ticks.
std::string AwaitKey(int ticks) {
    float last = SysTimer();
    while (ticks > 0) {
        std::string key = SysInkey();
        if (!key.empty()) return key;
        const float now = SysTimer();
        if (now != last) --ticks;
        last = now;
    }
    return {};
}

SDL_Window* FindWindow() {
    for (Uint32 id = 1; id < 64; ++id) {
        SDL_Window* w = SDL_GetWindowFromID(id);
        if (w != nullptr) return w;
    }
    return nullptr;
}

// The colour the window shows at a pixel of the picture.
std::uint32_t Shown(SDL_Window* window, int picture_w, int picture_h, int x, int y) {
    SDL_Renderer* renderer = SDL_GetRenderer(window);
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(renderer, &out_w, &out_h);
    const ViewRect view = PlacePicture(out_w, out_h, picture_w, picture_h, kScale);
    const SDL_Rect at{view.x + static_cast<int>((x + 0.5) * view.w / picture_w),
                      view.y + static_cast<int>((y + 0.5) * view.h / picture_h), 1, 1};
    std::uint32_t argb = 0;
    EXPECT_EQ(SDL_RenderReadPixels(renderer, &at, SDL_PIXELFORMAT_ARGB8888, &argb, 4), 0) << SDL_GetError();
    return argb & 0xFFFFFF;
}

void PushKey(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
}

class WindowRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / "torveld_window_smoke";
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        old_dir_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
    }
    void TearDown() override {
        std::filesystem::current_path(old_dir_);
        std::filesystem::remove_all(dir_);
    }
    // Runs `program` in the window; the status it ended with.
    int Run(const std::function<void()>& program) {
        ResetMachine();
        Options options;
        options.scale = kScale;
        auto backend = MakeSdlBackend(options, Rt().machine);
        if (!backend) {
            ADD_FAILURE() << "no window";
            return -1;
        }
        BeginRun(*backend, "", "");
        int status = -1;
        try {
            program();
        } catch (const ProgramEnded& e) {
            status = e.status;
        }
        EndRun(true);
        return status;
    }
    std::filesystem::path dir_, old_dir_;
};

TEST_F(WindowRun, ShowsThePictureTakesInputAndEndsOnClose) {
    const int status = Run([] {
        SDL_Window* window = FindWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_STREQ(SDL_GetWindowTitle(window), "Torveld III");

        // Text: a blue cell with yellow writing, the rest black.
        SysColour(14, 1);
        SysLocate(1, 1);
        SysPrint(" ", false);
        WaitTicks(3);
        EXPECT_EQ(Shown(window, 720, 400, 4, 8), 0x0000AAu);
        EXPECT_EQ(Shown(window, 720, 400, 300, 200), 0x000000u);

        // Graphics: a red box in mode 13.
        SysSetMode(13);
        SysLine(100, 50, 219, 149, 4, LineKind::FilledBox);
        WaitTicks(3);
        EXPECT_EQ(Shown(window, 320, 200, 160, 100), 0xAA0000u);
        EXPECT_EQ(Shown(window, 320, 200, 20, 20), 0x000000u);

        // Keys and typed text.
        PushKey(SDLK_ESCAPE);
        EXPECT_EQ(AwaitKey(20), "\x1b");
        PushKey(SDLK_a, KMOD_LALT);
        SDL_Event text{};
        text.type = SDL_TEXTINPUT;
        std::strcpy(text.text.text, "a");  // swallowed: it belongs to Alt+A
        SDL_PushEvent(&text);
        EXPECT_EQ(AwaitKey(20), std::string(1, '\0') + static_cast<char>(30));
        std::strcpy(text.text.text, "\xc3\xa9");  // é
        SDL_PushEvent(&text);
        EXPECT_EQ(AwaitKey(20), "\x82");

        // The mouse at the middle of the window is the middle of the virtual screen.
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        SDL_WarpMouseInWindow(window, w / 2, h / 2);
        WaitTicks(3);
        EXPECT_NEAR(Rt().machine.mouse.x, 320, 4);
        EXPECT_NEAR(Rt().machine.mouse.y, 100, 2);

        // PrintScreen: an indexed PNG of the screen in the current directory.
        PushKey(SDLK_PRINTSCREEN);
        WaitTicks(2);
        png_image shot{};
        shot.version = PNG_IMAGE_VERSION;
        ASSERT_TRUE(png_image_begin_read_from_file(&shot, "SHOT0001.png")) << shot.message;
        EXPECT_EQ(shot.width, 320u);
        EXPECT_EQ(shot.height, 200u);
        EXPECT_NE(shot.format & PNG_FORMAT_FLAG_COLORMAP, 0u);
        png_image_free(&shot);

        // Closing the window ends the program as its quit key does.
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        WaitTicks(20);
        ADD_FAILURE() << "still running after the window was closed";
    });
    // Closing the window ends the run as "X" does; a stop names its message.
    EXPECT_EQ(status, 0) << platform::StopMessage();
}

}  // namespace
}  // namespace platform
