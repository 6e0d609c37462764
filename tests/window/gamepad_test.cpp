// A gamepad through SDL's virtual joystick: its buttons and stick arrive as
// the PC keys the game and the dialogs read. Needs no display.
#include <gtest/gtest.h>

#include <vector>

#include "platform/pc/keyboard.h"
#include "platform/sdl/sdl_gamepad.h"

namespace platform {
namespace {

// A virtual SDL joystick is pressed and tilted, and the events that SDL makes of it go through
// Gamepads to come out as key strings. The fixture attaches the pad and swallows its arrival,
// after which Press and Stick change its state and Keys collects what each change gives. Repeats
// are asked for separately with a time given by the test, so nothing waits on a real clock. The
// last test needs no joystick and hands Gamepads events made by hand.
std::string Key(const char* name) { return KeyFromName(name).value(); }

class VirtualPad : public testing::Test {
protected:
    void SetUp() override { Attach(); }
    // The handle is closed before the device is detached. It is null when a test has closed it
    // itself or when attaching failed, and then there is nothing to close.
    void TearDown() override {
        if (joystick_ != nullptr) SDL_JoystickClose(joystick_);
        SDL_JoystickDetachVirtual(index_);
    }

    // Also called by the replugging test, so it sets both the index and the handle anew. The index
    // names the device for attaching and detaching, while the handle is what the buttons and axes
    // are set through.
    void Attach() {
        pads_.Start();
        index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index_, 0) << SDL_GetError();
        joystick_ = SDL_JoystickOpen(index_);
        ASSERT_NE(joystick_, nullptr);
        // The arrival must be handled before any press, because that is when the pad is taken into
        // use; its events would otherwise mix with those of the first press.
        Keys(false);  // the pad's arrival
    }

    // The keys that the events so far give.
    std::vector<std::string> Keys(bool textScreen) {
        std::vector<std::string> keys;
        // A virtual joystick's new state turns into events only when SDL updates its devices,
        // which the pump does.
        SDL_PumpEvents();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            const std::string key = pads_.Handle(event, textScreen, now_s_);
            if (!key.empty()) keys.push_back(key);
        }
        return keys;
    }

    // Events are collected after the press and again after the release. Setting both before one
    // pump would leave no change to report, and joining the two lists shows any key wrongly given
    // on release.
    std::vector<std::string> Press(SDL_GameControllerButton button, bool textScreen) {
        SDL_JoystickSetVirtualButton(joystick_, button, 1);
        auto keys = Keys(textScreen);
        SDL_JoystickSetVirtualButton(joystick_, button, 0);
        const auto onRelease = Keys(textScreen);
        keys.insert(keys.end(), onRelease.begin(), onRelease.end());
        return keys;
    }

    // The axis keeps its value until the next call, so successive calls describe one movement of
    // the stick. Values run from -32768 to 32767.
    std::vector<std::string> Stick(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_JoystickSetVirtualAxis(joystick_, axis, value);
        return Keys(false);
    }

    double now_s_ = 0;  // the clock the events come at
    Settings settings_ = DefaultSettings();
    // Built from settings_, so it must stay declared after it: members are initialised in the
    // order of declaration.
    Gamepads pads_{settings_};
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

TEST_F(VirtualPad, ButtonsGiveTheGamesKeysInPlayAndTheDialogsKeysOnTextScreens) {
    using V = std::vector<std::string>;
    const struct {
        SDL_GameControllerButton button;
        V play, menu;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_A, {"\r"}, {"\r"}},                 // turns; confirms
        {SDL_CONTROLLER_BUTTON_B, {Key("Right")}, {Key("Esc")}},   // drops; cancels
        {SDL_CONTROLLER_BUTTON_X, {"F"}, {}},                      // fires
        {SDL_CONTROLLER_BUTTON_Y, {Key("Ins")}, {}},               // settles
        {SDL_CONTROLLER_BUTTON_START, {"P"}, {"\r"}},              // pauses
        {SDL_CONTROLLER_BUTTON_BACK, {Key("Esc")}, {Key("Esc")}},  // asks to leave
        {SDL_CONTROLLER_BUTTON_DPAD_UP, {Key("Up")}, {Key("Up")}},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, {Key("Down")}, {Key("Down")}},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, {Key("Left")}, {Key("Left")}},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {Key("Right")}, {Key("Right")}},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, {}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Press(c.button, false), c.play) << SDL_GameControllerGetStringForButton(c.button);
        EXPECT_EQ(Press(c.button, true), c.menu) << SDL_GameControllerGetStringForButton(c.button);
    }
}

