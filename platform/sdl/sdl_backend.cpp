#include "platform/sdl/sdl_backend.h"

#include <SDL.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>

#include "platform/headless/replay_recorder.h"
#include "platform/host/host_clock.h"
#include "platform/host/screenshot.h"
#include "platform/host/settings.h"
#include "platform/identity.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/mouse.h"
#include "platform/pc/render.h"
#include "platform/pc/run_aside.h"
#include "platform/pc/runtime.h"
#include "platform/pc/speaker.h"
#include "platform/present/frame_source.h"
#include "platform/present/tick_pacer.h"
#include "platform/present/view_rect.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_gamepad.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_view.h"
#include "platform/sdl/sdl_window_keys.h"
#include "platform/sys.h"

namespace platform {

namespace {

constexpr int kVirtualWidth = 640;
constexpr int kVirtualHeight = 200;

// The host library turns SIGINT and SIGTERM into a quit event, so that the
// program ends as when the window is closed, saving the player's settings.
// A hang-up (the terminal closed) and SIGQUIT are passed on as SIGTERM, to
// end it the same way; a signal the program was started ignoring (nohup, a
// shell's background job) stays ignored.
void AsTermination(int) { ::raise(SIGTERM); }

class QuitSignals {
public:
    QuitSignals() {
        struct sigaction term {};
        if (::sigaction(SIGTERM, nullptr, &term) != 0 || term.sa_handler == SIG_DFL ||
            term.sa_handler == SIG_IGN)
            return;
        struct sigaction passOn {};
        passOn.sa_handler = AsTermination;
        sigemptyset(&passOn.sa_mask);
        for (std::size_t i = 0; i < std::size(kSignals); ++i) {
            struct sigaction old {};
            if (::sigaction(kSignals[i], nullptr, &old) != 0 || old.sa_handler != SIG_DFL) continue;
            installed_[i] = ::sigaction(kSignals[i], &passOn, &old_[i]) == 0;
        }
    }
    ~QuitSignals() {
        for (std::size_t i = 0; i < std::size(kSignals); ++i)
            if (installed_[i]) ::sigaction(kSignals[i], &old_[i], nullptr);
    }
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

private:
    static constexpr int kSignals[] = {SIGHUP, SIGQUIT};
    struct sigaction old_[std::size(kSignals)]{};
    bool installed_[std::size(kSignals)] = {};
};

// What the window tells the player about the settings file, a line each.
std::vector<std::string> SettingsNotices(const Options& options) { return options.settings_notes; }

// The usable part (without panels) of the desktop that holds the point, or
// of the first one.
ViewRect UsableDesktop(int x, int y, bool placed) {
    int display = 0;
    for (int d = 0; placed && d < SDL_GetNumVideoDisplays(); ++d) {
        SDL_Rect bounds;
        const SDL_Point point{x, y};
        if (SDL_GetDisplayBounds(d, &bounds) == 0 && SDL_PointInRect(&point, &bounds)) display = d;
    }
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0 && SDL_GetDisplayBounds(display, &usable) != 0)
        return {0, 0, 1 << 14, 1 << 14};  // nothing known: nothing to fit into
    return {usable.x, usable.y, usable.w, usable.h};
}

class SdlBackend final : public Backend {
public:
    SdlBackend(const Options& options, std::unique_ptr<SdlView> view)
        : view_(std::move(view)),
          audio_(options.settings.volume, options.settings.muted, options.settings.low_pass),
          gamepads_(options.settings),
          // The settings screen takes the keys themselves, to bind them.
          key_bindings_(options.setup ? std::map<std::string, std::string>{} : options.settings.keys),
          settings_at_start_(options.settings),
          settings_(options.settings),
          settings_file_(options.settings_file),
          settings_screen_(options.settings_screen),
          setup_(options.setup),
          volume_(options.settings.volume),
          fullscreen_(options.settings.fullscreen),
          scaled_(options.settings.scale != 0),
          first_start_(options.first_start),
          record_file_(options.record_file),
          base_s_(LocalSecondsOfDay()),
          base_(std::chrono::steady_clock::now()),
          pacer_(TickOfDay(HostNow())) {
        frame_interval_s_ = view_->FrameInterval_s();
        for (const std::string& fault : SettingsNotices(options)) Notify(fault);
        // Once: the file written at the end of this run says it was seen.
        if (options.first_start) {
            Notify(std::string("Press ") + SDL_GetKeyName(kSettingsKey) + " for the settings");
        }
    }

