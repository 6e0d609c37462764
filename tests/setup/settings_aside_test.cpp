// The settings screen over a running program: the program's picture, cursor,
// typed keys, clock and toolkit state come back as they were.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cua/cua.h"
#include "general/general.h"
#include "platform/harness.h"
#include "platform/registry.h"
#include "platform/sys.h"
#include "settings_fixture.h"
#include "setup/settings_screen.h"
#include "tests/support/headless_run.h"

namespace setup::testing {
namespace {

using SettingsAside = SettingsRun;

// What a player sees of the program, and its clock.
struct Seen {
    std::string shot, text;
    int mode;
    float timer;
    float random;       // the next number the program draws
    std::string state;  // the registered state: the program's toolkit record
    bool operator==(const Seen&) const = default;
};

Seen Look(const std::string& shotFile) {
    EXPECT_TRUE(platform::WriteShot(shotFile));
    std::ifstream in(shotFile, std::ios::binary);
    return {{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()},
            platform::TextDump(),
            platform::ScreenMode(),
            SysTimer(),
            SysRandom(),
            platform::StateJson()};
}

struct AsideCase {
    std::string what;
    int mode;          // the program's screen mode
    std::string keys;  // for the settings screen
    bool changed;
};

TEST_F(SettingsAside, TheProgramComesBackAsItWas) {
    const std::vector<AsideCase> cases = {
        {"VGA picture, mute chosen", kVgaScreen, "key Tab\nkey Tab\nkey Tab\nkey Tab\nkey Space\nkey Enter\n",
         true},
        {"EGA picture, cancelled", kEgaScreen, "key Down\nkey Esc\n", false},
        {"text screen with the toolkit, OK unchanged", kTextScreen, "key Enter\n", false},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(SettingsFile());
        platform::Settings settings = platform::DefaultSettings();
        Seen before, after;
        bool changed = false;
        std::string typedBefore;
        // A key the program has not read yet stays in its buffer.
        torveld_test::RunProgram("wait 1\nkey x\nwait 1\n" + c.keys + "wait 1\n", [&] {
            cua::RegisterToolkitState();
            cua::CUAInit("TORVELD3.HLP", general::ExtendedKey(59));
            cua::Set("BoxStyle 2");
            SysSetMode(c.mode);
            if (c.mode == kTextScreen) {
                cua::DialogFrame(1, 2, 80, 25, " The game's dialog ", " ESC=CANCEL", 15, 7, 1);
            } else {
                SysPalette(1, c.mode == kVgaScreen ? 0x2A : 5);
                SysLine(10, 10, 200, 150, 1, LineKind::kFilledBox);
            }
            SysColour(14, 1);
            SysLocate(5, 7, 1);
            SysPrint("the game", false);
            while (SysTimer() < 43201.5F) SysCharAt(1, 1, 0);  // until the key is typed
            SysRandomize(7);
            before = Look((dir_ / "before.png").string());
            SysRandomize(7);
            changed = ChangeSettingsAside(SettingsFile(), settings);
            after = Look((dir_ / "after.png").string());
            typedBefore = SysInkey();
        });
        EXPECT_TRUE(before == after) << c.what;
        EXPECT_EQ(typedBefore, "x") << c.what;
        EXPECT_EQ(changed, c.changed) << c.what;
        EXPECT_EQ(settings.muted, c.changed) << c.what;
        EXPECT_EQ(std::filesystem::exists(SettingsFile()), c.changed) << c.what;
    }
}

}  // namespace
}  // namespace setup::testing
