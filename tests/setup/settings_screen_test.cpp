// The settings screen driven as a player would: every control by keys and by
// the mouse, what OK and Cancel give back, and what the screen shows.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/harness.h"
#include "settings_fixture.h"
#include "setup/settings_screen.h"
#include "tests/support/headless_run.h"

namespace setup::testing {
namespace {

using platform::Settings;
using SettingsScreen = SettingsRun;

// One row of the control table, played as a run of its own: `keys` goes to a dialog that starts
// from the default settings, and the row passes when both the dialog's answer and the whole
// settings record come out as the row says.
struct ControlCase {
    std::string what;
    std::string keys;  // script lines for the dialog
    bool ok;           // the dialog ends with OK
    // Applied to a fresh copy of the defaults to build the expected record, so a row names just
    // the fields that should differ. The comparison covers the rest, and a control that also
    // disturbs a neighbouring setting fails its row.
    std::function<void(Settings&)> change;
};

// From the first field: Tab n times.
std::string Tabs(int n) {
    // Zero tabs give an empty string, which leaves the focus on the scale. Counting from there, 1
    // is the filter, 2 the volume, 3 to 6 the four check boxes, 7 the list of game keys, 8 and 9
    // the key and pad button binders, 10 OK and 11 CANCEL. A field added or moved in the dialog
    // shifts these numbers in every test that uses them.
    std::string keys;
    for (int i = 0; i < n; ++i) keys += "key Tab\n";
    return keys;
}

// Mouse rows depend on the dialog's layout, since Click takes a fixed column and row; key rows
// depend on the order of its fields. Moving a widget means updating both kinds of row.
TEST_F(SettingsScreen, EveryControlByKeysAndByTheMouse) {
    // Leaves the expected record at the defaults. With OK this says that nothing was changed on
    // balance, as when mute is pressed twice; with Cancel it says that a change made in the dialog
    // must not reach the caller's settings.
    const auto none = [](Settings&) {};
    // The scale rows count from the default item: one Down gives 1, two give 2 and four give 4, so
    // the fifth Down in the row that stops at the last must neither wrap round nor move on. The
    // gamepad rows set a single entry and so expect the other default buttons to stay, while the
    // key rows replace the whole map.
    const std::vector<ControlCase> cases = {
        {"Enter at once", "key Enter\n", true, none},
        {"Esc at once", "key Esc\n", false, none},
        {"scale by Down", "key Down\nkey Down\nkey Enter\n", true, [](Settings& s) { s.scale = 2; }},
        {"scale stops at the last", "key Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Enter\n", true,
         [](Settings& s) { s.scale = 4; }},
        {"scale by a click", Click(6, 12) + "key Enter\n", true, [](Settings& s) { s.scale = 3; }},
        {"filter by keys", Tabs(1) + "key Down\nkey Down\nkey Enter\n", true,
         [](Settings& s) { s.filter = "linear"; }},
        {"filter by a click", Click(20, 10) + "key Enter\n", true, [](Settings& s) { s.filter = "nearest"; }},
        {"volume by Up", Tabs(2) + "key Up\nkey Up\nkey Enter\n", true, [](Settings& s) { s.volume = 60; }},
        {"volume by a click", Click(37, 9) + "key Enter\n", true, [](Settings& s) { s.volume = 0; }},
        {"fullscreen by Space", Tabs(3) + "key Space\nkey Enter\n", true,
         [](Settings& s) { s.fullscreen = true; }},
        {"fullscreen by a click", Click(6, 18) + "key Enter\n", true,
         [](Settings& s) { s.fullscreen = true; }},
        {"mute by Space", Tabs(4) + "key Space\nkey Enter\n", true, [](Settings& s) { s.muted = true; }},
        {"mute twice", Tabs(4) + "key Space\nkey Space\nkey Enter\n", true, none},
        {"mute by a click", Click(24, 18) + "key Enter\n", true, [](Settings& s) { s.muted = true; }},
        {"low-pass by Space", Tabs(5) + "key Space\nkey Enter\n", true,
         [](Settings& s) { s.low_pass = false; }},
        {"low-pass by a click", Click(6, 19) + "key Enter\n", true, [](Settings& s) { s.low_pass = false; }},
        {"focus pause by Space", Tabs(6) + "key Space\nkey Enter\n", true,
         [](Settings& s) { s.pause_on_focus_loss = false; }},
        {"focus pause by a click", Click(30, 19) + "key Enter\n", true,
         [](Settings& s) { s.pause_on_focus_loss = false; }},
        {"Right and Left move between fields", "key Right\nkey Right\nkey Left\nkey Down\nkey Enter\n", true,
         [](Settings& s) { s.filter = "nearest"; }},
        {"Space on OK", "key Down\n" + Tabs(10) + "key Space\n", true, [](Settings& s) { s.scale = 1; }},
        {"Space on CANCEL", "key Down\n" + Tabs(11) + "key Space\n", false, none},
        {"Shift+Tab wraps to CANCEL", "key Down\nkey ShiftTab\nkey Space\n", false, none},
        {"letter O", "key Down\nkey o\n", true, [](Settings& s) { s.scale = 1; }},
        {"letter C", "key Down\nkey c\n", false, none},
        {"Esc after changes", Tabs(4) + "key Space\nkey Esc\n", false, none},
        {"click OK", "key Down\n" + Click(31, 22), true, [](Settings& s) { s.scale = 1; }},
        {"click CANCEL", "key Down\n" + Click(46, 22), false, none},
        {"bind a key by keys",
         Tabs(7) + "key Down\nkey Tab\nkey Space\nwait 0.5\nkey a\nwait 0.5\nkey Enter\n", true,
         [](Settings& s) {
             // The map runs from host key to game key. Down moves the list from Left to Right, Tab
             // reaches the binder, Space starts it, and the typed a is stored as "A". Assigning
             // the whole map also demands that no other binding is left.
             s.keys = {{"A", "Right"}};
         }},
        {"bind a key by the mouse", Click(52, 11) + Click(50, 19) + "key PgDn\nwait 0.5\n" + Click(31, 22),
         true,
         [](Settings& s) {
             // The stored name is the host's, PageDown, although the script calls the key PgDn.
             s.keys = {{"PageDown", "Up"}};
         }},
        {"Enter and Ins by their host names",
         Tabs(8) + "key Space\nkey Enter\nkey ShiftTab\nkey Down\nkey Tab\n"
                   "key Space\nkey Ins\nwait 0.5\nkey Enter\n",
         true,
         [](Settings& s) {
             // While the binder waits, Enter is a key to bind and does not close the dialog.
             // Shift+Tab then goes back to the list, where Down picks Right for the second
             // binding; the last Enter, with no binder waiting, is the one that means OK.
             s.keys = {{"Return", "Left"}, {"Insert", "Right"}};
         }},
        {"Ctrl keys are not taken", Tabs(8) + "key Space\nkey Ctrl+A\nkey b\nwait 0.5\nkey Enter\n", true,
         [](Settings& s) {
             // Ctrl+A neither binds nor ends the wait, so the b after it is the key that gets
             // bound.
             s.keys = {{"B", "Left"}};
         }},
        {"Esc keeps the binding and the dialog", Tabs(8) + "key Space\nkey Esc\nwait 0.5\nkey Enter\n", true,
         none},
        {"a binding cancelled", Tabs(8) + "key Space\nkey a\nwait 0.5\nkey Esc\n", false, none},
        {"bind a gamepad button",
         Tabs(7) + "key Down\nkey Down\n" + Tabs(2) +
             "key Space\nwait 0.5\nkey x\nbutton y\n"
             "wait 0.5\nkey Enter\n",
         true, [](Settings& s) { s.gamepad_play["y"] = "Up"; }},
        {"a button by the mouse, its key spent",
         Click(65, 19) + "wait 0.5\nbutton leftshoulder\nkey Enter\nwait 0.5\n" + Click(31, 22), true,
         [](Settings& s) { s.gamepad_play["leftshoulder"] = "Left"; }},
        {"a button waited for in vain", Click(65, 19) + "key Esc\nwait 0.5\nkey Enter\n", true, none},
        {"click outside every widget", Click(5, 16) + "key Down\nkey Enter\n", true,
         [](Settings& s) { s.scale = 1; }},
    };
    for (const auto& c : cases) {
        Settings settings = platform::DefaultSettings();
        bool ok = false;
        // The closing wait leaves the dialog time to return before the script runs out. RunProgram
        // expects by default that the program comes back, so a dialog still open at the end fails
        // the row even if its settings look right.
        torveld_test::RunProgram("wait 1\n" + c.keys + "wait 1\n", [&] { ok = SettingsDialog(settings); });
        Settings expected = platform::DefaultSettings();
        c.change(expected);
        EXPECT_EQ(ok, c.ok) << c.what;
        EXPECT_EQ(settings, expected) << c.what;
    }
}

TEST_F(SettingsScreen, ShowsTheSettingsItWasGiven) {
    Settings settings = platform::DefaultSettings();
    settings.scale = 7;  // not among the items: offered as one more
    settings.filter = "linear";
    // Like the scale of 7, a value outside the usual items; the screen must show it as the chosen
    // one.
    settings.volume = 35;
    settings.muted = true;
    settings.low_pass = false;
    settings.keys = {{"K", "Left"}};
    torveld_test::RunProgram("wait 1\nkey Enter\nwait 1\n", [&] { SettingsDialog(settings); });
    // Read after the run has ended, so the check relies on the dialog's text still being on the
    // text screen then.
    const std::string screen = platform::TextDump();
    for (const char* shown :
         {"Torveld3  Settings", "(o) 7X", "( ) FIT", "(o) LINEAR", "( ) SHARP", "(o) 35", "( ) 100",
          "[ ] Fullscreen", "[X] Mute", "[ ] Low-pass", "[X] Pause on focus loss", "Left  K", "Up    -",
          "<BIND KEY>", "<OK>", "<CANCEL>", "F1=HELP"})
        EXPECT_NE(screen.find(shown), std::string::npos) << shown;
    // OK without touching them keeps the values no item names.
    EXPECT_EQ(settings.scale, 7);
    EXPECT_EQ(settings.volume, 35);
}

// Walks the focus through all twelve fields in Tab order, which also pins down the positions that
// the other tests reach by counting tabs.
TEST_F(SettingsScreen, HelpKeyOpensTheTopicOfTheFocusedField) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "HELP: SCALE"},
        {Tabs(1), "HELP: FILTER"},
        {Tabs(2), "HELP: VOLUME"},
        {Tabs(3), "HELP: FULLSCREEN"},
        {Tabs(4), "HELP: MUTE"},
        {Tabs(5), "HELP: LOW-PASS"},
        {Tabs(6), "HELP: FOCUS PAUSE"},
        {Tabs(7), "HELP: KEYS TO BIND"},
        {Tabs(8), "HELP: BIND KEY"},
        {Tabs(9), "HELP: PAD BUTTON"},
        {Tabs(10), "HELP: OK BUTTON"},
        {Tabs(11), "HELP: CANCEL BUTTON"},
    };
    for (const auto& [keys, title] : cases) {
        std::string shown;
        Settings settings = platform::DefaultSettings();
        // The script ends with the help still open, so the dialog does not return by itself; the
        // default expectation would fail here.
        torveld_test::RunProgram(
            "wait 1\n" + keys + "key F1\nwait 1\n", [&] { SettingsDialog(settings); },
            torveld_test::kScriptUsedUp);
        shown = platform::TextDump();
        EXPECT_NE(shown.find(title), std::string::npos) << title;
        // Every topic says something: no "not found" message box.
        EXPECT_EQ(shown.find("Sorry"), std::string::npos) << title;
    }
}