    // The player's changes (volume, mute, fullscreen, the window's place)
    // go into the settings file as it is now; nothing is written when
    // nothing changed.
    ~SdlBackend() override {
        NoteWindowPlace();
        // The settings screen's own run writes the file itself.
        if (settings_file_.empty() || setup_) return;
        // The first start leaves a file, so that its hint shows only once.
        std::error_code ec;
        if (first_start_ && !std::filesystem::exists(settings_file_, ec) && !ec)
            SaveSettings(settings_file_, settings_);
        else SaveSettingsChanges(settings_file_, settings_at_start_, settings_);
    }

    double Now() override { return HeldAtGrantedTick(HostNow(), pacer_.Granted()); }

    bool FinishOutput() override { return !recorder_ || recorder_->Finish(); }

    bool RealTime() const override { return true; }

    // The settings screen's time is taken out of the program's clock as a
    // pause's is, and the program's tick comes back.
    void StandClock() override {
        stood_at_s_ = WallNow();
        stood_tick_ = pacer_.Granted();
    }
    void ResumeClock() override {
        paused_total_s_ += WallNow() - stood_at_s_;
        pacer_ = TickPacer(stood_tick_);
    }

    void Idle(Machine& machine, double until) override {
        if (!recorder_started_) StartRecorder(machine);
        // The audio device and the gamepads start once the first frame is
        // up: setting them up can take longer than the whole start-up.
        const bool started = first_present_s_ >= 0;
        if (started) {
            audio_.Update(WallNow(), Silenced());
            gamepads_.Start();
        }
        frames_.AtIdle(machine);
        // Input is taken only while the clock is still in the tick the
        // program has seen: once the next tick is due the program first
        // does that tick's work, and the input waits for its next idle
        // point. A replay delivers recorded input at the same point; its
        // first tick has none, so input waits here for the second. Through
        // quiet ticks the window sleeps two or four at a time and then
        // runs the program through each in turn (tick_pacer.h).
        const bool firstTick = Rt().elapsed_ticks == 0;
        bool input = false;
        for (;;) {
            const double noticeWake = UpdateNotice(WallNow());
            const std::uint32_t hostTick = TickOfDay(HostNow());
            const bool tickOver = pacer_.Lag(hostTick) > 0;
            if (!tickOver) napped_ = false;
            SDL_Event event;
            while (!tickOver && !firstTick && SDL_PollEvent(&event)) input = Handle(machine, event) || input;
            if (!tickOver && !firstTick && !paused_) {
                const std::string repeated = gamepads_.Repeat(WallNow(), machine.mode == kTextScreen);
                AddKey(machine, repeated);
                input = input || !repeated.empty();
            }
            const double steady = WallNow();
            double wake = kPausedWake_s;
            bool shown = false;
            wake = std::min(wake, noticeWake);
            if (NeedsPresent(machine)) {
                // A blink the pacer foresees; what the program drew is a
                // change, shown now or waiting for its frame.
                const bool drawn = force_present_ || frames_.ProgramChanged(machine);
                const double due = last_present_s_ + frame_interval_s_;
                if (steady >= due) {
                    shown = Present(machine, steady);
                    if (shown && drawn) pacer_.NoteChange();
                } else {
                    wake = std::min(wake, due - steady);
                    if (drawn) pacer_.NoteChange();
                }
            }
            if (TheSpeaker().QueueEnd() > TheSpeaker().Clock()) pacer_.NoteChange();
            if (tickOver) {
                // A picture of a tick run late, after a nap, stays for a
                // frame before the next tick may cover it.
                if (shown && napped_) SDL_Delay(static_cast<Uint32>(std::ceil(frame_interval_s_ * 1000.0)));
                pacer_.GrantNext(hostTick, Rt().clock_read);
                return;
            }
            if (input) {
                pacer_.NoteInput();
                return;
            }
            // The moment asked for within the tick (a sound's end).
            if (Remaining(until) <= 0) return;
            if (started) audio_.Update(WallNow(), Silenced());
            // Paused, the program's clock stands: only the window is served.
            if (!paused_) {
                const int ticks =
                    pacer_.TicksToSleepBefore(frames_.TicksToNextBlink(machine), Rt().clock_read);
                napped_ = ticks > 1;
                wake = std::min(wake, Remaining(until + (ticks - 1) / kTicksPerSecond));
                wake = std::min(wake, gamepads_.SecondsToRepeat(WallNow()));
            }
            if (audio_.IsOpen()) wake = std::min(wake, audio_.SecondsToClose(WallNow()) + kCloseMargin_s);
            // Waits without taking the event: the top of the loop takes it
            // if its tick is still running.
            const int timeout_ms = std::max(1, static_cast<int>(std::ceil(wake * 1000.0)));
            if (firstTick) SDL_Delay(static_cast<Uint32>(timeout_ms));
            else if (gamepads_.Any()) SDL_Delay(static_cast<Uint32>(std::min(timeout_ms, kGamepadPoll_ms)));
            else SDL_WaitEventTimeout(nullptr, timeout_ms);
        }
    }

