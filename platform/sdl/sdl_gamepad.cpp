/*
 * Turns SDL controller events into PC key strings. The constructor resolves the settings' button
 * names into two tables, one per kind of screen, so that an event later needs only a lookup by
 * button number. D-pad presses and stick pushes both end in Hold, which keeps a single held
 * direction and the time of its next repeat; Repeat and SecondsToRepeat work from that pair, so
 * their times must come from the clock given to Handle.
 */
#include "platform/sdl/sdl_gamepad.h"

#include <algorithm>

#include "platform/pc/keyboard.h"

namespace platform {

namespace {

// The stick counts as pushed beyond this, and as back in the middle below
// the second value, so that a stick held near the edge does not chatter.
constexpr int kStickPushed = 16000;
constexpr int kStickReleased = 8000;
// A held direction repeats like a held key: after a pause, then steadily.
constexpr double kRepeatDelay_s = 0.4;
constexpr double kRepeatInterval_s = 0.1;
constexpr double kNoRepeat_s = 3600.0;

bool IsDirection(SDL_GameControllerButton b) {
    return b == SDL_CONTROLLER_BUTTON_DPAD_UP || b == SDL_CONTROLLER_BUTTON_DPAD_DOWN ||
           b == SDL_CONTROLLER_BUTTON_DPAD_LEFT || b == SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
}

// An empty result has three causes: no entry, an entry with an empty name, or a name KeyFromName
// does not know. `found` tells the first from the other two.
std::string KeyString(const std::map<std::string, std::string>& names, const std::string& button,
                      bool& found) {
    const auto it = names.find(button);
    found = it != names.end();
    if (!found || it->second.empty()) return {};
    return KeyFromName(it->second).value_or(std::string());
}

}  // namespace

Gamepads::Gamepads(const Settings& settings) {
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
        const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(b));
        if (name == nullptr) continue;
        bool inPlay = false, inMenu = false;
        play_[static_cast<std::size_t>(b)] = KeyString(settings.gamepad_play, name, inPlay);
        const std::string menu = KeyString(settings.gamepad_menu, name, inMenu);
        // A button the menu mapping leaves out keeps its play key on text screens; one listed
        // there with an empty name gives no key at all.
        menu_[static_cast<std::size_t>(b)] = inMenu ? menu : play_[static_cast<std::size_t>(b)];
    }
}

Gamepads::~Gamepads() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepads::Start() {
    if (started_) return;
    // On failure started_ stays false, so a later call tries again and the destructor does not
    // quit a subsystem that never started.
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

std::string Gamepads::KeyOf(SDL_GameControllerButton button, bool textScreen) const {
    if (button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX) return {};
    return (textScreen ? menu_ : play_)[static_cast<std::size_t>(button)];
}

// The left stick as the d-pad: a key when it is pushed to a side.
std::string Gamepads::Hold(SDL_GameControllerButton direction, bool textScreen, double now_s) {
    // A newer direction replaces the older one, even from another pad or from the stick.
    held_ = direction;
    next_repeat_s_ = now_s + kRepeatDelay_s;
    return KeyOf(direction, textScreen);
}

std::string Gamepads::Repeat(double now_s, bool textScreen) {
    if (held_ == SDL_CONTROLLER_BUTTON_INVALID || now_s < next_repeat_s_) return {};
    // Counting from the due time keeps the rhythm: due at 10.0 and called at 10.03, the next is
    // 10.1. Called at 10.5, 10.1 is already past, so the next becomes 10.6.
    next_repeat_s_ += kRepeatInterval_s;
    // Late (the program was busy): one repeat now, not a burst to catch up.
    if (next_repeat_s_ < now_s) next_repeat_s_ = now_s + kRepeatInterval_s;
    return KeyOf(held_, textScreen);
}

double Gamepads::SecondsToRepeat(double now_s) const {
    if (held_ == SDL_CONTROLLER_BUTTON_INVALID) return kNoRepeat_s;
    return std::max(0.0, next_repeat_s_ - now_s);
}

std::string Gamepads::StickKey(const SDL_ControllerAxisEvent& axis, bool textScreen, double now_s) {
    if (axis.axis != SDL_CONTROLLER_AXIS_LEFTX && axis.axis != SDL_CONTROLLER_AXIS_LEFTY) return {};
    int& direction = stick_[{axis.which, axis.axis}];
    const int value = axis.value;
    int now = direction;
    // Between the thresholds the old direction stays: 12000 after 20000 is still 1, but 12000
    // coming from the middle is still 0.
    if (value >= kStickPushed) now = 1;
    else if (value <= -kStickPushed) now = -1;
    else if (value > -kStickReleased && value < kStickReleased) now = 0;
    if (now == direction) return {};
    const bool x = axis.axis == SDL_CONTROLLER_AXIS_LEFTX;
    const auto as = [x](int d) {
        return x ? (d > 0 ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT : SDL_CONTROLLER_BUTTON_DPAD_LEFT)
                 : (d > 0 ? SDL_CONTROLLER_BUTTON_DPAD_DOWN : SDL_CONTROLLER_BUTTON_DPAD_UP);
    };
    // Only this axis's own old direction is let go, so a newer one from the d-pad or the other
    // axis goes on repeating. This must precede Hold, whose direction it would otherwise clear.
    if (direction != 0 && held_ == as(direction)) Release();
    direction = now;
    if (now == 0) return {};
    return Hold(as(now), textScreen, now_s);
}

std::string Gamepads::Handle(const SDL_Event& event, bool textScreen, double now_s) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which);
            if (pad == nullptr) return {};
            const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            // A pad already open is closed once more to give back the extra reference SDL counted.
            // The map is keyed by instance id because the removal event carries that, while the
            // added event carries a device index.
            if (pads_.contains(id)) SDL_GameControllerClose(pad);
            else pads_[id] = pad;
            return {};
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            const auto it = pads_.find(event.cdevice.which);
            if (it != pads_.end()) {
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
            }
            // held_ does not record its pad, so removing any pad ends the repeat.
            Release();
            std::erase_if(stick_, [&](const auto& s) { return s.first.first == event.cdevice.which; });
            return {};
        }
        case SDL_CONTROLLERBUTTONDOWN: {
            const auto button = static_cast<SDL_GameControllerButton>(event.cbutton.button);
            if (IsDirection(button)) return Hold(button, textScreen, now_s);
            return KeyOf(button, textScreen);
        }
        case SDL_CONTROLLERBUTTONUP:
            if (static_cast<SDL_GameControllerButton>(event.cbutton.button) == held_) Release();
            return {};
        case SDL_CONTROLLERAXISMOTION:
            return StickKey(event.caxis, textScreen, now_s);
        default:
            return {};
    }
}

}  // namespace platform
