// The window backend on a real (virtual) display: CPU use while the game
// waits for a key and while it plays, the time to the first frame and the
// peak memory. Run it under an X server (see README.md).
// Usage: bench_window [SECONDS_PER_PHASE]
#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "bench_measure.h"
#include "platform/harness.h"
#include "torveld3/program.h"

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
    const double phase_s = argc > 1 ? std::atof(argv[1]) : 20.0;
    const auto dir = bench::EnterGameCopy("torveld_bench_window");
    std::filesystem::remove("TORVELD3.CFG");

    std::atomic<bool> done{false};
    std::thread player([&] {
        Sleep(1.0);
        const double question = CpuPerMinute(phase_s, Sleep);  // the diskette question
        PushText("N");
        Sleep(1.0);
        const double dialog = CpuPerMinute(phase_s, Sleep);  // the configuration dialog
        PushKey(SDLK_RETURN);
        Sleep(2.0);
        const double title = CpuPerMinute(phase_s, Sleep);  // the title screen
        PushText(" ");
        Sleep(1.0);
        const double playing = CpuPerMinute(phase_s, Play);
        const auto report = [](const char* what, double per_minute) {
            std::printf("CPU %-28s %.3f s per minute (%.2f %% of a core)\n", what, per_minute,
                        per_minute / 60.0 * 100.0);
        };
        report("at the diskette question:", question);
        report("at the configuration dialog:", dialog);
        report("at the title screen:", title);
        report("while playing:", playing);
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