    // A file the program wrote is a change: the window wakes each tick again.
    void FileCommitted(const std::filesystem::path& file) override {
        (void)file;
        pacer_.NoteChange();
    }

private:
    // The host clock keeps no drift: one reading of the time of day at the
    // start, then the steady clock, less the time the window was paused.
    double HostNow() const { return std::fmod(base_s_ + SteadyNow(), kSecondsPerDay); }

    double SteadyNow() const { return (paused_ ? paused_at_s_ : WallNow()) - paused_total_s_; }

    // The steady clock, running while paused too.
    double WallNow() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - base_).count();
    }

    // Where the window is (its frame's corner, as it is opened) and how
    // large inside; nothing when fullscreen or maximised.
    std::optional<ViewRect> CurrentPlace() const {
        SDL_Window* window = view_->Window();
        if (window == nullptr) return std::nullopt;
        if (view_->IsFullscreen() || (SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED) != 0)
            return std::nullopt;
        ViewRect p;
        SDL_GetWindowPosition(window, &p.x, &p.y);
        SDL_GetWindowSize(window, &p.w, &p.h);
        // The position is the inside's; a window manager places the frame.
        int top = 0, left = 0;
        if (SDL_GetWindowBordersSize(window, &top, &left, nullptr, nullptr) == 0) {
            p.x -= left;
            p.y -= top;
        }
        return p;
    }

    // The frame a window manager adds is known only once the window is up,
    // some of its events later: a window whose frame would leave the
    // desktop is then moved and shrunk onto it, once. That place is the
    // window's own, not the player's.
    void FitFrame() {
        SDL_Window* window = view_->Window();
        int top = 0, left = 0, bottom = 0, right = 0;
        if (frame_fitted_ || !first_place_ || window == nullptr ||
            SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0 ||
            top + left + bottom + right == 0)
            return;
        frame_fitted_ = true;
        const auto now = CurrentPlace();
        if (!now) return;
        const ViewRect frame{now->x, now->y, now->w + left + right, now->h + top + bottom};
        const ViewRect fitted = FitWindow(frame, UsableDesktop(frame.x, frame.y, true), true);
        if (fitted == frame) return;
        first_place_ = ViewRect{fitted.x, fitted.y, fitted.w - left - right, fitted.h - top - bottom};
        SDL_SetWindowSize(window, first_place_->w, first_place_->h);
        // SDL places the inside; the frame goes to the fitted corner.
        SDL_SetWindowPosition(window, fitted.x + left, fitted.y + top);
    }

    // A window the player moved or resized (not fullscreen) is kept so. The
    // size a --scale asked for is not the player's: it is kept only when
    // the player resized the window.
    void NoteWindowPlace() {
        const auto now = CurrentPlace();
        if (!now || !first_place_ || *now == *first_place_) return;
        settings_.window_x = now->x;
        settings_.window_y = now->y;
        if (!scaled_ || now->w != first_place_->w || now->h != first_place_->h) {
            settings_.window_width = now->w;
            settings_.window_height = now->h;
        }
    }

    enum class NoticeKind { kOnce, kVolume };

    // A notice for about kNotice_s, after those before it; a volume change
    // replaces the volume notice still waiting or showing.
    void Notify(std::string text, NoticeKind kind = NoticeKind::kOnce) {
        if (kind == NoticeKind::kVolume && !notices_.empty() && notices_.back().kind == kind) {
            notices_.back().text = std::move(text);
            if (notices_.size() == 1) notice_since_s_ = -1;  // shown afresh
            return;
        }
        notices_.push_back({std::move(text), kind});
    }

    // Puts up the notice due now: "Paused" while the focus is away, else
    // the first waiting one for its time. Returns the seconds until that
    // changes.
    double UpdateNotice(double now) {
        if (!notices_.empty() && notice_since_s_ >= 0 && now - notice_since_s_ >= kNotice_s) {
            notices_.pop_front();
            notice_since_s_ = -1;
        }
        if (!notices_.empty() && notice_since_s_ < 0) notice_since_s_ = now;
        const std::string shown = paused_ ? "Paused" : notices_.empty() ? "" : notices_.front().text;
        if (view_->SetNotice(shown)) force_present_ = true;
        return notices_.empty() ? kPausedWake_s : std::max(0.0, notice_since_s_ + kNotice_s - now);
    }

    // Focus lost: the program's clock stops and the sound falls silent. A
    // replay counts ticks, so it is the same whether or not a pause came.
    void SetPaused(bool paused) {
        // Over the settings screen the program's clock stands already.
        if (paused == paused_ || !settings_.pause_on_focus_loss || aside_) return;
        gamepads_.Release();
        if (paused) paused_at_s_ = WallNow();
        else paused_total_s_ += WallNow() - paused_at_s_;
        paused_ = paused;
        audio_.Update(WallNow(), Silenced());
    }

    // Paused, muted or at volume 0, the window holds no audio device.
    bool Silenced() const { return paused_ || aside_ || settings_.muted || volume_ == 0; }

    // The settings screen over the program, which is paused meanwhile; the
    // choices that the window holds take effect at once, the others
    // (scale, filter, low-pass, gamepad buttons) at the next start.
    void OpenSettingsScreen() {
        if (!settings_screen_ || aside_ || Rt().stopping) return;
        aside_ = true;
        gamepads_.Release();
        audio_.Update(WallNow(), Silenced());
        Settings chosen = settings_;
        chosen.volume = volume_;
        chosen.fullscreen = fullscreen_;
        const bool changed = settings_screen_(chosen);
        aside_ = false;
        force_present_ = true;
        if (changed) {
            if (chosen.fullscreen != fullscreen_) {
                view_->ToggleFullscreen();
                fullscreen_ = chosen.fullscreen;
            }
            volume_ = chosen.volume;
            key_bindings_ = KeyBindings(chosen.keys);
            audio_.SetVolume(volume_, chosen.muted);
            settings_ = chosen;
        }
        audio_.Update(WallNow(), Silenced());
    }

    void ChangeVolume(WindowKey key) {
        if (key == WindowKey::kMute) {
            settings_.muted = !settings_.muted;
        } else {
            volume_ =
                std::clamp(volume_ + (key == WindowKey::kVolumeUp ? kVolumeStep : -kVolumeStep), 0, 100);
            settings_.volume = volume_;
            settings_.muted = false;
        }
        audio_.SetVolume(volume_, settings_.muted);
        audio_.Update(WallNow(), Silenced());
        Notify(settings_.muted ? std::string("Sound muted") : "Volume " + std::to_string(volume_),
               NoticeKind::kVolume);
    }

    // Returns whether the key was the window's own.
    bool WindowKeyDown(Machine& machine, const SDL_KeyboardEvent& event) {
        const WindowKey key = WindowKeyOf(event.keysym.sym, event.keysym.mod);
        if (key == WindowKey::kNone) return false;
        swallow_text_ = true;
        if (event.repeat != 0 && key != WindowKey::kVolumeUp && key != WindowKey::kVolumeDown) return true;
        switch (key) {
            case WindowKey::kFullscreen:
                view_->ToggleFullscreen();
                fullscreen_ = !fullscreen_;
                settings_.fullscreen = fullscreen_;
                break;
            case WindowKey::kSettings:
                OpenSettingsScreen();
                break;
            case WindowKey::kScreenshot: {
                std::string error;
                const auto shot = SaveNewScreenshot(machine, Rt().folders.writable, error);
                if (!shot) {
                    Complain("%s\n", error.c_str());
                    Notify("No screenshot: " + error);
                    break;
                }
                Notify("Screenshot " + shot->filename().string() + " saved");
                // The replay writes its shot where it runs.
                if (recorder_ && !aside_) recorder_->Shot(EventTick(), shot->filename().string());
                break;
            }
            default:
                ChangeVolume(key);
                break;
        }
        return true;
    }

    // Seconds until `until` on the clock of the day, across midnight.
    double Remaining(double until) { return SecondsUntil(until, HostNow()); }

    bool NeedsPresent(const Machine& machine) const { return force_present_ || frames_.Pending(machine); }

    // Returns whether a frame was shown.
    bool Present(const Machine& machine, double steady) {
        if (force_present_) view_->Redraw();
        force_present_ = false;
        // Nothing visible changed (the same text written again): no frame.
        const Picture& picture = frames_.Next(machine);
        if (!view_->Present(picture, frames_.LastChange())) return false;
        last_present_s_ = steady;
        if (first_present_s_ < 0) {
            first_present_s_ = steady;
            if (!first_place_) first_place_ = CurrentPlace();
            FitFrame();
            // For the benchmarks: when the first frame was shown, as wall time.
            if (std::getenv("TORVELD_BENCH_FIRST_FRAME") != nullptr) {
                const double epoch_s =
                    std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
                        .count();
                std::fprintf(stderr, "first frame at %.6f (%s renderer)\n", epoch_s, view_->RendererName());
            }
        }
        return true;
    }

    // The run's ticks since it began: input is taken only within the tick
    // the program sees, so that is the tick of the event.
    static std::uint64_t EventTick() { return Rt().elapsed_ticks; }

    void StartRecorder(Machine& machine) {
        recorder_started_ = true;
        if (record_file_.empty()) return;
        const auto elapsed = static_cast<std::uint32_t>(Rt().elapsed_ticks % kTicksPerDay);
        // One that cannot be written says so and stays, to say so at the end.
        recorder_.emplace(record_file_, (machine.ticks + kTicksPerDay - elapsed) % kTicksPerDay);
    }

    void AddKey(Machine& machine, const std::string& key) {
        if (key.empty() || !PushKey(machine, key)) return;
        // What the settings screen is given is no part of the game.
        if (recorder_ && !aside_) recorder_->Key(EventTick(), key);
    }

    void MoveMouse(Machine& machine, int x, int y) {
        const VirtualPoint p = view_->WindowToVirtual(x, y, kVirtualWidth, kVirtualHeight);
        MouseMoveTo(machine, p.x, p.y);
        if (recorder_ && !aside_)
            recorder_->MouseCell(EventTick(), machine.mouse.x / 8 + 1, machine.mouse.y / 8 + 1);
    }

    // Returns whether the event brought input for the program.
    bool Handle(Machine& machine, const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT:
                // As the program's own quit key; a stop in progress stays a failure.
                SysEnd(Rt().stopping ? 1 : 0);
            case SDL_WINDOWEVENT:
                FitFrame();
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    force_present_ = true;
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) SetPaused(true);
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) SetPaused(false);
                return false;
            case SDL_KEYDOWN: {
                const SDL_Keysym& k = event.key.keysym;
                swallow_text_ = false;
                if (WindowKeyDown(machine, event.key)) return false;
                // The settings screen takes the keys themselves, to bind them.
                if (const auto bound = aside_ ? std::nullopt : key_bindings_.Find(k.sym, k.mod)) {
                    swallow_text_ = true;
                    AddKey(machine, *bound);
                    return !bound->empty();
                }
                const DosKeyDown key = KeyDownToDos(k.sym, k.mod);
                swallow_text_ = key.swallow_text;
                AddKey(machine, key.key);
                return !key.key.empty();
            }
            case SDL_KEYUP:
                swallow_text_ = false;
                return false;
            case SDL_TEXTINPUT: {
                if (swallow_text_) {
                    swallow_text_ = false;
                    return false;
                }
                const auto keys = TextToDos(event.text.text);
                for (const std::string& key : keys) AddKey(machine, key);
                return !keys.empty();
            }
            case SDL_MOUSEMOTION:
                MoveMouse(machine, event.motion.x, event.motion.y);
                return true;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (event.button.button != SDL_BUTTON_LEFT && event.button.button != SDL_BUTTON_RIGHT)
                    return false;
                MoveMouse(machine, event.button.x, event.button.y);
                const MouseButton button =
                    event.button.button == SDL_BUTTON_LEFT ? MouseButton::kLeft : MouseButton::kRight;
                const bool down = event.type == SDL_MOUSEBUTTONDOWN;
                MouseButtonEvent(machine, button, down);
                if (recorder_ && !aside_) recorder_->Button(EventTick(), button, down);
                return true;
            }
            case SDL_CONTROLLERBUTTONDOWN:
                NoteButtonPressed(SDL_GameControllerGetStringForButton(
                    static_cast<SDL_GameControllerButton>(event.cbutton.button)));
                [[fallthrough]];
            case SDL_CONTROLLERDEVICEADDED:
            case SDL_CONTROLLERDEVICEREMOVED:
            case SDL_CONTROLLERBUTTONUP:
            case SDL_CONTROLLERAXISMOTION: {
                const std::string key = gamepads_.Handle(event, machine.mode == kTextScreen, WallNow());
                AddKey(machine, key);
                return !key.empty();
            }
            default:
                return false;
        }
    }

    std::unique_ptr<SdlView> view_;
    QuitSignals quit_signals_;  // once the window is open
    static constexpr double kPausedWake_s = 1.0;
    static constexpr double kNotice_s = 1.5;
    static constexpr double kCloseMargin_s = 0.01;
    static constexpr int kVolumeStep = 10;
    static constexpr int kGamepadPoll_ms = 10;  // the input latency a pad adds, at most

    SdlAudio audio_;
    Gamepads gamepads_;
    KeyBindings key_bindings_;
    Settings settings_at_start_;
    Settings settings_;  // as the run started, with the player's changes
    std::string settings_file_;
    std::function<bool(Settings&)> settings_screen_;
    // The run of the settings screen alone, which writes the file itself:
    // the window leaves it alone, so its choices are not written over.
    bool setup_;
    bool aside_ = false;  // the settings screen is over the program
    double stood_at_s_ = 0;
    std::uint32_t stood_tick_ = 0;
    int volume_;
    bool fullscreen_;
    bool scaled_;       // opened at a --scale's size
    bool first_start_;  // no settings file yet: this run writes one, so the hint shows once
    bool paused_ = false;
    std::optional<ViewRect> first_place_;  // as the first frame found it, or as fitted
    bool frame_fitted_ = false;
    double paused_at_s_ = 0;
    double paused_total_s_ = 0;
    std::string record_file_;
    std::optional<ReplayRecorder> recorder_;
    bool recorder_started_ = false;
    double base_s_;
    std::chrono::steady_clock::time_point base_;
    TickPacer pacer_;      // the ticks the program may see
    bool napped_ = false;  // the program lags by a nap of the window's
    double frame_interval_s_ = 1.0 / 60.0;
    double last_present_s_ = -1.0;
    double first_present_s_ = -1.0;
    FrameSource frames_;
    bool force_present_ = true;
    bool swallow_text_ = false;
    struct Notice {
        std::string text;
        NoticeKind kind;
    };
    std::deque<Notice> notices_;  // the first one shows
    double notice_since_s_ = -1;  // when it was put up; -1: not yet
};

