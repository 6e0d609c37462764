// "The floor": the least a windowed program of this kind costs. It opens a
// window of the game's size with the software renderer, presents once a
// BIOS tick (18.2 Hz) and sleeps in between. Prints the wall time of its
// first frame (as the game does with TORVELD_BENCH_FIRST_FRAME) and, after
// SECONDS, its CPU use and peak memory. Usage: bench_floor [SECONDS]
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "bench_measure.h"

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 20.0;
    constexpr double kTick_s = 65536.0 / 1193182.0;
    // As the game does: without a session bus, none is started (the D-Bus
    // library would start dbus-launch, a process more at every launch).
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* window =
        SDL_CreateWindow("floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1067, 800, 0);
    // The game's choice without a GPU, unless SDL_RENDER_DRIVER asks for another.
    const bool asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    if (!asked) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, asked ? 0 : SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer) return 1;
    const double start = bench::WallSeconds();
    const double cpu0 = bench::ProcessCpuSeconds();
    bool first = true;
    for (int tick = 1;; ++tick) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) return 0;
        }
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        if (first) {
            first = false;
            const double epoch_s =
                std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
            std::fprintf(stderr, "first frame at %.6f\n", epoch_s);
        }
        const double now = bench::WallSeconds();
        if (now - start >= seconds) break;
        const double wait = start + tick * kTick_s - now;
        if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    }
    const double cpu = bench::ProcessCpuSeconds() - cpu0, wall = bench::WallSeconds() - start;
    std::printf("floor: CPU %.2f %% of a core, peak resident size %.1f MB\n", cpu / wall * 100.0,
                bench::PeakRssMegabytes());
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
