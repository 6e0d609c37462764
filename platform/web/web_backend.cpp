#include "platform/web/web_backend.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/host/host_clock.h"
#include "platform/host/settings.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/mouse.h"
#include "platform/pc/render.h"
#include "platform/pc/runtime.h"
#include "platform/pc/speaker.h"
#include "platform/present/sound_shaping.h"
#include "platform/present/tick_pacer.h"
#include "platform/present/view_geometry.h"
#include "platform/web/web_host.h"
#include "platform/web/web_keys.h"
#include "platform/web/web_picture.h"
#include "platform/web/web_presenter.h"
#include "platform/web/web_saves.h"
#include "platform/web/web_sound.h"

namespace platform {

namespace {

// The page holds at most this much sound not yet played.
constexpr double kAudioMostAhead_s = 0.5;
// The speaker is rendered from the program's clock; a gap longer than
// this (a busy stretch, a hidden tab) starts afresh at the clock.
constexpr double kAudioResync_s = 0.25;
constexpr int kEventTextSize = 64;
// About one frame of a 60 Hz display.
constexpr int kOneFrame_ms = 17;
// Held by the page, the program sleeps this long at a time: the page wakes
// it at once when the hold ends or the canvas changes size, so this only
// keeps a hidden tab from being woken more than needed.
constexpr int kPausedWake_ms = 10000;
// The mouse driver's screen, in every mode.
constexpr int kVirtualWidth = 640;
constexpr int kVirtualHeight = 200;

class WebBackend final : public Backend {
public:
    explicit WebBackend(const Options& options)
        : base_s_(LocalSecondsOfDay()),
          base_ms_(emscripten_get_now()),
          pacer_(TickOfDay(HostNow())),
          presenter_(options.settings),
          settings_(options.settings) {}

    double Now() override { return HeldAtGrantedTick(HostNow(), pacer_.Granted()); }

    bool RealTime() const override { return true; }

    // Input is taken only while the clock is still in the tick the program
    // has seen (as in the window); between ticks the page sleeps, waking
    // for the next tick (or the one after, see tick_pacer.h), an input event
    // or a frame to present.
    void Idle(Machine& machine, double until) override {
        const bool firstTick = Rt().elapsed_ticks == 0;
        bool input = false;
        presenter_.AtIdle(machine);
        for (;;) {
            // Held by the page (hidden, or the game without the focus): the
            // clock stands and nothing reaches the program, as in the window
            // without the focus; only the canvas is served.
            if (SetPaused(torveld_paused() != 0)) {
                if (presenter_.Needed(machine)) presenter_.Present(machine);
                torveld_wait(kPausedWake_ms, 1);
                continue;
            }
            const std::uint32_t hostTick = TickOfDay(HostNow());
            const bool tickOver = pacer_.Lag(hostTick) > 0;
            if (!tickOver) napped_ = false;
            if (!tickOver && !firstTick) input = TakeEvents(machine) || input;
            const bool shown = presenter_.Needed(machine);
            if (shown) presenter_.Present(machine);
            if (shown && presenter_.ShowedUndone()) torveld_wait(kOneFrame_ms, 0);
            const bool sounded = FeedAudio() || TheSpeaker().QueueEnd() > TheSpeaker().Clock();
            if (shown || sounded) pacer_.NoteChange();
            if (tickOver) {
                // A picture of a tick run late, after a nap, stays for a
                // frame of the display before the next tick may cover it.
                if (shown && napped_) torveld_wait(kOneFrame_ms, 0);
                pacer_.GrantNext(hostTick, Rt().clock_read);
                torveld_tick_granted();
                return;
            }
            if (input) {
                pacer_.NoteInput();
                return;
            }
            if (Remaining(until) <= 0) return;  // a moment within the tick (a sound's end)
            // A program that reads nothing of the clock waits for input: the
            // page naps longest then, as the window does.
            const int ticks = pacer_.TicksToSleep(!HasBlinkingParts(machine), Rt().clock_read);
            napped_ = ticks > 1;
            const double wakeAt = until + (ticks - 1) / kTicksPerSecond;
            const int ms = std::max(1, static_cast<int>(std::ceil(Remaining(wakeAt) * 1000.0)));
            torveld_wait(ms, firstTick ? 0 : 1);
        }
    }