TEST_F(VirtualPad, TheLeftStickMovesOncePerPushLikeTheDpad) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Stick(SDL_CONTROLLER_AXIS_LEFTX, 30000), V{Key("Right")});
    EXPECT_EQ(Stick(SDL_CONTROLLER_AXIS_LEFTX, 32000), V{});  // held: no second key
    // At 12000 the push still counts as held, so the 30000 after it gives no key. Only the return
    // to 0 lets the stick give another.
    EXPECT_EQ(Stick(SDL_CONTROLLER_AXIS_LEFTX, 12000), V{});  // not yet back in the middle
    EXPECT_EQ(Stick(SDL_CONTROLLER_AXIS_LEFTX, 30000), V{});
    EXPECT_EQ(Stick(SDL_CONTROLLER_AXIS_LEFTX, 0), V{});
    EXPECT_EQ(Stick(SDL_CONTROLLER_AXIS_LEFTX, -30000), V{Key("Left")});
    EXPECT_EQ(Stick(SDL_CONTROLLER_AXIS_LEFTX, 0), V{});
    EXPECT_EQ(Stick(SDL_CONTROLLER_AXIS_LEFTY, -30000), V{Key("Up")});
    // Going straight from one end to the other gives the opposite key without a stop in the
    // middle.
    EXPECT_EQ(Stick(SDL_CONTROLLER_AXIS_LEFTY, 30000), V{Key("Down")});
    EXPECT_EQ(Stick(SDL_CONTROLLER_AXIS_RIGHTX, 30000), V{});  // the right stick is not bound
}

// A held direction repeats as a held key does; other buttons do not.
TEST_F(VirtualPad, AHeldDirectionRepeatsUntilReleased) {
    using V = std::vector<std::string>;
    // Set directly because Press would release the button again.
    SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1);
    EXPECT_EQ(Keys(false), V{Key("Down")});
    // The press came at 0. The first repeat is due by 0.4 and the following ones 0.1 apart, so
    // 0.45 gives nothing and 0.5 does. After the late call at 2.0 the next is due at 2.1, which
    // leaves 0.05 to wait at 2.05.
    const struct {
        double at_s;
        std::string key;
    } steps[] = {{0.3, ""},          {0.4, Key("Down")}, {0.45, ""}, {0.5, Key("Down")},
                 {0.6, Key("Down")}, {2.0, Key("Down")}, {2.01, ""}};  // late: one repeat, not a burst
    for (const auto& s : steps) EXPECT_EQ(pads_.Repeat(s.at_s, false), s.key) << s.at_s;
    EXPECT_NEAR(pads_.SecondsToRepeat(2.05), 0.05, 1e-9);
    SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0);
    Keys(false);
    EXPECT_EQ(pads_.Repeat(5.0, false), "");

    // Keys hands this time to the pads with each event, so the stick's push starts at 10 and its
    // first repeat falls at 10.4.
    now_s_ = 10;
    EXPECT_EQ(Stick(SDL_CONTROLLER_AXIS_LEFTX, -30000), V{Key("Left")});
    EXPECT_EQ(pads_.Repeat(10.4, false), Key("Left"));
    Stick(SDL_CONTROLLER_AXIS_LEFTX, 0);
    EXPECT_EQ(pads_.Repeat(11.0, false), "");

    SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_A, 1);
    Keys(false);
    EXPECT_EQ(pads_.Repeat(20.0, false), "");
    SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_A, 0);
    Keys(false);
}

TEST_F(VirtualPad, APadPluggedAgainWorksAgain) {
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    SDL_JoystickDetachVirtual(index_);
    // The removal has to be handled before the new pad arrives, as it would be when a player pulls
    // the plug.
    Keys(false);
    Attach();
    EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_A, false), std::vector<std::string>{"\r"});
}

TEST(GamepadMapping, TheSettingsRebindAndUnbindButtons) {
    Settings settings = DefaultSettings();
    settings.gamepad_play["a"] = "Space";
    settings.gamepad_play["x"] = "";
    settings.gamepad_menu["a"] = "Y";
    Gamepads pads(settings);
    // Only the type and the button are filled in; the rest stays zero, and no pad has been
    // attached.
    SDL_Event press{};
    press.type = SDL_CONTROLLERBUTTONDOWN;
    press.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    EXPECT_EQ(pads.Handle(press, false, 0), " ");
    EXPECT_EQ(pads.Handle(press, true, 0), "Y");
    press.cbutton.button = SDL_CONTROLLER_BUTTON_X;
    EXPECT_EQ(pads.Handle(press, false, 0), "");
    press.cbutton.button = SDL_CONTROLLER_BUTTON_B;
    EXPECT_EQ(pads.Handle(press, false, 0), Key("Right"));  // the rest keeps the defaults
}

}  // namespace
}  // namespace platform
