#include "platform/web/web_backend.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/headless/script.h"
#include "platform/host_clock.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/render.h"
#include "platform/runtime.h"
#include "platform/scaled_frame.h"
#include "platform/sound_shaping.h"
#include "platform/speaker.h"
#include "platform/view_geometry.h"
#include "platform/web/web_host.h"
#include "platform/web/web_keys.h"
#include "platform/web/web_pacer.h"
#include "platform/web/web_picture.h"
#include "platform/web/web_sound.h"

namespace platform {

namespace {

// Where the page keeps what the program writes (IndexedDB behind it).
const std::filesystem::path kSaveFolder = "/save";
// The page holds at most this much sound not yet played.
constexpr double kAudioMostAhead_s = 0.5;
// The speaker is rendered from the program's clock; a gap longer than
// this (a busy stretch, a hidden tab) starts afresh at the clock.
constexpr double kAudioResync_s = 0.25;
// A scripted page lets the browser in after this many virtual ticks.
constexpr int kScriptTicksPerYield = 32;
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

// Presenting: only when the picture, its blink phase or the canvas's size
// changed. The picture goes to the canvas as the window shows it: placed
// and scaled by the window's rule, in the canvas's device pixels.
class Presenter {
public:
    explicit Presenter(ScaleFilter filter) : filter_(filter) {}

    bool Needed(const Machine& machine) const {
        if (machine.picture_version != version_ || OutputSize() != output_) return true;
        return HasBlinkingParts(machine) && BlinkPhaseAt(machine.ticks) != phase_;
    }

    // Only the rectangle that changed goes to the canvas: the browser then
    // redraws just that much of the page.
    void Present(const Machine& machine) {
        phase_ = BlinkPhaseAt(machine.ticks);
        RenderPicture(machine, phase_, picture_);
        const ChangedRect r = ChangedSince(shown_, picture_);
        if (r.w > 0) {
            ToRgba(picture_, r, rgba_);
            torveld_present(rgba_.data(), picture_.width, picture_.height, r.x, r.y, r.w, r.h);
        }
        Show();
        std::swap(shown_, picture_);
        version_ = machine.picture_version;
    }

    // Where the picture lies on the canvas, in its device pixels.
    const ViewRect& View() const { return view_; }

private:
    using Size = std::array<std::int32_t, 2>;

    static Size OutputSize() {
        Size size{};
        torveld_output_size(size.data());
        return size;
    }

    // The changed parts of the picture, scaled, onto the canvas; all of it
    // when the canvas has a new size (which also clears it).
    void Show() {
        const Size size = OutputSize();
        if (size != output_) scaled_.Invalidate();
        output_ = size;
        view_ = PlacePicture(size[0], size[1]);
        if (view_.w <= 0 || view_.h <= 0) return;
        scaled_.SetOutput(view_.w, view_.h, filter_);
        canvas_.resize(static_cast<std::size_t>(view_.w) * static_cast<std::size_t>(view_.h));
        const std::vector<PixelRect>& drawn = scaled_.Update(picture_, canvas_.data(), view_.w);
        if (drawn.empty()) return;
        rects_.clear();
        for (const PixelRect& d : drawn) {
            ArgbToRgbaOrder(canvas_.data(), view_.w, d);
            rects_.insert(rects_.end(), {d.x0, d.y0, d.x1, d.y1});
        }
        torveld_show(reinterpret_cast<const std::uint8_t*>(canvas_.data()), view_.x, view_.y, view_.w,
                     view_.h, rects_.data(), static_cast<int>(drawn.size()));
    }

