// Headless runs driven by scripts: keys at idle points, waits in virtual
// time, the end of a script, script errors, and reproducible screenshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/harness.h"
#include "platform/headless/script.h"
#include "platform/registry.h"
#include "platform/sys.h"
#include "tests/support/headless_run.h"

namespace {

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Echoes keys at the cursor until Esc, like a simple entry field.
void EchoUntilEsc() {
    for (;;) {
        const std::string k = SysInkey();
        if (k.empty()) continue;
        if (k == "\x1b") SysEnd(7);
        if (k.size() == 1) SysPrint(k, false);
    }
}

TEST(ScriptHarness, KeysTypedTextAndProgramStatus) {
    const int status = torveld_test::RunProgram("type Hello, world\nkey Enter\ntype again\nkey Esc\n",
                                                EchoUntilEsc, torveld_test::EndsWith(7));
    EXPECT_EQ(status, 7);
    const std::string dump = platform::TextDump();
    // Enter is character 13, which starts a new line.
    EXPECT_EQ(dump.substr(0, 14), "Hello, world  ");
    EXPECT_EQ(dump.substr(81, 6), "again ");
}

TEST(ScriptHarness, UsedUpScriptEndsWithStatusZero) {
    EXPECT_EQ(torveld_test::RunProgram("wait 1\n", EchoUntilEsc, torveld_test::kScriptUsedUp), 0);
    EXPECT_EQ(torveld_test::RunProgram("", EchoUntilEsc, torveld_test::kScriptUsedUp), 0);
}

TEST(ScriptHarness, WaitLetsVirtualTimePass) {
    float start = 0, end = 0;
    torveld_test::RunProgram(
        "clock 10:00:00\nwait 5\n",
        [&] {
            start = SysTimer();
            for (;;) end = SysTimer();
        },
        torveld_test::kScriptUsedUp);
    EXPECT_NEAR(start, 36000.0f, 0.06f);
    EXPECT_NEAR(end - start, 5.0f, 0.12f);
}

TEST(ScriptHarness, ScriptErrorsExitWithTwo) {
    const struct {
        const char* script;
    } cases[] = {{"frobnicate\n"},
                 {"key NoSuchKey\n"},
                 {"wait -1\n"},
                 {"mouse 0 5\n"},
                 {"press middle\n"},
                 {"clock 25:00:00\n"},
                 {"poke NoSuchValue 3\n"},
                 // Numbers beyond a range are refused before they are converted.
                 {"wait 1e19\n"},
                 {"wait 1000001\n"},
                 {"wait nan\n"},
                 {"mouse 99999999999 5\n"},
                 {"version 2\n"},
                 {"version\n"},
                 {"version one\n"},
                 {"version 1 2\n"}};
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(torveld_test::RunProgram(c.script, EchoUntilEsc, torveld_test::kScriptError), 2)
            << c.script;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("line 1"), std::string::npos) << err;
    }
}

// A script opens with the version of the language it is written in; one
// without it still runs, and a version this program does not know is refused
// before the run starts.
// A wait is read as the nearest double to its decimal, as the C library
// reads it, whichever way the reader takes to it.
TEST(ScriptHarness, WaitsReadAsTheLibraryReadsThem) {
    for (const char* seconds :
         {"0.137346", "5", "5.", ".5", "0.000001", "123456.789012345", "999999.999999999",
          "0.1234567890123456", "1e3", "2.5E-1", "0x10", "0000000000000000.5", "7.25"}) {
        std::vector<platform::ScriptCommand> commands;
        std::string error;
        ASSERT_TRUE(platform::ParseScript(std::string("wait ") + seconds + "\n", commands, error))
            << seconds << ": " << error;
        EXPECT_EQ(commands.at(0).seconds, std::stod(seconds)) << seconds;
    }
}

TEST(ScriptHarness, VersionLineComesFirstAndMustBeKnown) {
    const struct {
        const char* script;
        int status;
        const char* error;  // in the message on standard error; empty when none
    } cases[] = {
        {"version 1\ntype ab\nkey Esc\n", 7, ""},
        {"# recorded\n\n  version 1\nkey Esc\n", 7, ""},
        {"type ab\nkey Esc\n", 7, ""},
        {"version 2\nkey Esc\n", 2, "line 1: unknown script version 2 (this program reads version 1)"},
        {"key a\nversion 1\n", 2, "line 2: version must come before every other command"},
        {"version 1\nversion 1\n", 2, "line 2: version must come before"},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        const int status = torveld_test::RunProgram(
            c.script, EchoUntilEsc,
            c.status == 2 ? torveld_test::kScriptError : torveld_test::EndsWith(c.status));
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, c.status) << c.script;
        if (*c.error != 0) {
            EXPECT_NE(err.find(c.error), std::string::npos) << c.script << err;
        }
    }
}

TEST(ScriptHarness, StopWaitingForKeyWithUsedUpScriptEndsWithOne) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(torveld_test::RunProgram(
                  "wait 1\n", [] { SysFail("File not found"); }, torveld_test::kStops),
              1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("File not found"), std::string::npos);
    const std::string dump = platform::TextDump();
    EXPECT_NE(dump.find("File not found"), std::string::npos);
    EXPECT_NE(dump.find("Hit any key to return to system"), std::string::npos);
}

TEST(ScriptHarness, KeyAfterStopEndsWithOne) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(torveld_test::RunProgram(
                  "wait 1\nkey x\nwait 10\n", [] { SysStop(); }, torveld_test::kStops),
              1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("STOP"), std::string::npos);
}

