#include "platform/pc/run_aside.h"

#include <filesystem>
#include <string>
#include <utility>

#include "platform/pc/runtime.h"

namespace platform {

namespace {

// What the program's run keeps besides its machine: its clock, where its
// text and lines last went and what it drew since its last poll.
struct RunPlace {
    std::filesystem::path current_dir;
    bool wrap_pending;
    int last_x, last_y;
    int idle_polls, polls_since_yield;
    std::uint64_t idle_points, elapsed_ticks;
    double audio_rendered_s, clock_read_at;
    std::uint64_t random_state;  // the toolkit seeds the generator anew
    int drawn_areas;
    decltype(Runtime::drawn) drawn;
};

RunPlace PlaceOf(const Runtime& rt) {
    return {rt.current_dir,       rt.wrap_pending, rt.last_x,        rt.last_y,           rt.idle_polls,
            rt.polls_since_yield, rt.idle_points,  rt.elapsed_ticks, rt.audio_rendered_s, rt.clock_read_at,
            RandomState(),        rt.drawn_areas,  rt.drawn};
}

void PutBack(Runtime& rt, const RunPlace& p) {
    rt.current_dir = p.current_dir;
    rt.wrap_pending = p.wrap_pending;
    rt.last_x = p.last_x;
    rt.last_y = p.last_y;
    rt.idle_polls = p.idle_polls;
    rt.polls_since_yield = p.polls_since_yield;
    rt.idle_points = p.idle_points;
    rt.elapsed_ticks = p.elapsed_ticks;
    rt.audio_rendered_s = p.audio_rendered_s;
    rt.clock_read_at = p.clock_read_at;
    SetRandomState(p.random_state);
    rt.drawn_areas = p.drawn_areas;
    rt.drawn = p.drawn;
    // The backend's clock went on meanwhile and was set back: it is read
    // afresh, on a virtual clock too.
    rt.clock_may_have_moved = true;
}

}  // namespace

void RunAside(const std::function<void()>& screen) {
    Runtime& rt = Rt();
    const Machine saved = rt.machine;
    const RunPlace place = PlaceOf(rt);
    if (rt.backend != nullptr) rt.backend->StandClock();
    // The screen starts as a program's would, where the pointer is; the
    // picture's count goes on, so the window presents every change.
    rt.machine = Machine{};
    ApplyMode(rt.machine, 0);
    rt.machine.mouse.present = saved.mouse.present;
    rt.machine.mouse.x = saved.mouse.x;
    rt.machine.mouse.y = saved.mouse.y;
    rt.machine.ticks = saved.ticks;
    rt.machine.undone.watching = saved.undone.watching;
    rt.machine.picture_version = saved.picture_version + 1;
    rt.button_pressed.clear();
    rt.drawn_areas = 0;
    const auto putBack = [&] {
        const std::uint64_t version = rt.machine.picture_version;
        rt.machine = saved;
        rt.machine.picture_version = version + 1;
        PutBack(rt, place);
        if (rt.backend != nullptr) rt.backend->ResumeClock();
    };
    try {
        screen();
    } catch (...) {
        putBack();
        throw;
    }
    putBack();
}

void NoteButtonPressed(std::string name) { Rt().button_pressed = std::move(name); }

std::string TakeButtonPressed() { return std::exchange(Rt().button_pressed, std::string()); }

}  // namespace platform
