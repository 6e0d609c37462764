/*
 * Starts and ends the one run held in currentRun, keeps its clock and idles the program until time
 * moves on. ReadBackendClock turns the backend's time of day into machine.ticks and a running
 * elapsed count, which the speaker and the sound file follow. IdleOneTick and IdleUntil hand
 * control to the backend, then read the clock again. WatchDrawing saves pixels before they are
 * drawn over, and DrawingChangedPicture compares them at the next poll.
 */
#include "platform/pc/runtime.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/host/wav_writer.h"
#include "platform/pc/speaker.h"
#include "platform/sys.h"

namespace platform {

Runtime currentRun;

namespace {
constexpr int kWavSampleRate = 44100;
constexpr double kTonesKept_s = 2.0;
// A wait for a moment within the tick ends this close to it.
constexpr double kCloseEnough_s = 1e-6;

void RenderWav() {
    Runtime& rt = currentRun;
    if (!rt.wav) return;
    const double now = ElapsedSeconds();
    const auto rate = rt.wav->SampleRate();
    // Sample positions are rounded from seconds since the run began: 0.5 s at 44100 is sample
    // 22050. Storing last / rate below makes the next call start on exactly that sample, so
    // rounding leaves no gap or overlap.
    const auto first = static_cast<long long>(std::llround(rt.audio_rendered_s * rate));
    const auto last = static_cast<long long>(std::llround(now * rate));
    if (last <= first) return;
    std::vector<float> samples(static_cast<std::size_t>(last - first));
    TheSpeaker().Render(samples, rate, static_cast<double>(first) / rate);
    rt.wav->Write(samples);
    rt.audio_rendered_s = static_cast<double>(last) / rate;
}
}  // namespace

// The BIOS day ends a fraction of a second before midnight; the last tick
// holds until the host clock wraps.
std::uint32_t TickOfDay(double seconds) {
    // The small addition keeps a time computed as n / kTicksPerSecond, as IdleOneTick asks for,
    // from falling just short of n and giving tick n - 1.
    const double t = std::floor(seconds * kTicksPerSecond + 1e-6);
    return static_cast<std::uint32_t>(std::clamp<double>(t, 0, kTicksPerDay - 1));
}

void ResetMachine() {
    CloseAllFiles(false);
    Runtime& rt = currentRun;
    rt.backend = nullptr;
    rt.machine = Machine{};
    rt.stop_message.clear();
    rt.clock_read_at = -1;
    rt.log_sound = false;
    rt.sound_requests.clear();
    rt.heard_tones.clear();
    ApplyMode(rt.machine, kTextScreen);
}

// Leaves the machine's screen and keys alone: ResetMachine clears those beforehand.
void BeginRun(Backend& backend, const Folders& folders, std::string commandTail, const std::string& wavFile) {
    Runtime& rt = currentRun;
    rt.backend = &backend;
    rt.command_tail = std::move(commandTail);
    std::error_code ec;
    // Canonical, as a CD makes the current directory, so that it is found
    // inside the writable folder.
    rt.folders.writable = std::filesystem::weakly_canonical(folders.writable, ec);
    if (ec) rt.folders.writable = folders.writable;
    rt.folders.data = std::filesystem::weakly_canonical(folders.data, ec);
    if (ec) rt.folders.data = folders.data;
    rt.current_dir = rt.folders.writable;
    rt.wav.reset();
    if (!wavFile.empty()) rt.wav = std::make_unique<WavWriter>(wavFile, kWavSampleRate);
    rt.stopping = false;
    rt.stop_message.clear();
    rt.wrap_pending = false;
    rt.last_x = rt.last_y = 0;
    rt.idle_polls = 0;
    rt.polls_since_yield = 0;
    rt.idle_points = 0;
    rt.drawn_areas = 0;
    rt.elapsed_ticks = 0;
    rt.audio_rendered_s = 0;
    rt.clock_read_at = -1;
    rt.real_time = backend.RealTime();
    rt.clock_may_have_moved = true;
    rt.clock_read = ClockRead::kNothing;
    TheSpeaker().Clear();
    ResetMusicState();
    SysRandomize(0);
    // The first clock reading counts its ticks from here, so elapsed_ticks starts at the run's
    // beginning and not at midnight.
    rt.machine.ticks = TickOfDay(backend.Now());
}

bool EndRun(bool commitFiles) {
    Runtime& rt = currentRun;
    CloseAllFiles(commitFiles);
    // The sound up to the last clock reading must be written before the file closes. Without a
    // sound file the result is true.
    RenderWav();
    bool soundKept = true;
    if (rt.wav) {
        rt.wav->Close();
        soundKept = rt.wav->Written();
    }
    rt.wav.reset();
    rt.backend = nullptr;
    return soundKept;
}

void ReadBackendClock() {
    Runtime& rt = currentRun;
    if (!rt.backend) return;
    rt.clock_may_have_moved = false;
    const double now = rt.backend->Now();
    if (now == rt.clock_read_at) return;
    rt.clock_read_at = now;
    const std::uint32_t ticks = TickOfDay(now);
    if (ticks != rt.machine.ticks) {
        // The modulo carries the count across midnight: from the day's last tick to tick 0 is 1. A
        // clock set back 10 ticks gives kTicksPerDay - 10, over half a day, and is not counted.
        const std::uint32_t delta = (ticks + kTicksPerDay - rt.machine.ticks) % kTicksPerDay;
        // A host clock set backwards does not run the music backwards.
        if (delta < kTicksPerDay / 2) rt.elapsed_ticks += delta;
        rt.machine.ticks = ticks;
    }
    // In a window a sound starts when the program asks for it, not at the
    // start of the tick it asks in: the speaker's clock runs between ticks.
    double withinTick = 0;
    if (rt.backend->RealTime()) {
        const double nowTicks = now * kTicksPerSecond;
        withinTick = std::clamp(nowTicks - std::floor(nowTicks), 0.0, 1.0);
    }
    TheSpeaker().SetClock(ElapsedSeconds() + withinTick / kTicksPerSecond);
    // Rendered before pruning, so that old tones reach the sound file before they are dropped.
    RenderWav();
    TheSpeaker().Prune(ElapsedSeconds() - kTonesKept_s);
}

double ElapsedSeconds() { return static_cast<double>(currentRun.elapsed_ticks) / kTicksPerSecond; }

void IdleOneTick() {
    Runtime& rt = currentRun;
    rt.idle_polls = 0;
    rt.polls_since_yield = 0;
    ++rt.idle_points;
    rt.drawn_areas = 0;
    if (!rt.backend) return;
    UpdateClock();
    const std::uint32_t next = rt.machine.ticks + 1;
    // The day's last tick lasts until midnight itself, since TickOfDay holds it there.
    const double until = next >= kTicksPerDay ? 86400.0 : next / kTicksPerSecond;
    rt.backend->Idle(rt.machine, until);
    // Reset only after Idle, so that during the wait it still tells what the program read.
    rt.clock_read = ClockRead::kNothing;
    rt.clock_may_have_moved = true;
    UpdateClock();
}

// The clock is read anew on each pass. With 10 ticks elapsed and a moment within tick 12, two
// whole ticks are idled, then the rest in real time only.
void IdleUntil(double until_s) {
    Runtime& rt = currentRun;
    while (rt.backend) {
        UpdateClock();
        const double nextTick_s = static_cast<double>(rt.elapsed_ticks + 1) / kTicksPerSecond;
        if (until_s >= nextTick_s) {
            IdleOneTick();
            continue;
        }
        // Within the tick: the speaker's clock runs with the host's there.
        const double ahead_s = until_s - TheSpeaker().Clock();
        if (!rt.backend->RealTime() || ahead_s <= kCloseEnough_s) return;
        rt.idle_polls = 0;
        rt.polls_since_yield = 0;
        // Idle takes a time of day, so a moment past midnight wraps: 86400.01 becomes 0.01.
        rt.backend->Idle(rt.machine, std::fmod(rt.clock_read_at + ahead_s, 86400.0));
    }
}

namespace {

bool Inside(const Runtime::DrawnArea& a, int x0, int y0, int x1, int y1) {
    return x0 >= a.x0 && y0 >= a.y0 && x1 <= a.x1 && y1 <= a.y1;
}

// The right and bottom edges are exclusive: areas spanning 0 to 8 and 8 to 16 touch but do not
// overlap.
bool Overlap(const Runtime::DrawnArea& a, int x0, int y0, int x1, int y1) {
    return x0 < a.x1 && a.x0 < x1 && y0 < a.y1 && a.y0 < y1;
}

// Whether a drawn area shows other pixels than before it was drawn.
bool Changed(const Machine& m, const Runtime::DrawnArea& a) {
    const int w = a.x1 - a.x0;
    // A picture now smaller than the area has no pixels to compare there, so it counts as changed.
    if (a.x1 > m.width || a.y1 > m.height) return true;
    for (int y = a.y0; y < a.y1; ++y) {
        const std::uint8_t* now = m.pixels.data() + static_cast<std::size_t>(y * m.width + a.x0);
        if (std::memcmp(now, a.before.data() + static_cast<std::size_t>((y - a.y0) * w),
                        static_cast<std::size_t>(w)))
            return true;
    }
    return false;
}

}  // namespace

// Must run before the pixels are drawn. An area inside a saved one needs no copy, as the older
// pixels are already kept. One that overlaps partly ends the tracking: its copy would hold pixels
// already drawn over since the last poll.
void WatchDrawing(int x0, int y0, int x1, int y1) {
    Runtime& rt = currentRun;
    if (rt.drawn_areas == Runtime::kDrawnUntracked) return;
    const Machine& m = rt.machine;
    for (int i = 0; i < rt.drawn_areas; ++i) {
        if (Inside(rt.drawn[static_cast<std::size_t>(i)], x0, y0, x1, y1)) return;
        if (Overlap(rt.drawn[static_cast<std::size_t>(i)], x0, y0, x1, y1)) {
            rt.drawn_areas = Runtime::kDrawnUntracked;
            return;
        }
    }
    const int w = x1 - x0;
    // The limit is on the pixel count, not the sides: 32 x 32 and 64 x 16 both fill the 1024
    // bytes.
    if (rt.drawn_areas == static_cast<int>(rt.drawn.size()) || w <= 0 || y1 <= y0 || x0 < 0 || y0 < 0 ||
        x1 > m.width || y1 > m.height ||
        static_cast<std::size_t>(w * (y1 - y0)) > rt.drawn[0].before.size()) {
        rt.drawn_areas = Runtime::kDrawnUntracked;
        return;
    }
    Runtime::DrawnArea& a = rt.drawn[static_cast<std::size_t>(rt.drawn_areas++)];
    a.x0 = x0;
    a.y0 = y0;
    a.x1 = x1;
    a.y1 = y1;
    for (int y = y0; y < y1; ++y) {
        std::memcpy(a.before.data() + static_cast<std::size_t>((y - y0) * w),
                    m.pixels.data() + static_cast<std::size_t>(y * m.width + x0),
                    static_cast<std::size_t>(w));
    }
}

bool DrawingChangedPicture() {
    Runtime& rt = currentRun;
    // Untracked drawing counts as a change without any comparison; its value of -1 also keeps the
    // loop from running.
    bool changed = rt.drawn_areas == Runtime::kDrawnUntracked;
    for (int i = 0; i < rt.drawn_areas && !changed; ++i)
        changed = Changed(rt.machine, rt.drawn[static_cast<std::size_t>(i)]);
    rt.drawn_areas = 0;
    return changed;
}

}  // namespace platform
