// The speaker operations: music strings, tones and the beep, played in the
// foreground (the call returns when the sound has ended) or queued in the
// background.
#include <algorithm>
#include <cstdint>

#include "platform/pc/call_site.h"
#include "platform/pc/music.h"
#include "platform/pc/runtime.h"
#include "platform/pc/speaker.h"
#include "platform/sys.h"

namespace platform {
namespace {

// The background queue holds at most this much sound ahead of the clock.
// As on the PC, a call that finds it full waits (the clock runs on) until
// the sound already queued has played far enough for the rest to fit.
constexpr double kBackgroundQueue_s = 10.0;
// Tone lengths count ticks at the rounded rate of 18.2065 a second.
constexpr double kBiosTicksPerSecond = 18.2065;

MusicState musicState;

// The end of the last foreground sound, and the idle count when the program
// went on after it.
struct ForegroundEnd {
    double at_s = -1;
    std::uint64_t idle_points = 0;
};
ForegroundEnd foregroundEnd;

// Where the program stands on the speaker's timeline as it asks for a
// sound: its clock (in a window, within the tick); but while it has not
// idled since a foreground sound ended, at that end, so that its next sound
// follows without a gap however long the host took to wake it.
double ProgramTime() {
    const double clock = TheSpeaker().Clock();
    if (foregroundEnd.at_s < 0 || foregroundEnd.idle_points != Rt().idle_points) return clock;
    return std::min(clock, foregroundEnd.at_s);
}

// Idles until a step of `length_s` fits into the background queue; a step
// longer than the whole queue waits only until the queue has run out.
void WaitForRoom(double length_s) {
    const Speaker& speaker = TheSpeaker();
    while (Rt().backend) {
        UpdateClock();
        const double now = ElapsedSeconds();
        const double end = speaker.QueueEnd();
        if (end <= now || end + length_s <= now + kBackgroundQueue_s) return;
        IdleOneTick();
    }
}

void Queue(const std::vector<MusicStep>& steps, bool background) {
    UpdateClock();
    Speaker& speaker = TheSpeaker();
    for (const MusicStep& s : steps) {
        if (background) WaitForRoom(s.sound_s + s.silence_s);
        const double now = ProgramTime();
        const double end = speaker.Append(now, s.frequency_hz, s.sound_s);
        if (Rt().log_sound && s.frequency_hz > 0 && s.sound_s > 0)
            Rt().heard_tones.push_back({end - s.sound_s, end, s.frequency_hz});
        speaker.Append(now, 0, s.silence_s);
    }
    if (background) return;
    // The call returns when the sound has ended, not at the next tick.
    const double end = speaker.QueueEnd();
    IdleUntil(end);
    foregroundEnd = {end, Rt().idle_points};
}

// For the tests' sound log (harness.h).
void LogRequest(std::string_view music, double frequency_hz, double ticks) {
    Runtime& rt = Rt();
    if (rt.log_sound)
        rt.sound_requests.push_back({ElapsedSeconds(), std::string(music), frequency_hz, ticks});
}

}  // namespace

void ResetMusicState() {
    musicState = MusicState{};
    foregroundEnd = ForegroundEnd{};
}

}  // namespace platform

void SysPlay(std::string_view music, std::source_location caller) {
    const platform::CallSite site(caller);
    using namespace platform;
    NoteWork();
    LogRequest(music, 0, 0);
    std::vector<MusicStep> steps;
    if (!ParseMusic(music, musicState, steps)) SysFail("Illegal function call");
    Queue(steps, musicState.background);
}

void SysSound(double frequency_hz, double ticks, std::source_location caller) {
    const platform::CallSite site(caller);
    using namespace platform;
    NoteWork();
    LogRequest("", frequency_hz, ticks);
    if (frequency_hz < 37 || frequency_hz > 32767 || ticks < 0 || ticks > 65535)
        SysFail("Illegal function call");
    Queue({{frequency_hz, ticks / kBiosTicksPerSecond, 0}}, musicState.background);
}

void SysBeep() {
    using namespace platform;
    NoteWork();
    LogRequest("", 800, 0.25 * kBiosTicksPerSecond);
    Queue({{800, 0.25, 0}}, musicState.background);
}
