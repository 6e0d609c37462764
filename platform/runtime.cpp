#include "platform/runtime.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/speaker.h"
#include "platform/sys.h"
#include "platform/wav_writer.h"

namespace platform {

namespace {
// Idle policy. A poll that finds nothing (SysInkey with no key, SysTimer, a
// mouse query, a SysLocate that changes nothing) counts as idle; any other
// operation resets the count. After kIdlePolls idle polls in a row the
// program is waiting for time or input, so the platform idles until the
// next tick. A program that works between
// its polls still yields after kPollsPerYield polls, so that the window gets
// presented and input keeps arriving. In virtual time both points advance
// the clock by exactly one tick, which keeps headless runs tick-quantised
// and reproducible.
constexpr int kIdlePolls = 16;
constexpr int kPollsPerYield = 256;
constexpr int kWavSampleRate = 44100;
constexpr double kTonesKept_s = 2.0;

Runtime runtime;

void RenderWav() {
    Runtime& rt = runtime;
    if (!rt.wav) return;
    const double now = ElapsedSeconds();
    const auto rate = rt.wav->SampleRate();
    const auto first = static_cast<long long>(std::llround(rt.audio_rendered_s * rate));
    const auto last = static_cast<long long>(std::llround(now * rate));
    if (last <= first) return;
    std::vector<float> samples(static_cast<std::size_t>(last - first));
    TheSpeaker().Render(samples, rate, static_cast<double>(first) / rate);
    rt.wav->Write(samples);
    rt.audio_rendered_s = static_cast<double>(last) / rate;
}
}  // namespace

Runtime& Rt() { return runtime; }

// The BIOS day ends a fraction of a second before midnight; the last tick
// holds until the host clock wraps.
std::uint32_t TickOfDay(double seconds) {
    const double t = std::floor(seconds * kTicksPerSecond + 1e-6);
    return static_cast<std::uint32_t>(std::clamp<double>(t, 0, kTicksPerDay - 1));
}

void ResetMachine() {
    CloseAllFiles(false);
    Runtime& rt = runtime;
    rt.backend = nullptr;
    rt.machine = Machine{};
    rt.stop_message.clear();
    rt.clock_read_at = -1;
    rt.log_sound = false;
    rt.sound_requests.clear();
    rt.heard_tones.clear();
    ApplyMode(rt.machine, 0);
}

void BeginRun(Backend& backend, const Folders& folders, std::string commandTail, const std::string& wavFile) {
    Runtime& rt = runtime;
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
    rt.elapsed_ticks = 0;
    rt.audio_rendered_s = 0;
    rt.clock_read_at = -1;
    TheSpeaker().Clear();
    ResetMusicState();
    SysRandomize(0);
    rt.machine.ticks = TickOfDay(backend.Now());
}

bool EndRun(bool commitFiles) {
    Runtime& rt = runtime;
    CloseAllFiles(commitFiles);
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

void UpdateClock() {
    Runtime& rt = runtime;
    if (!rt.backend) return;
    const double now = rt.backend->Now();
    if (now == rt.clock_read_at) return;
    rt.clock_read_at = now;
    const std::uint32_t ticks = TickOfDay(now);
    if (ticks != rt.machine.ticks) {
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
    RenderWav();
    TheSpeaker().Prune(ElapsedSeconds() - kTonesKept_s);
}

double ElapsedSeconds() { return static_cast<double>(runtime.elapsed_ticks) / kTicksPerSecond; }

void IdleOneTick() {
    Runtime& rt = runtime;
    rt.idle_polls = 0;
    rt.polls_since_yield = 0;
    if (!rt.backend) return;
    UpdateClock();
    const std::uint32_t next = rt.machine.ticks + 1;
    const double until = next >= kTicksPerDay ? 86400.0 : next / kTicksPerSecond;
    rt.backend->Idle(rt.machine, until);
    UpdateClock();
}

void NoteWork() { runtime.idle_polls = 0; }

void NotePoll() {
    Runtime& rt = runtime;
    ++rt.idle_polls;
    ++rt.polls_since_yield;
    if (rt.idle_polls >= kIdlePolls || rt.polls_since_yield >= kPollsPerYield) IdleOneTick();
}

}  // namespace platform
