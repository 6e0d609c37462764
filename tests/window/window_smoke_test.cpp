// The real window on a virtual X display: it shows the program's picture
// (text and graphics), brings keys, text and the mouse in, saves a
// screenshot on PrintScreen and F12, keeps the 4:3 picture centred when
// resized, and closing it ends the program.
#include <SDL.h>
#include <gtest/gtest.h>
#include <png.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include <unistd.h>

#include "platform/harness.h"
#include "platform/pc/render.h"
#include "platform/pc/runtime.h"
#include "platform/present/view_geometry.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sys.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/identity.h"
#include "tests/support/wav_reader.h"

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

// The colour of a pixel of the window's output.
std::uint32_t OutputPixel(SDL_Window* window, int x, int y) {
    std::uint32_t argb = 0;
    if (SDL_Renderer* renderer = SDL_GetRenderer(window)) {
        const SDL_Rect at{x, y, 1, 1};
        EXPECT_EQ(SDL_RenderReadPixels(renderer, &at, SDL_PIXELFORMAT_ARGB8888, &argb, 4), 0)
            << SDL_GetError();
    } else if (SDL_Surface* surface = SDL_GetWindowSurface(window)) {
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        std::uint8_t r = 0, g = 0, b = 0;
        SDL_GetRGB(reinterpret_cast<const std::uint32_t*>(row)[x], surface->format, &r, &g, &b);
        argb = std::uint32_t{r} << 16 | std::uint32_t{g} << 8 | b;
    } else {
        ADD_FAILURE() << "the window has neither renderer nor framebuffer";
    }
    return argb & 0xFFFFFF;
}

void OutputSize(SDL_Window* window, int& w, int& h) {
    w = h = 0;
    if (SDL_Renderer* renderer = SDL_GetRenderer(window)) SDL_GetRendererOutputSize(renderer, &w, &h);
    else if (SDL_Surface* surface = SDL_GetWindowSurface(window)) w = surface->w, h = surface->h;
}

// The colour the window shows at the middle of a pixel of the picture.
std::uint32_t Shown(SDL_Window* window, int pictureW, int pictureH, int x, int y) {
    int outW = 0, outH = 0;
    OutputSize(window, outW, outH);
    const ViewRect view = PlacePicture(outW, outH);
    return OutputPixel(window, view.x + static_cast<int>((x + 0.5) * view.w / pictureW),
                       view.y + static_cast<int>((y + 0.5) * view.h / pictureH));
}

void PushKey(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
}

[[maybe_unused]] testing::Environment* const kAsTheGame = testsupport::RunAs(testsupport::kGameIdentity);

