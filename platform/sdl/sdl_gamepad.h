// Gamepads through SDL's game-controller interface, hot-plugged: each
// button and the left stick give a PC key, as the settings map them.
#pragma once

#include <SDL.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/host/settings.h"

namespace platform {

class Gamepads {
public:
    // The mapping is read now; the controllers are set up by Start.
    explicit Gamepads(const Settings& settings);
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Starts SDL's game controllers (after the first frame: it takes time).
    // The pads already plugged in arrive as events like those plugged later.
    void Start();

    // The PC key (a key string of SysInkey) that `event` gives, empty when
    // none: `textScreen` chooses the dialogs' mapping over the game's. Also
    // opens and closes pads as they come and go. `now_s`: a steady clock.
    std::string Handle(const SDL_Event& event, bool textScreen, double now_s);

    // A direction held on the d-pad or the stick repeats as a held key does;
    // the key when a repeat is due at `now_s`, else empty.
    std::string Repeat(double now_s, bool textScreen);
    // Seconds until the next repeat, for the idle wait; large when none.
    double SecondsToRepeat(double now_s) const;
    // Forgets the held direction (the window lost the focus).
    void Release() { held_ = SDL_CONTROLLER_BUTTON_INVALID; }

    // Whether a pad is open. SDL then waits for events by polling every
    // millisecond, so the window waits in its own, longer slices.
    bool Any() const { return !pads_.empty(); }

private:
    std::string KeyOf(SDL_GameControllerButton button, bool textScreen) const;
    std::string StickKey(const SDL_ControllerAxisEvent& axis, bool textScreen, double now_s);
    std::string Hold(SDL_GameControllerButton direction, bool textScreen, double now_s);

    // Per button, the key string on the graphics and on the text screens.
    std::array<std::string, SDL_CONTROLLER_BUTTON_MAX> play_{}, menu_{};
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    // The stick's last direction per pad and axis: -1, 0 or 1.
    std::map<std::pair<SDL_JoystickID, int>, int> stick_;
    bool started_ = false;
    SDL_GameControllerButton held_ = SDL_CONTROLLER_BUTTON_INVALID;  // a d-pad direction
    double next_repeat_s_ = 0;
};

}  // namespace platform