    void FileCommitted(const std::filesystem::path& file) override {
        KeepInBrowser(file);
        pacer_.NoteChange();
    }

    void RunEnded(int status) override { torveld_program_ended(status); }

private:
    // The host clock, less the time the page held the game.
    double HostNow() const {
        const double now_ms = (paused_ ? paused_at_ms_ : emscripten_get_now()) - paused_total_ms_;
        return std::fmod(base_s_ + (now_ms - base_ms_) / 1000.0, kSecondsPerDay);
    }

    // Returns whether the game is held.
    bool SetPaused(bool paused) {
        if (paused != paused_) {
            const double now_ms = emscripten_get_now();
            if (paused) paused_at_ms_ = now_ms;
            else paused_total_ms_ += now_ms - paused_at_ms_;
            paused_ = paused;
        }
        return paused_;
    }

    void MoveMouse(Machine& machine, int x, int y) {
        const VirtualPoint p = OutputToVirtual(presenter_.View(), x, y, kVirtualWidth, kVirtualHeight);
        MouseMoveTo(machine, p.x, p.y);
    }

    double Remaining(double until) const { return SecondsUntil(until, HostNow()); }

    // Returns whether any event brought input for the program.
    bool TakeEvents(Machine& machine) {
        bool input = false;
        std::array<std::int32_t, 4> e{};
        std::array<char, kEventTextSize> text{};
        for (;;) {
            const auto kind =
                static_cast<WebEvent>(torveld_next_event(e.data(), text.data(), kEventTextSize));
            if (kind == WebEvent::kNone) return input;
            switch (kind) {
                case WebEvent::kKey: {
                    const std::string key = WebKeyEventToDos(text.data(), e[0]);
                    if (!key.empty() && PushKey(machine, key)) input = true;
                    break;
                }
                case WebEvent::kMouseMove:
                    MoveMouse(machine, e[0], e[1]);
                    input = true;
                    break;
                case WebEvent::kMouseButton:
                    MoveMouse(machine, e[0], e[1]);
                    MouseButtonEvent(machine, e[2] ? MouseButton::kRight : MouseButton::kLeft, e[3] != 0);
                    input = true;
                    break;
                case WebEvent::kPadButton: {
                    const std::string key = PadButtonToDos(settings_, text.data(), machine.mode == 0);
                    if (!key.empty() && PushKey(machine, key)) input = true;
                    break;
                }
                case WebEvent::kNone:
                    break;
            }
        }
    }

    // Queues the speaker's samples up to the program's clock, once the
    // page has started its sound (on the first key or click), shaped as
    // the window's (its volume rule and low-pass). Silence is not queued:
    // the page lets its sound rest instead; nor is sound muted or that
    // would pile up behind a busy stretch. Returns whether it queued any.
    bool FeedAudio() {
        const int rate = torveld_audio_rate();
        if (rate <= 0) return false;
        if (rate != shaper_rate_) {
            shaper_.Restart(rate, settings_.low_pass);
            shaper_rate_ = rate;
        }
        const auto block = feed_.Next(TheSpeaker(), TheSpeaker().Clock(), rate, kAudioResync_s);
        if (block.empty() || torveld_audio_ahead() >= kAudioMostAhead_s) return false;
        const int volume = torveld_audio_volume();
        if (volume <= 0) return false;
        shaper_.SetVolume(volume, /*muted=*/false);
        shaped_.assign(block.begin(), block.end());
        shaper_.Shape(shaped_);
        torveld_audio_queue(shaped_.data(), static_cast<int>(shaped_.size()));
        return true;
    }

    double base_s_;
    double base_ms_;
    // Before the pacer: its start reads the clock.
    bool paused_ = false;
    double paused_at_ms_ = 0;
    double paused_total_ms_ = 0;
    TickPacer pacer_;
    bool napped_ = false;  // the program lags by a nap of the page's
    Presenter presenter_;
    SpeakerFeed feed_;
    SoundShaper shaper_;
    Settings settings_;  // the defaults: the page has no settings file
    int shaper_rate_ = 0;
    std::vector<float> shaped_;
};

}  // namespace

std::unique_ptr<Backend> MakePlayingWebBackend(const Options& options) {
    RestoreSaves(options.kept_files, std::filesystem::current_path());
    return std::make_unique<WebBackend>(options);
}

}  // namespace platform