    ScaleFilter filter_;
    std::uint64_t version_ = ~std::uint64_t{0};
    BlinkPhase phase_;
    Picture picture_, shown_;
    std::vector<std::uint8_t> rgba_;  // shown_ as the page keeps it
    Size output_{};
    ViewRect view_;
    ScaledFrame scaled_;
    std::vector<std::uint32_t> canvas_;  // the scaled picture, in the canvas's byte order
    std::vector<std::int32_t> rects_;
};

// Keeps a file the program committed in the save folder, atomically: a
// temporary copy renamed over the old one, then written to IndexedDB.
void KeepInBrowser(const std::filesystem::path& file) {
    std::error_code ec;
    const auto name = file.filename();
    const auto temporary = kSaveFolder / ("." + name.string() + ".new");
    std::filesystem::copy_file(file, temporary, std::filesystem::copy_options::overwrite_existing, ec);
    if (!ec) std::filesystem::rename(temporary, kSaveFolder / name, ec);
    if (ec) {
        std::fprintf(stderr, "torveld3: cannot keep %s in the browser\n", name.string().c_str());
        return;
    }
    torveld_sync_saves();
}

class WebBackend final : public Backend {
public:
    explicit WebBackend(const Options& options)
        : base_s_(LocalSecondsOfDay()),
          base_ms_(emscripten_get_now()),
          pacer_(TickOfDay(HostNow())),
          presenter_(options.filter),
          settings_(options.settings) {}

    double Now() override { return HeldAtGrantedTick(HostNow(), pacer_.Granted()); }

    bool RealTime() const override { return true; }

    // Input is taken only while the clock is still in the tick the program
    // has seen (as in the window); between ticks the page sleeps, waking
    // for the next tick (or the one after, see web_pacer.h), an input event
    // or a frame to present.
    void Idle(Machine& machine, double until) override {
        const bool firstTick = Rt().elapsed_ticks == 0;
        bool input = false;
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
            const bool sounded = FeedAudio() || TheSpeaker().QueueEnd() > TheSpeaker().Clock();
            if (shown || sounded) pacer_.NoteChange();
            if (tickOver) {
                // A picture of a tick run late, after a nap, stays for a
                // frame of the display before the next tick may cover it.
                if (shown && napped_) torveld_wait(kOneFrame_ms, 0);
                pacer_.GrantNext(hostTick);
                torveld_tick_granted();
                return;
            }
            if (input) {
                pacer_.NoteChange();
                return;
            }
            const int ticks = pacer_.TicksToSleep(!HasBlinkingParts(machine));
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
                    const std::string_view both(text.data());
                    const auto tab = both.find('\t');
                    const std::string key = WebKeyToDos(
                        both.substr(0, tab), tab == std::string_view::npos ? "" : both.substr(tab + 1), e[0]);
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

// The tests' page: the headless machine's virtual clock and script, with
// the picture on the canvas; the browser gets its turn now and then.
class ScriptedWebBackend final : public Backend {
public:
    ScriptedWebBackend(std::vector<ScriptCommand> script, ScaleFilter filter)
        : headless_(std::move(script)), presenter_(filter) {}

    double Now() override { return headless_.Now(); }

    void Idle(Machine& machine, double until) override {
        if (++ticks_since_yield_ >= kScriptTicksPerYield) {
            ticks_since_yield_ = 0;
            if (presenter_.Needed(machine)) presenter_.Present(machine);
            torveld_wait(0, 0);
        }
        headless_.Idle(machine, until);
    }

    void FileCommitted(const std::filesystem::path& file) override { KeepInBrowser(file); }

    // The status of the run, a broken script's 2 among them.
    void RunEnded(int status) override {
        presenter_.Present(Rt().machine);
        torveld_program_ended(status);
    }

private:
    HeadlessBackend headless_;
    Presenter presenter_;
    int ticks_since_yield_ = 0;
};

}  // namespace

std::unique_ptr<Backend> MakeWebBackend(const Options& options, Machine& machine) {
    (void)machine;
    char* text = torveld_script();
    if (text == nullptr) return std::make_unique<WebBackend>(options);
    const std::string script(text);
    std::free(text);
    std::vector<ScriptCommand> commands;
    std::string error;
    if (!ParseScript(script, commands, error)) {
        std::fprintf(stderr, "script %s\n", error.c_str());
        torveld_program_ended(2);
        return nullptr;
    }
    return std::make_unique<ScriptedWebBackend>(std::move(commands), options.filter);
}

}  // namespace platform
