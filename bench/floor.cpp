// "The floor": the least a windowed program of this kind costs. It opens a
// window of the game's size and presents through the path the game takes
// without a GPU, the window's framebuffer surface, sleeping in between:
// once a BIOS tick (18.2 Hz) the whole surface, or with `blink` only a text
// cell's rectangle every other tick, as a text cursor turns on and off.
// Prints the wall time of its first frame (as the game does with
// TORVELD_BENCH_FIRST_FRAME) and, after SECONDS, its CPU use, the X
// server's, and its peak memory. Usage: bench_floor [SECONDS [blink]]
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench_measure.h"

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 20.0;
    const bool blink = argc > 2 && std::strcmp(argv[2], "blink") == 0;
    constexpr double kTick_s = 65536.0 / 1193182.0;
    // As the game does: without a session bus, none is started (the D-Bus
    // library would start dbus-launch, a process more at every launch).
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* window =
        SDL_CreateWindow("floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1067, 800, 0);
    // The game's path without a GPU: the window's own surface, no renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface) return 1;
    // The X server is found by a look through every process: before the
    // figures start.
    (void)bench::XServerCpuSeconds();
    const double start = bench::WallSeconds();
    const double cpu0 = bench::ProcessCpuSeconds(), x0 = bench::XServerCpuSeconds();
    // A cell of the 80 x 25 text screen at the window's size.
    SDL_Rect cell{surface->w / 2, surface->h / 2, surface->w / 80 + 1, surface->h / 25 + 1};
    bool first = true;
    for (int tick = 1;; tick += first || !blink ? 1 : 2) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) return 0;
        }
        if (first || !blink) {
            SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
            SDL_UpdateWindowSurface(window);
        } else {
            const Uint8 grey = (tick / 2) % 2 == 0 ? 0xAA : 0;
            SDL_FillRect(surface, &cell, SDL_MapRGB(surface->format, grey, grey, grey));
            SDL_UpdateWindowSurfaceRects(window, &cell, 1);
        }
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
    const double wall = bench::WallSeconds() - start;
    const double cpu = (bench::ProcessCpuSeconds() - cpu0) / wall * 100.0;
    const double x = (bench::XServerCpuSeconds() - x0) / wall * 100.0;
    std::printf(
        "floor (%s through the window surface): CPU %.3f %% of a core, X server %.3f %%, together "
        "%.3f %%, peak resident size %.1f MB\n",
        blink ? "a text cell every other tick" : "a whole frame each tick", cpu, x, cpu + x,
        bench::PeakRssMegabytes());
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
