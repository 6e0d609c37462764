#include "platform/sdl/sdl_gamepad.h"

#include <cstdio>

#include "platform/keyboard.h"

namespace platform {

namespace {

// The stick counts as pushed beyond this, and as back in the middle below
// the second value, so that a stick held near the edge does not chatter.
constexpr int kStickPushed = 16000;
constexpr int kStickReleased = 8000;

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
        bool in_play = false, in_menu = false;
        play_[static_cast<std::size_t>(b)] = KeyString(settings.gamepad_play, name, in_play);
        const std::string menu = KeyString(settings.gamepad_menu, name, in_menu);
        menu_[static_cast<std::size_t>(b)] = in_menu ? menu : play_[static_cast<std::size_t>(b)];
    }
}

Gamepads::~Gamepads() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepads::Start() {
    if (started_) return;
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

std::string Gamepads::KeyOf(SDL_GameControllerButton button, bool text_screen) const {
    if (button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX) return {};
    return (text_screen ? menu_ : play_)[static_cast<std::size_t>(button)];
}

// The left stick as the d-pad: a key when it is pushed to a side.
std::string Gamepads::StickKey(const SDL_ControllerAxisEvent& axis, bool text_screen) {
    if (axis.axis != SDL_CONTROLLER_AXIS_LEFTX && axis.axis != SDL_CONTROLLER_AXIS_LEFTY) return {};
    int& direction = stick_[{axis.which, axis.axis}];
    const int value = axis.value;
    int now = direction;
    if (value >= kStickPushed) now = 1;
    else if (value <= -kStickPushed) now = -1;
    else if (value > -kStickReleased && value < kStickReleased) now = 0;
    if (now == direction) return {};
    direction = now;
    if (now == 0) return {};
    const bool x = axis.axis == SDL_CONTROLLER_AXIS_LEFTX;
    const SDL_GameControllerButton as =
        x ? (now > 0 ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT : SDL_CONTROLLER_BUTTON_DPAD_LEFT)
          : (now > 0 ? SDL_CONTROLLER_BUTTON_DPAD_DOWN : SDL_CONTROLLER_BUTTON_DPAD_UP);
    return KeyOf(as, text_screen);
}

std::string Gamepads::Handle(const SDL_Event& event, bool text_screen) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which);
            if (pad == nullptr) return {};
            const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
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
            std::erase_if(stick_, [&](const auto& s) { return s.first.first == event.cdevice.which; });
            return {};
        }
        case SDL_CONTROLLERBUTTONDOWN:
            return KeyOf(static_cast<SDL_GameControllerButton>(event.cbutton.button), text_screen);
        case SDL_CONTROLLERAXISMOTION:
            return StickKey(event.caxis, text_screen);
        default:
            return {};
    }
}

}  // namespace platform