// A filter of a later version, which the group does not list, survives an
// OK that changed something else.
TEST_F(SettingsScreen, AFilterItDoesNotListStays) {
    Settings settings = platform::DefaultSettings();
    settings.filter = "integer";
    torveld_test::RunProgram("wait 1\n" + Tabs(4) + "key Space\nkey Enter\nwait 1\n",
                             [&] { SettingsDialog(settings); });
    EXPECT_EQ(settings.filter, "integer");
    // Shows that the OK took effect. Without it, a dialog that dropped every change would pass the
    // filter check too.
    EXPECT_TRUE(settings.muted);
}

// A script names the buttons as the settings file does; any other name is
// refused before the run starts.
TEST_F(SettingsScreen, ScriptsPressOnlyButtonsTheSettingsName) {
    // In turn: no name, an unknown name, two names, and a capital letter, since button names are
    // matched by case.
    for (const char* bad : {"button", "button z", "button a b", "button A"}) {
        bool ran = false;
        torveld_test::RunProgram(
            std::string(bad) + "\n", [&] { ran = true; }, torveld_test::kScriptError);
        // The exit status alone would not tell a script refused at the start from one refused
        // halfway; the flag shows that the program was never entered.
        EXPECT_FALSE(ran) << bad;
    }
}

TEST_F(SettingsScreen, ANewKeyTakesThePlaceOfTheOldOnes) {
    Settings settings = platform::DefaultSettings();
    // Two host keys lead to Up and one to Left, so the test can tell replacing all the keys of one
    // game key from replacing just one of them, or from clearing the whole map.
    settings.keys = {{"W", "Up"}, {"Keypad 8", "Up"}, {"K", "Left"}};
    // Up is the third game key.
    torveld_test::RunProgram("wait 1\n" + Tabs(7) +
                                 "key Down\nkey Down\nkey Tab\nkey Space\nkey Home\nwait 0.5\n"
                                 "key Enter\nwait 1\n",
                             [&] { SettingsDialog(settings); });
    // Binding Home to Up removes both W and Keypad 8, while K keeps Left because a different game
    // key was chosen.
    const std::map<std::string, std::string> expected = {{"Home", "Up"}, {"K", "Left"}};
    EXPECT_EQ(settings.keys, expected);
}

}  // namespace
}  // namespace setup::testing