// The window where the player left it (the frame's corner, where a window
// manager puts the frame of a window opened there), at the size it had; a
// --scale asks for its own size. Either way whole on the desktop. Opened so
// at once, not moved and resized after.
ViewRect OpeningPlace(const Options& options) {
    const Settings& s = options.settings;
    ViewRect place = InitialWindowSize(s.scale);
    if (s.window_width > 0 && s.window_height > 0 && s.scale == 0) {
        place.w = s.window_width;
        place.h = s.window_height;
    }
    const bool placed = s.window_x && s.window_y;
    if (placed) {
        place.x = *s.window_x;
        place.y = *s.window_y;
    }
    place = FitWindow(place, UsableDesktop(place.x, place.y, placed), placed);
    if (!placed) place.x = place.y = static_cast<int>(SDL_WINDOWPOS_CENTERED);
    return place;
}

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend(const Options& options, Machine& machine) {
    (void)machine;
    const std::string noDisplay = OpenDisplay();
    if (!noDisplay.empty()) {
        Complain("%s\n", noDisplay.c_str());
        return nullptr;
    }
    const auto filter = ScaleFilterFromName(options.settings.filter);
    auto view = std::make_unique<SdlView>(OpeningPlace(options), options.settings.fullscreen,
                                          filter.value_or(ScaleFilter::kSharp));
    if (!view->Ok()) {
        Complain("cannot open a window: %s\n", view->Error().c_str());
        return nullptr;
    }
    view->SetIcon(options.icon);
    return std::make_unique<SdlBackend>(options, std::move(view));
}

}  // namespace platform
