// The window backend on a real (virtual) display: CPU use at each screen
// that waits for a key and while the game plays, the time from a key to the
// next frame, and the peak memory. Run it under an X server (see README.md).
// Usage: bench_window [SECONDS_PER_PHASE]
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

double CpuPerMinute(double seconds, void (*during)(double)) {
    const double cpu0 = bench::ProcessCpuSeconds(), wall0 = bench::WallSeconds();
    during(seconds);
    const double cpu = bench::ProcessCpuSeconds() - cpu0, wall = bench::WallSeconds() - wall0;
    return cpu / wall * 60.0;
}

// A key and the time until the next frame is presented, in milliseconds
// (nothing after a second).
double KeyToFrame(SDL_Keycode key) {
    const double pushed = bench::WallSeconds();
    PushKey(key);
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
        Sleep(1.0);
        const double diskette = CpuPerMinute(phase_s, Sleep);  // the diskette question
        PushText("N");
        Sleep(1.0);
        const double dialog = CpuPerMinute(phase_s, Sleep);  // the configuration dialog
        PushKey(SDLK_RETURN);
        Sleep(2.0);
        const double title = CpuPerMinute(phase_s, Sleep);  // the title screen
        PushText(" ");
        Sleep(1.0);
        const double playing = CpuPerMinute(phase_s, Play);
        std::vector<double> latency;
        for (int i = 0; i < 20; ++i) {
            latency.push_back(KeyToFrame(i % 2 ? SDLK_UP : SDLK_DOWN));
            Sleep(0.3);
        }
        std::sort(latency.begin(), latency.end());
        const auto show = [](const char* what, double perMinute) {
            std::printf("CPU, %-28s %.3f s per minute (%.2f %% of a core)\n", what, perMinute,
                        perMinute / 60.0 * 100.0);
        };
        show("the diskette question:", diskette);
        show("the configuration dialog:", dialog);
        show("the title screen:", title);
        show("playing (a key every 0.5 s):", playing);
        std::printf("key to next frame: median %.2f ms, worst %.2f ms (20 keys while playing)\n", latency[10],
                    latency.back());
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