class WindowRun : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per process: other builds on the machine run this test too.
        dir_ =
            std::filesystem::temp_directory_path() / ("torveld_window_smoke." + std::to_string(::getpid()));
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
    static Options Scaled() {
        Options options;
        options.settings.scale = kScale;
        return options;
    }
    int Run(const std::function<void()>& program, Options options = Scaled(),
            const std::string& wavFile = "") {
        ResetMachine();
        auto backend = MakeSdlBackend(options, Rt().machine);
        if (!backend) {
            ADD_FAILURE() << "no window";
            return -1;
        }
        BeginRun(*backend, Folders{dir_, dir_}, "", wavFile);
        int status = -1;
        try {
            program();
        } catch (const ProgramEnded& e) {
            status = e.status;
        }
        EndRun(true);
        backend.reset();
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
        SysLine(100, 50, 219, 149, 4, LineKind::kFilledBox);
        WaitTicks(3);
        EXPECT_EQ(Shown(window, 320, 200, 160, 100), 0xAA0000u);
        EXPECT_EQ(Shown(window, 320, 200, 20, 20), 0x000000u);
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        EXPECT_EQ(w, 640);  // --scale 2: twice 320 x 240
        EXPECT_EQ(h, 480);

        // Resized: the 4:3 picture fills the height, centred between bars.
        SDL_SetWindowSize(window, 1000, 480);
        WaitTicks(3);
        int outW = 0, outH = 0;
        OutputSize(window, outW, outH);
        EXPECT_EQ(outW, 1000);
        EXPECT_EQ(Shown(window, 320, 200, 160, 100), 0xAA0000u);
        EXPECT_EQ(Shown(window, 320, 200, 219, 149), 0xAA0000u);
        EXPECT_EQ(OutputPixel(window, 10, outH / 2), 0x000000u);
        EXPECT_EQ(OutputPixel(window, (outW - 640) / 2 + 640 * 100 / 320, 480 * 50 / 200 + 1), 0xAA0000u);

        // Alt+Enter twice: fullscreen and back to the window's size.
        SDL_SetWindowSize(window, 640, 480);
        WaitTicks(2);
        PushKey(SDLK_RETURN, KMOD_LALT);
        WaitTicks(3);
        PushKey(SDLK_RETURN, KMOD_LALT);
        WaitTicks(3);
        SDL_GetWindowSize(window, &w, &h);
        EXPECT_EQ(w, 640);
        EXPECT_EQ(h, 480);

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
        // F12 too, into the next name.
        PushKey(SDLK_F12);
        WaitTicks(2);
        EXPECT_TRUE(std::filesystem::exists("SHOT0002.png"));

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

// In the window a foreground sound holds the program until the moment it
// has ended, not until the next tick, and the next sound follows it without
// a gap.
TEST_F(WindowRun, ForegroundSoundsReturnWhenTheyEndAndFollowWithoutAGap) {
    const std::string wav = (dir_ / "out.wav").string();
    double held_s = 0;
    const int status = Run(
        [&] {
            WaitTicks(2);
            const auto start = std::chrono::steady_clock::now();
            SysPlay("L8 C");  // tempo 120: 0.25 s
            held_s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            SysPlay("L8 D");
            SysEnd(0);
        },
        Scaled(), wav);
    EXPECT_EQ(status, 0);
    EXPECT_GE(held_s, 0.2499);
    int rate = 0;
    const auto samples = torveld_test::WavSamples(wav, rate);
    const auto tones = torveld_test::HeardTones(samples, rate);
    ASSERT_EQ(tones.size(), 2u);
    EXPECT_NEAR(tones[1].start_s - tones[0].start_s, 0.25, 0.001);
}

// The window's own keys, the player's bindings and a gamepad button reach
// the program as they should; the player's changes are saved; a lost focus
// stops the program's clock.
TEST_F(WindowRun, WindowKeysBindingsGamepadAndFocus) {
    Options options;  // fits the window: its size comes from the settings
    options.settings.window_width = 640;
    options.settings.window_height = 480;
    options.settings.window_x = 30;
    options.settings.window_y = 40;
    options.settings.keys = {{"W", "Up"}};
    options.settings_file = (dir_ / "config" / "torveld3.ini").string();
    ASSERT_TRUE(SaveSettings(options.settings_file, options.settings));
    const int status = Run(
        [] {
            // The window where the settings put it; moved and resized by
            // the player, it is saved so.
            SDL_Window* window = FindWindow();
            ASSERT_NE(window, nullptr);
            int x = 0, y = 0, w = 0, h = 0;
            SDL_GetWindowSize(window, &w, &h);
            SDL_GetWindowPosition(window, &x, &y);
            EXPECT_EQ(w, 640);
            EXPECT_EQ(h, 480);
            EXPECT_EQ(x, 30);
            EXPECT_EQ(y, 40);
            WaitTicks(2);
            SDL_SetWindowSize(window, 800, 600);
            SDL_SetWindowPosition(window, 50, 60);
            WaitTicks(3);

            // Ctrl+Minus and Ctrl+0 (and the text a desktop may send with
            // them) are the window's: the game gets the Esc after them.
            SDL_Event text{};
            text.type = SDL_TEXTINPUT;
            PushKey(SDLK_MINUS, KMOD_LCTRL);
            std::strcpy(text.text.text, "-");
            SDL_PushEvent(&text);
            PushKey(SDLK_0, KMOD_LCTRL);
            std::strcpy(text.text.text, "0");
            SDL_PushEvent(&text);
            PushKey(SDLK_ESCAPE);
            EXPECT_EQ(AwaitKey(20), "\x1b");

            PushKey(SDLK_w);  // bound to Up; its letter is not typed
            std::strcpy(text.text.text, "w");
            SDL_PushEvent(&text);
            EXPECT_EQ(AwaitKey(20), std::string(1, '\0') + static_cast<char>(72));
            EXPECT_EQ(AwaitKey(5), "");

            SDL_Event button{};
            button.type = SDL_CONTROLLERBUTTONDOWN;
            button.cbutton.button = SDL_CONTROLLER_BUTTON_B;
            SDL_PushEvent(&button);  // on a text screen: cancels
            EXPECT_EQ(AwaitKey(20), "\x1b");

            // Focus lost for 0.6 s: the clock stands meanwhile, so two ticks
            // take that long, not 0.11 s.
            SDL_Event focus{};
            focus.type = SDL_WINDOWEVENT;
            focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
            WaitTicks(1);
            const auto before = Rt().elapsed_ticks;
            const auto start = std::chrono::steady_clock::now();
            SDL_PushEvent(&focus);
            std::thread back([] {
                std::this_thread::sleep_for(std::chrono::milliseconds(600));
                SDL_Event gained{};
                gained.type = SDL_WINDOWEVENT;
                gained.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
                SDL_PushEvent(&gained);
            });
            WaitTicks(2);
            const double waited_s =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            back.join();
            EXPECT_GE(waited_s, 0.55);
            EXPECT_LE(Rt().elapsed_ticks - before, 3u);
            SysEnd(0);
        },
        options);
    EXPECT_EQ(status, 0);
    const Settings saved = LoadSettings(options.settings_file);
    EXPECT_EQ(saved.volume, 90);
    EXPECT_TRUE(saved.muted);
    EXPECT_EQ(saved.keys, options.settings.keys);
    EXPECT_EQ(saved.window_width, 800);
    EXPECT_EQ(saved.window_height, 600);
    EXPECT_EQ(saved.window_x, 50);
    EXPECT_EQ(saved.window_y, 60);

    // A run where the player changes nothing writes no file.
    std::filesystem::remove(options.settings_file);
    EXPECT_EQ(Run(
                  [] {
                      WaitTicks(3);
                      SysEnd(0);
                  },
                  options),
              0);
    EXPECT_FALSE(std::filesystem::exists(options.settings_file));
}

// A recording the disk cannot take whole fails the run: a message when it
// stops, and status 2 at the end, though the game itself ended well.
TEST_F(WindowRun, ARecordingCutShortEndsTheRunWithStatus2) {
    const struct {
        const char* what;
        std::string file;
        rlim_t size_limit;  // bytes a file may grow to, or RLIM_INFINITY
        int status;
    } cases[] = {
        {"a file it can write", (dir_ / "whole.script").string(), RLIM_INFINITY, 0},
        {"a full device", "/dev/full", RLIM_INFINITY, 2},
        {"a disk that fills during the game", (dir_ / "cut.script").string(), 200, 2},
    };
    for (const auto& c : cases) {
        Options options = Scaled();
        options.record_file = c.file;
        options.home_dir = dir_.string();
        testing::internal::CaptureStderr();
        int status = -1;
        {
            // The disk fills once the window is open: opening the display
            // may write files of its own.
            std::optional<torveld_test::FileSizeLimit> limit;
            status = platform::Run(options, [&limit, &c] {
                if (c.size_limit != RLIM_INFINITY) limit.emplace(c.size_limit);
                for (int n = 0; n < 40; ++n) {
                    PushKey(SDLK_ESCAPE);
                    EXPECT_EQ(AwaitKey(20), "\x1b");
                }
                limit.reset();  // the disk has room again, for the messages
                SysEnd(0);
            });
        }
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, c.status) << c.what << ": " << said;
        if (c.status == 0) {
            EXPECT_EQ(said, "") << c.what;
            std::ifstream in(c.file);
            std::string line;
            int keys = 0;
            while (std::getline(in, line)) keys += line == "key Esc";
            EXPECT_EQ(keys, 40) << c.what;
            continue;
        }
        EXPECT_NE(said.find("cannot write " + c.file + ": "), std::string::npos) << c.what << ": " << said;
        EXPECT_NE(said.find("the recording stops here"), std::string::npos) << c.what << ": " << said;
        EXPECT_NE(said.find("the recording is incomplete"), std::string::npos) << c.what << ": " << said;
    }
}

// A hang-up, SIGQUIT, SIGINT and SIGTERM end the program as closing the
// window does: the volume the player changed is saved.
TEST_F(WindowRun, EndingSignalsSaveTheSettings) {
    for (const int signal : {SIGHUP, SIGQUIT, SIGINT, SIGTERM}) {
        Options options = Scaled();
        options.settings_file = (dir_ / "config" / "torveld3.ini").string();
        std::filesystem::remove(options.settings_file);
        const int status = Run(
            [signal] {
                WaitTicks(2);
                PushKey(SDLK_MINUS, KMOD_LCTRL);
                WaitTicks(2);
                ::raise(signal);
                WaitTicks(20);
                SysEnd(3);  // the signal did not end the run
            },
            options);
        EXPECT_EQ(status, 0) << strsignal(signal);
        EXPECT_EQ(LoadSettings(options.settings_file).volume, 90) << strsignal(signal);
    }
}

}  // namespace
}  // namespace platform