TEST(ScriptHarness, SameScriptGivesSameShotTwice) {
    const auto dir = std::filesystem::temp_directory_path() / "pcore_shots";
    std::filesystem::create_directories(dir);
    const auto program = [] {
        SysSetMode(13);
        for (int i = 0; i < 40; ++i) {
            SysLine(static_cast<int>(SysRandom() * 320), 0, i * 8, 199, i + 32, LineKind::kLine);
        }
        SysColour(14);
        SysPrint("TWICE", false);
        for (;;) SysInkey();
    };
    std::string shots[2];
    for (int run = 0; run < 2; ++run) {
        const auto file = dir / ("shot" + std::to_string(run) + ".png");
        EXPECT_EQ(torveld_test::RunProgram("wait 0.5\nshot " + file.string() + "\n", program,
                                           torveld_test::kScriptUsedUp),
                  0);
        shots[run] = ReadFile(file);
    }
    EXPECT_FALSE(shots[0].empty());
    EXPECT_EQ(shots[0], shots[1]);
    std::filesystem::remove_all(dir);
}

// A script's dumps are saved as every file, but a device at the name has
// nothing to keep: the text goes straight to it, and it is never replaced.
// (The devices are reached through links in a folder of the test's own, so
// that a fault replaces a link there, not a device of the machine.)
TEST(ScriptHarness, OutputToADeviceGoesToItAndNeverReplacesIt) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("pcore_devices_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::create_symlink("/dev/null", dir / "null");
    fs::create_symlink("/dev/full", dir / "full");
    const struct {
        const char* command;
        const char* device;
        torveld_test::Expected ending;
    } cases[] = {
        {"text", "null", torveld_test::kScriptUsedUp},
        {"state", "null", torveld_test::kScriptUsedUp},
        {"text", "full", torveld_test::kScriptError},
        {"shot", "null", torveld_test::kScriptError},  // a picture is for a file
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.command) + " " + c.device;
        testing::internal::CaptureStderr();
        torveld_test::RunProgram(
            "wait 0.2\n" + std::string(c.command) + " " + (dir / c.device).string() + "\n",
            [] {
                for (;;) SysInkey();
            },
            c.ending);
        const std::string said = testing::internal::GetCapturedStderr();
        for (const char* device : {"null", "full"}) {
            EXPECT_TRUE(fs::is_symlink(dir / device)) << what << ": " << device << " was replaced";
        }
        if (c.ending.ending == torveld_test::Ending::kScriptError) {
            EXPECT_NE(said.find("cannot write " + (dir / c.device).string()), std::string::npos)
                << what << ": " << said;
        }
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 2);  // nothing left
    fs::remove_all(dir);
}

// A program that asks for presses and for releases in separate queries, as a
// dialog loop does, must see the press of a click before its release.
TEST(ScriptHarness, ClickIsSeenAsPressThenRelease) {
    std::vector<std::string> seen;
    torveld_test::RunProgram("wait 0.2\nclick 10 5\nwait 0.5\n", [&] {
        SysMouse({.ax = kMouseReset});
        while (seen.size() < 2) {
            for (const SysMouseFunction function : {kMouseButtonPresses, kMouseButtonReleases}) {
                const auto out = SysMouse({.ax = function, .bx = kMouseLeftButton});
                if (out.bx > 0)
                    seen.push_back((function == kMouseButtonPresses ? "press " : "release ") +
                                   std::to_string(out.cx) + "," + std::to_string(out.dx));
            }
        }
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"press 72,32", "release 72,32"}));
}

// What a program leaves on the text screen when it ends stays readable, as at
// the DOS prompt: the rows up to the cursor go to standard output.
TEST(ScriptHarness, TextLeftOnScreenAtTheEndGoesToStandardOutput) {
    testing::internal::CaptureStdout();
    const int status = torveld_test::RunProgram(
        "",
        [] {
            SysPrint("Options:", true);
            SysPrint("", true);
            SysPrint("/? for this screen.", true);
            SysEnd(0);
        },
        torveld_test::EndsWith(0));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Options:\n\n/? for this screen.\n");
}

}  // namespace

// A script has no meaning on the host's clock: without --headless it would
// be dropped silently, so the run is refused.
TEST(ScriptHarness, ScriptWithoutHeadlessIsRefused) {
    std::vector<std::string> args = {"torveld3", "--script", "run.txt"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    int status = 0;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(platform::ParseOptions(static_cast<int>(argv.size()), argv.data(), status));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("--script needs --headless"), std::string::npos);
    EXPECT_EQ(status, 2);
}

// In the window a key comes in the middle of a tick, after the program has
// done what the new tick asked of it; a script's key must come at the same
// point, whichever of the program's polls the platform idles in.
TEST(ScriptHarness, KeyOfATickComesAfterTheWorkThatTickStarts) {
    for (int extraPolls = 0; extraPolls < 4; ++extraPolls) {
        std::vector<std::string> log;
        torveld_test::RunProgram(
            "wait 0.2\nkey a\nwait 0.2\nkey b\nwait 0.5\n",
            [&] {
                float last = -1;
                for (;;) {
                    if (!SysInkey().empty()) log.push_back("key " + std::to_string(SysTimer()));
                    const float now = SysTimer();
                    if (now != last) log.push_back("work " + std::to_string(now));
                    last = now;
                    for (int i = 0; i < extraPolls; ++i) SysTimer();
                }
            },
            torveld_test::kScriptUsedUp);
        for (std::size_t i = 0; i < log.size(); ++i) {
            if (!log[i].starts_with("key ")) continue;
            const std::string work = "work " + log[i].substr(4);
            ASSERT_NE(std::find(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(i), work),
                      log.begin() + static_cast<std::ptrdiff_t>(i))
                << "polls " << extraPolls << ": " << log[i] << " came before the work of its tick";
        }
        EXPECT_EQ(
            std::count_if(log.begin(), log.end(), [](const std::string& s) { return s.starts_with("key"); }),
            2);
    }
}
