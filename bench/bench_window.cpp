// The window backend on a real (virtual) display: CPU use at each screen
// that waits for a key and while the game plays, the process's and the X
// server's (for the frames it is sent), the time from a key to the next
// frame, and the peak memory. Run it under an X server of its own (see
// README.md). Usage: bench_window [SECONDS_PER_PHASE]
#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "bench_measure.h"
#include "platform/harness.h"
#include "platform/identity.h"
#include "torveld3/identity.h"
#include "torveld3/program.h"

namespace {
std::atomic<double> lastPresent_s{0};
}  // namespace

// Every frame the program presents passes through one of these on its way
// to SDL (a renderer's present, or the window surface's update on the
// software path), so the benchmark sees when frames are shown without a
// hook in the program.
template <typename F>
F Real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    static const auto real = Real<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
    real(renderer);
    lastPresent_s = bench::WallSeconds();
}

extern "C" int SDL_UpdateWindowSurface(SDL_Window* window) {
    static const auto real = Real<int (*)(SDL_Window*)>("SDL_UpdateWindowSurface");
    const int result = real(window);
    lastPresent_s = bench::WallSeconds();
    return result;
}

extern "C" int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
    static const auto real = Real<int (*)(SDL_Window*, const SDL_Rect*, int)>("SDL_UpdateWindowSurfaceRects");
    const int result = real(window, rects, count);
    lastPresent_s = bench::WallSeconds();
    return result;
}

namespace {

void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

void PushText(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", text);
    SDL_PushEvent(&e);
}

void PushKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

// CPU use over a phase, in per cent of a core: the process's own and the X
// server's.
struct Cpu {
    double process = 0, x_server = 0;
};

Cpu CpuOver(double seconds, void (*during)(double)) {
    const double cpu0 = bench::ProcessCpuSeconds(), x0 = bench::XServerCpuSeconds(),
                 wall0 = bench::WallSeconds();
    during(seconds);
    const double wall = bench::WallSeconds() - wall0;
    return {(bench::ProcessCpuSeconds() - cpu0) / wall * 100.0,
            (bench::XServerCpuSeconds() - x0) / wall * 100.0};
}

// A key (and its text, if it types one) and the time until the next frame
// is presented, in milliseconds (nothing after a second).
double KeyToFrame(SDL_Keycode key, const char* text) {
    const double pushed = bench::WallSeconds();
    PushKey(key);
    if (text != nullptr) PushText(text);
    while (lastPresent_s < pushed) {
        if (bench::WallSeconds() - pushed > 1.0) return 1000.0;
        Sleep(0.0002);
    }
    return (lastPresent_s - pushed) * 1000.0;
}

// A player's pace: a move or turn about every half second.
void Play(double seconds) {
    const SDL_Keycode moves[] = {SDLK_UP, SDLK_DOWN, SDLK_UP, SDLK_RETURN, SDLK_DOWN, SDLK_RIGHT};
    for (int i = 0; i < static_cast<int>(seconds * 2); ++i) {
        PushKey(moves[i % 6]);
        Sleep(0.5);
    }
}

}  // namespace

int main(int argc, char** argv) {
    platform::SetIdentity(torveld3::GameIdentity());
    const double phase_s = argc > 1 ? std::atof(argv[1]) : 20.0;
    const auto dir = bench::EnterGameCopy("torveld_bench_window");
    std::filesystem::remove("TORVELD3.CFG");

    std::atomic<bool> done{false};
    std::thread player([&] {
        // The X server is found by a look through every process: once, here,
        // not inside the first phase's figure.
        (void)bench::XServerCpuSeconds();
        Sleep(1.0);
        const Cpu diskette = CpuOver(phase_s, Sleep);  // the diskette question
        PushText("N");
        Sleep(1.0);
        const Cpu dialog = CpuOver(phase_s, Sleep);  // the configuration dialog
        PushKey(SDLK_RETURN);
        Sleep(2.0);
        const Cpu title = CpuOver(phase_s, Sleep);  // the title screen
        PushText(" ");
        Sleep(1.0);
        // The title's prompts: L steps the starting level, a new frame.
        std::vector<double> titleLatency;
        for (int i = 0; i < 10; ++i) {
            titleLatency.push_back(KeyToFrame(SDLK_l, "l"));
            Sleep(1.5);
        }
        PushText(" ");
        Sleep(1.0);
        const Cpu playing = CpuOver(phase_s, Play);
        std::vector<double> latency;
        for (int i = 0; i < 20; ++i) {
            latency.push_back(KeyToFrame(i % 2 ? SDLK_UP : SDLK_DOWN, nullptr));
            Sleep(0.3);
        }
        PushText("p");
        Sleep(1.0);
        const Cpu paused = CpuOver(phase_s, Sleep);  // "GAME PAUSED" waits for a key
        PushText(" ");
        Sleep(0.5);
        const auto show = [](const char* what, const Cpu& c) {
            std::printf("CPU, %-30s %.3f %% of a core, X server %.3f %%, together %.3f %%\n", what, c.process,
                        c.x_server, c.process + c.x_server);
        };
        show("the diskette question:", diskette);
        show("the configuration dialog:", dialog);
        show("the title screen:", title);
        show("pause:", paused);
        show("playing (a key every 0.5 s):", playing);
        const auto showLatency = [](const char* what, std::vector<double> ms) {
            std::sort(ms.begin(), ms.end());
            std::printf("key to next frame, %s: median %.2f ms, worst %.2f ms (%zu keys)\n", what,
                        ms[ms.size() / 2], ms.back(), ms.size());
        };
        showLatency("while playing", latency);
        showLatency("at the title screen after a quiet second", titleLatency);
        std::fflush(stdout);
        done = true;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });

    platform::Options options;
    const int status = platform::Run(options, torveld3::ProgramMain);
    player.join();
    std::printf("exit %d, peak resident size %.1f MB\n", status, bench::PeakRssMegabytes());
    std::filesystem::current_path(dir.parent_path());
    std::filesystem::remove_all(dir);
    return done ? 0 : 1;
}
