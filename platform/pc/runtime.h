// The state of one run of the emulated PC and the core's shared services:
// the machine, the backend, the idle accounting and the monotonic clock.
// Platform-internal: nothing outside platform/ includes this header.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/harness.h"
#include "platform/host/folders.h"
#include "platform/pc/backend.h"
#include "platform/pc/machine.h"

namespace platform {

class WavWriter;

// What the program read of the clock since its last idle tick, least first:
// nothing (it waits for input alone), the time of day in whole seconds
// (SysTime), or the ticks themselves (SysTimer).
enum class ClockRead : std::uint8_t { kNothing, kSeconds, kTicks };

struct Runtime {
    Machine machine;
    Backend* backend = nullptr;
    std::string command_tail;
    Folders folders;                    // the two layers of drive C: (platform/pc/drive.h)
    std::filesystem::path current_dir;  // the DOS current directory
    std::unique_ptr<WavWriter> wav;
    bool stopping = false;       // a stop or failure waits for its key
    std::string stop_message;    // what the stop or failure showed, for tests
    bool wrap_pending = false;   // text reached the last column
    int last_x = 0, last_y = 0;  // the last point a line drew

    // Idle accounting (see NotePoll).
    int idle_polls = 0;
    int polls_since_yield = 0;
    std::uint64_t idle_points = 0;  // times the program idled to the next tick
    // Small areas of the picture drawn since the last poll, as they were
    // before (see NoteDrawing): how many, or kDrawnUntracked when more was
    // drawn than they keep.
    struct DrawnArea {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        std::array<std::uint8_t, 32 * 32> before{};
    };
    static constexpr int kDrawnUntracked = -1;
    int drawn_areas = 0;
    std::array<DrawnArea, 4> drawn{};

    // Monotonic time in ticks since the run began, across midnight.
    std::uint64_t elapsed_ticks = 0;
    double audio_rendered_s = 0;  // how far --wav has written
    // The host time UpdateClock read last (-1: none yet); the same time
    // again changes nothing, and the program polls many times a tick.
    double clock_read_at = -1;
    // A backend on a virtual clock moves it only while the program idles:
    // until the next idle point there is nothing new to read.
    bool real_time = false;
    bool clock_may_have_moved = true;
    // For a host that sleeps through quiet ticks (tick_pacer.h): what the
    // program's work since its last idle tick could have seen change.
    ClockRead clock_read = ClockRead::kNothing;

    // The sound of a test's run (RunHeadless only: a long game in a window
    // would pile it up).
    bool log_sound = false;
    std::vector<SoundRequest> sound_requests;
    std::vector<HeardTone> heard_tones;

    // The gamepad button last pressed, by its settings name, for the
    // settings screen to bind (run_aside.h); "" once taken.
    std::string button_pressed;
};

// The run's state (runtime.cpp). The program reaches it on every poll, so
// the accessors are inline.
extern Runtime currentRun;
inline Runtime& Rt() { return currentRun; }
inline Machine& M() { return currentRun.machine; }

// A fresh machine and core state (text mode, empty keyboard, files closed),
// before the backend of the next run is made.
void ResetMachine();
// Starts the run on `backend`, in the writable folder of `folders`.
void BeginRun(Backend& backend, const Folders& folders, std::string commandTail, const std::string& wavFile);
// Ends the run: open output files are committed (normal end) or dropped.
// False when the sound file (--wav) could not be written whole.
bool EndRun(bool commitFiles);

// Idle policy. A poll that finds nothing (SysInkey with no key, SysTimer, a
// mouse query, a SysLocate that changes nothing) counts as idle; any other
// operation resets the count, but for images put since the last poll that
// left the picture as it was then (watched once the program has polled for
// a while without an idle tick, see NoteDrawing). After kIdlePolls idle
// polls in a row the program is waiting for time or input, so the platform
// idles until the next tick. A program that works between its polls still
// yields after kPollsPerYield polls, so that the window gets presented and
// input keeps arriving. In virtual time both points advance the clock by
// exactly one tick, which keeps headless runs tick-quantised and
// reproducible.
inline constexpr int kIdlePolls = 16;
inline constexpr int kPollsPerYield = 256;

// Something other than polling happened.
inline void NoteWork() { currentRun.idle_polls = 0; }
// Images put are watched for drawing that undoes itself once this many
// polls have passed without an idle tick.
inline constexpr int kPollsBeforeWatchingDrawing = 32;
// Keeps what an image put by a program so watched draws over.
void WatchDrawing(int x0, int y0, int x1, int y1);
// An image is about to be drawn over x0 <= x < x1, y0 <= y < y1 of the
// graphics picture. Drawing that leaves the picture as it was at the last
// poll (a cursor drawn and wiped again between two polls) is no work: the
// program waits all the same. Most drawing is work: only a program that has
// drawn between its polls for a while without waiting is watched.
inline void NoteDrawing(int x0, int y0, int x1, int y1) {
    if (currentRun.polls_since_yield < kPollsBeforeWatchingDrawing) {
        currentRun.idle_polls = 0;
        return;
    }
    WatchDrawing(x0, y0, x1, y1);
}
// A poll that found nothing new (no key, the clock, a mouse query, the
// cursor put where it already was). A run of such polls means the program
// waits: the platform then idles until the next tick.
inline void NotePoll();
// Idles until the next clock tick (presenting, sleeping, or in headless runs
// advancing the virtual clock and running the script).
void IdleOneTick();
// Idles until `until_s` (seconds since the run began, as ElapsedSeconds):
// tick by tick up to the tick it falls in, then, in a window, to the moment
// itself. The virtual clock moves in whole ticks only: there the program
// goes on at once, early in that tick, as a fast PC would.
void IdleUntil(double until_s);

// Whether the images put since the last poll changed the picture; the next
// poll starts afresh.
bool DrawingChangedPicture();
// The program polls many times a tick: inline, the rare cases out of line.
inline void NotePoll() {
    Runtime& rt = currentRun;
    if (rt.drawn_areas != 0 && DrawingChangedPicture()) rt.idle_polls = 0;
    ++rt.idle_polls;
    ++rt.polls_since_yield;
    if (rt.idle_polls >= kIdlePolls || rt.polls_since_yield >= kPollsPerYield) IdleOneTick();
}

// Reads the backend clock into machine.ticks and elapsed_ticks.
void ReadBackendClock();
// The same, when the clock may have moved since it was last read: on a
// virtual clock only after an idle point, though the program asks many
// times a tick.
inline void UpdateClock() {
    const Runtime& rt = currentRun;
    if (rt.backend && (rt.real_time || rt.clock_may_have_moved)) ReadBackendClock();
}
// The random generator's state (clock.cpp), for a screen run aside.
std::uint64_t RandomState();
void SetRandomState(std::uint64_t state);
// The BIOS tick of a time of day in seconds.
std::uint32_t TickOfDay(double seconds);
// Seconds since the run began, in whole ticks.
double ElapsedSeconds();
// The ticks from `ticks` to the first at which the time of day in whole
// seconds (SysTime's) reads otherwise.
int TicksToNextSecond(std::uint32_t ticks);

// Pieces of the core that a new or ending run resets.
void ApplyMode(Machine& machine, int mode);  // screen.cpp: mode, palette, clear
void CloseAllFiles(bool commit);             // files.cpp
void ResetMusicState();                      // sound.cpp

}  // namespace platform
