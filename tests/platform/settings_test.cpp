// The port's settings file: what is written reads back the same, a bad line
// is skipped and named while the rest holds, the run's changes are merged
// into the file as it is at the end, a file the player protected is left
// alone, and the command line wins over the file.
#include "platform/host/settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/harness.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

// Each test gets a folder of its own under the temp directory, named by process number and test
// name, so that test programs running side by side do not touch each other's files. SetUp makes no
// folder: until Write or a save creates the file, path_ is only a name.
class SettingsFile : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("torveld3-settings-" + std::to_string(::getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed never reached TearDown, and a later process can get the same
        // number; what it left would show up in Files().
        fs::remove_all(dir_);
        // dir_ plays the part of the config folder, so pointing XDG_CONFIG_HOME at it must make
        // SettingsPath() give exactly path_.
        path_ = (dir_ / "torveld3" / "torveld3.ini").string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Starts from an empty folder, so copies kept aside by an earlier case are gone. Binary mode
    // keeps CR, CR LF and zero bytes as the case spells them.
    void Write(const std::string& text) {
        fs::remove_all(dir_);
        fs::create_directories(fs::path(path_).parent_path());
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // the caller loads it.
        std::ofstream(path_, std::ios::binary) << text;
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Lists everything beside the settings file, hidden names included, so a temporary file left
    // by a save is noticed. The folder must exist, or the iterator throws.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(fs::path(path_).parent_path()))
            names.push_back(e.path().filename().string());
        // The directory gives its entries in no fixed order; sorting lets the tests compare whole
        // lists.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Loads the file; what it said on stderr in `said`.
    LoadedSettings Load(std::string& said) const {
        // Captures do not nest: a test must have fetched its own captured stderr before it calls
        // Load.
        testing::internal::CaptureStderr();
        LoadedSettings loaded = ReadSettingsFile(path_);
        said = testing::internal::GetCapturedStderr();
        return loaded;
    }

    fs::path dir_;
    std::string path_;
};

// Settings from the defaults with one change.
Settings With(const std::function<void(Settings&)>& change) {
    Settings s = DefaultSettings();
    change(s);
    return s;
}

// A process number that is no one's: a child that has ended.
pid_t DeadProcess() {
    const pid_t child = ::fork();
    // _exit skips the exit handlers and stdio buffers copied from the parent, which would
    // otherwise run or be printed twice.
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    // The child has been waited for by now; without that it would stay a zombie, and its number
    // would still count as a process.
    return child;
}

// Saves twice: the first save has to make the folders and the file, the second finds a file with a
// mode of the player's and leftovers of two other saves beside it.
TEST_F(SettingsFile, ASaveKeepsThePlayersPermissionsAndClearsWhatKilledSavesLeft) {
    Settings s = DefaultSettings();
    s.volume = 40;
    ASSERT_TRUE(SaveSettings(path_, s));
    // The folders made for it are the player's alone.
    EXPECT_EQ(fs::status(dir_ / "torveld3").permissions(), fs::perms::owner_all);
    // Set by hand between the saves, so a save that puts a new file in place of the old one has to
    // carry the mode over.
    fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write);
    // The number after "new" is the process that was saving. This one has ended, so its file is
    // rubbish that the next save removes.
    const std::string dead = ".torveld3.ini.new" + std::to_string(DeadProcess()) + ".0";
    // The parent of this test is still running, so a file with its number may be a save in
    // progress and has to stay.
    const std::string alive = ".torveld3.ini.new" + std::to_string(::getppid()) + ".3";
    // Cut off in the middle of a name, as a save killed halfway leaves it. None of it may get into
    // the real file.
    std::ofstream(fs::path(path_).parent_path() / dead) << "[sound]\nvol";
    std::ofstream(fs::path(path_).parent_path() / alive) << "[sound]\nvol";
    s.volume = 50;
    ASSERT_TRUE(SaveSettings(path_, s));
    EXPECT_EQ(LoadSettings(path_).volume, 50);
    EXPECT_EQ(fs::status(path_).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // The dead process's file is gone, and the save's own temporary file as well. The dot sorts
    // before the letter, hence the order.
    EXPECT_EQ(Files(), (std::vector<std::string>{alive, "torveld3.ini"}));
}

// Each setting of the list at a value other than its default.
Settings EveryListedSettingChanged() {
    // The changes pile up in one Settings, so a single save and load covers the whole list at
    // once.
    Settings s = DefaultSettings();
    for (const SettingRow& row : kSettingList) {
        // Taken before this row is changed, while s still holds its default.
        const std::string byDefault = ValueText(row, s);
        // Candidates for any kind of row: the two words, both ends of the range, then the row's
        // names. The first that differs from the default and is accepted wins. For volume, 0..100
        // with default 100, the words are no numbers, so "0" is taken.
        std::vector<std::string> values{"true", "false", std::to_string(row.low), std::to_string(row.high)};
        values.insert(values.end(), row.names.begin(), row.names.end());
        for (const std::string& v : values)
            if (v != byDefault && SetFromText(row, s, v)) break;
        // Fails for a row that none of the candidates could change, so a new kind of setting
        // cannot pass the round trip untested at its default.
        EXPECT_NE(ValueText(row, s), byDefault) << row.key;
    }
    return s;
}

TEST_F(SettingsFile, EverythingWrittenReadsBackTheSame) {
    const std::string longKey(194, 'K');
    const struct {
        const char* what;
        Settings settings;
    } cases[] = {
        {"the defaults", DefaultSettings()},
        {"every setting of the list changed", EveryListedSettingChanged()},
        {"a window placed left of the screen", With([](Settings& s) {
             // Left of the screen means a negative x, so the sign has to survive writing and
             // reading.
             s.window_x = -20;
             s.window_y = 40;
         })},
        {"keys and buttons bound and unbound", With([](Settings& s) {
             // Replaces the whole map. The empty target marks Q as unbound, which has to come back
             // as an entry and not vanish as if Q had never been mentioned.
             s.keys = {{"W", "Up"}, {"Keypad +", "F"}, {"Q", ""}};
             s.gamepad_play["a"] = "Space";
             s.gamepad_play["x"] = "";
             s.gamepad_menu["y"] = "Y";
         })},
        {"a key name of 194 characters", With([&](Settings& s) { s.keys[longKey] = "Up"; })},
        {"keys bound to characters the file gives a meaning", With([](Settings& s) {
             // Bare, a semicolon or # would start a comment and leave the binding without a value;
             // the writer has to quote such text.
             s.keys = {{"W", ";"}, {"E", "#"}, {"R", "="}, {"T", "\""}, {"Y", "["}, {"U", "\\"}};
         })},
        {"key names the file gives a meaning", With([](Settings& s) {
             // The same on the left of the equals sign: without quotes "a=b" would be split at its
             // own sign, and " spaced " would lose its blanks.
             s.keys = {{";", "Up"},       {"=", "Down"},      {"#", "Left"}, {"[", "Right"}, {"\"", "Esc"},
                       {"Keypad ;", "F"}, {" spaced ", "F1"}, {"a=b", "F2"}, {"\\", "F3"}};
         })},
    };
    // The folder is removed for each case, so every save starts from nothing and no case can read
    // the file of the one before.
    for (const auto& c : cases) {
        fs::remove_all(dir_);
        ASSERT_TRUE(SaveSettings(path_, c.settings)) << c.what;  // the folder does not exist yet
        EXPECT_EQ(Files(), std::vector<std::string>{"torveld3.ini"}) << c.what;
        std::string said;
        // Compares the whole Settings, so a value that leaks into another field fails as well as
        // one that is lost.
        EXPECT_EQ(Load(said).settings, c.settings) << c.what << "\n" << Read(path_);
        EXPECT_EQ(said, "") << c.what;
    }
    // A value the reader would refuse is never written.
    const Settings refused = With([](Settings& s) {
        // Five values of different kinds: a number past its range, an unknown PC key, an unknown
        // button, and key names holding a line end or a zero byte, which no line of the file could
        // carry.
        s.volume = 500;
        s.keys["W"] = "NoSuchKey";
        s.gamepad_play["z"] = "Enter";
        s.keys["Two\nlines"] = "Up";
        // The length is given because a plain literal would stop at the zero: 4 + 1 + 4 = 9
        // characters.
        s.keys[std::string("Zero\0byte", 9)] = "Up";
    });
    // The writer leaves out each of them, so the text reads back as plain defaults.
    EXPECT_EQ(ParseSettings(SettingsText(refused)), DefaultSettings()) << SettingsText(refused);
    // Looked for separately, since comparing the parsed settings would not show a stray zero byte
    // in the text itself.
    EXPECT_EQ(SettingsText(refused).find('\0'), std::string::npos);
}

TEST_F(SettingsFile, ABadLineIsSkippedAndNamedAndTheOthersHold) {
    // A case is either the bad line alone or a section header and the bad line under it; the
    // checks below work out the line number from that.
    const struct {
        const char* line;
        const char* named;  // in the message, after "line 3 (...): "
    } cases[] = {
        {"volume = 300", "it wants a whole number 0..100"},
        {"volume = loud", "it wants a whole number 0..100"},
        {"bass = 1", "no such setting in [sound]"},
        {"muted = maybe", "it wants true or false"},
        {"just some text", "not a setting (name = value)"},
        {"\"open = 1", "a quote without its end"},
        {"[colour]", "no such section"},
        {"[sound", "a section name without its ]"},
        {"[keys]\nW = NoSuchKey", "no such PC key"},
        {"[gamepad]\nz = Enter", "no such gamepad button"},
        {"[gamepad.menu]\na = Sideways", "no such PC key"},
        {"[window]\nscale = 17", "it wants a whole number 0..16"},
        {"[window]\nfilter = blurry", "it wants nearest, sharp, linear or integer"},
        {"[window]\nx = 10px", "it wants a whole number -16384..16384 or centred"},
        {"[focus]\npause_on_focus_loss = maybe", "it wants true or false"},
    };
    for (const auto& c : cases) {
        // Good lines before and after the bad one still count.
        const std::string text =
            std::string("[sound]\nlow_pass = false\n") + c.line + "\n[keys]\nW = Up\n[sound]\nvolume = 40\n";
        // Valid lines stand on both sides, and [sound] is opened a second time, so the test also
        // shows that a repeated section goes on where it left off.
        Write(text);
        std::string said;
        const LoadedSettings loaded = Load(said);
        // Read before the bad line, while the key and the volume checked next come after it:
        // neither side may be lost.
        EXPECT_FALSE(loaded.settings.low_pass) << c.line;
        EXPECT_EQ(loaded.settings.keys, (std::map<std::string, std::string>{{"W", "Up"}})) << c.line;
        EXPECT_EQ(loaded.settings.volume, 40) << c.line;
        // An ASSERT, because messages[0] is read next and must exist.
        ASSERT_EQ(loaded.messages.size(), 1u) << c.line << ": " << said;
        // The text after the last line end. With none, rfind gives npos, and npos + 1 wraps to 0,
        // which takes the whole string.
        const std::string line = std::string(c.line).substr(std::string(c.line).rfind('\n') + 1);
        // Two good lines come first, so a lone bad line is the 3rd of the file. With a header of
        // its own, as in "[keys]" and "W = NoSuchKey", it is the 4th.
        const int number = std::string(c.line).find('\n') == std::string::npos ? 3 : 4;
        EXPECT_EQ(loaded.messages[0],
                  "the settings file " + path_ + ", line " + std::to_string(number) + " (" + line +
                      "): " + c.named +
                      (std::string(c.named) == "no such section" ? " (its lines are skipped)" : "") +
                      "; skipped");
        EXPECT_EQ(said, "torveld3: " + loaded.messages[0] + "\n");
        EXPECT_EQ(Files(), std::vector<std::string>{"torveld3.ini"}) << c.line;
        // Loading never tidies the file: the bad line stays as the player typed it.
        EXPECT_EQ(Read(path_), text) << c.line;
    }
    // Every bad line is named, not only the first.
    Write("[sound]\nvolume = 300\nmuted = maybe\n[keys]\nW = Up\nS = Nowhere\n");
    std::string said;
    const LoadedSettings loaded = Load(said);
    ASSERT_EQ(loaded.messages.size(), 3u) << said;
    EXPECT_NE(loaded.messages[0].find("line 2 (volume = 300)"), std::string::npos);
    EXPECT_NE(loaded.messages[1].find("line 3 (muted = maybe)"), std::string::npos);
    EXPECT_NE(loaded.messages[2].find("line 6 (S = Nowhere)"), std::string::npos);
    EXPECT_EQ(loaded.settings.keys.at("W"), "Up");
}

TEST_F(SettingsFile, LineEndsAndLongLinesReadAlike) {
    const std::string comment = "; " + std::string(300, 'c');
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"LF", "[sound]\nvolume = 40\n[keys]\nW = Up\n"},
        {"CR LF", "[sound]\r\nvolume = 40\r\n[keys]\r\nW = Up\r\n"},
        {"CR", "[sound]\rvolume = 40\r[keys]\rW = Up\r"},
        {"mixed, no end at the end", "[sound]\r\nvolume = 40\r[keys]\nW = Up"},
        {"blanks, comments and a comment of 300 characters",
         comment + "\n  [sound]  ; the sound\n\tvolume=40   ; loud enough\n\n# keys\n[keys]\n" + comment +
             "\nW = Up\n"},
    };
    // One expected result for all the spellings, since line ends, blanks and comments carry no
    // meaning.
    Settings expected = DefaultSettings();
    expected.volume = 40;
    expected.keys["W"] = "Up";
    for (const auto& c : cases) {
        Write(c.text);
        std::string said;
        EXPECT_EQ(Load(said).settings, expected) << c.what;
        EXPECT_EQ(said, "") << c.what;
    }
}

TEST_F(SettingsFile, AFileThatIsNoTextGivesTheDefaultsAndIsKeptAside) {
    const struct {
        const char* what;
        // A std::string, as the first text goes on past a zero byte: 8 + 17 + 1 + 9 = 35
        // characters, the length given to it.
        std::string text;
        const char* named;
    } cases[] = {
        {"a zero byte", std::string("[sound]\nlow_pass = false\n\0[nonsense", 35), "not a text file"},
        {"a huge file", "[sound]\n" + std::string(100 * 1024, ';') + "\n", "larger than 65536 bytes"},
    };
    for (const auto& c : cases) {
        Write(c.text);
        std::string said;
        // Nothing of such a file is used, not even the valid low_pass line before the zero byte.
        EXPECT_EQ(Load(said).settings, DefaultSettings()) << c.what;
        EXPECT_NE(said.find(c.named), std::string::npos) << said;
        EXPECT_NE(said.find("kept as " + path_ + ".damaged\n"), std::string::npos) << said;
        // The file is renamed, not copied: its old name is free again for the next save.
        EXPECT_EQ(Files(), std::vector<std::string>{"torveld3.ini.damaged"}) << c.what;
        // EXPECT_TRUE on the comparison, so a failure does not print 100 KB of semicolons.
        EXPECT_TRUE(Read(path_ + ".damaged") == c.text) << c.what;
    }
    // A second damaged file does not replace the first one kept; with every
    // name taken the file stays where it is, and no save writes into it.
    const std::string damaged("a\0b", 3);
    // Written directly, because Write would empty the folder and with it the ".damaged" copy kept
    // from the last case.
    std::ofstream(path_, std::ios::binary) << damaged;
    std::string said;
    Load(said);
    EXPECT_EQ(Read(path_ + ".damaged.2"), damaged);
    // Together with ".damaged" and ".damaged.2" these fill all 999 names. Each file holds its own
    // number, so an overwritten one would be noticed.
    for (int n = 3; n <= 999; ++n) std::ofstream(path_ + ".damaged." + std::to_string(n)) << n;
    // The load before moved the file away, so it is put back to meet a folder with no name left.
    std::ofstream(path_, std::ios::binary) << damaged;
    Load(said);
    EXPECT_NE(said.find("left as it is (999 damaged copies are kept already)"), std::string::npos) << said;
    EXPECT_EQ(Read(path_), damaged);
    EXPECT_EQ(Read(path_ + ".damaged.999"), "999");
    testing::internal::CaptureStderr();
    // The volume differs between the two settings, so a save is really due; it must refuse rather
    // than replace a file it could not read as text.
    EXPECT_FALSE(SaveSettingsChanges(path_, DefaultSettings(), With([](Settings& s) { s.volume = 10; })));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("left alone"), std::string::npos);
    EXPECT_EQ(Read(path_), damaged);
}

TEST_F(SettingsFile, OnlyTheRunsChangesAreMergedIntoTheFileAsItIsAtTheEnd) {
    // What the run started with. The merge compares the end with this and not with the file, so
    // edits made on disk meanwhile are not taken for changes of the run.
    const Settings start = With([](Settings& s) {
        s.volume = 30;
        s.keys["W"] = "Up";
    });
    const struct {
        const char* what;
        // Empty means that there is no file at all when the run ends.
        std::string on_disk;  // the file when the run ends (edited meanwhile)
        std::function<void(Settings&)> change;
        std::string expected;
    } cases[] = {
        {"a value replaced in its line; comments, unknown keys and edits kept",
         "; mine\n[sound]\nvolume = 30 ; was 30\nbass = 9\n[keys]\nW = Up\nQ = Down\n",
         [](Settings& s) { s.volume = 80; },
         "; mine\n[sound]\nvolume = 80\nbass = 9\n[keys]\nW = Up\nQ = Down\n"},
        {"another instance's change stays", "[sound]\nvolume = 30\n[window]\nfilter = linear\n",
         [](Settings& s) { s.muted = true; },
         "[sound]\nvolume = 30\nmuted = true\n[window]\nfilter = linear\n"},
        {"back at the default: the line goes", "[sound]\nvolume = 30\nmuted = true\n",
         [](Settings& s) { s.volume = 100; }, "[sound]\nmuted = true\n"},
        {"a new section at the end, the file's own line ends", "; mine\r\n[keys]\r\nW = Up\r\n",
         [](Settings& s) { s.fullscreen = true; },
         "; mine\r\n[keys]\r\nW = Up\r\n\r\n[window]\r\nfullscreen = true\r\n"},
        {"a file gone meanwhile comes back with the change only", "", [](Settings& s) { s.keys["E"] = ";"; },
         "\n[keys]\nE = \";\"\n"},
        {"a bad line of that key replaced, other bad lines kept",
         "[sound]\nvolume = 300\nnonsense\n[keys]\nW = Up", [](Settings& s) { s.volume = 50; },
         "[sound]\nvolume = 50\nnonsense\n[keys]\nW = Up"},
        {"a key unbound and a binding removed", "[keys]\nW = Up\n[gamepad]\n",
         [](Settings& s) {
             // W has a line in the file and no binding by default, so taking the line out is
             // enough.
             s.keys.erase("W");
             // Button a is bound by default. With no line the default would return at the next
             // load, so the removal has to be written as "a = none".
             s.gamepad_play.erase("a");
         },
         "[keys]\n[gamepad]\na = none\n"},
    };
    for (const auto& c : cases) {
        fs::remove_all(dir_);
        if (!c.on_disk.empty()) Write(c.on_disk);
        Settings end = start;
        c.change(end);
        ASSERT_TRUE(SaveSettingsChanges(path_, start, end)) << c.what;
        // In a file that exists, a new section follows a blank line; a file made afresh starts
        // with the header, so the leading line end of that case is dropped.
        EXPECT_EQ(Read(path_), c.on_disk.empty() ? c.expected.substr(1) : c.expected) << c.what;
        EXPECT_EQ(Files(), std::vector<std::string>{"torveld3.ini"}) << c.what;
    }
    // Nothing changed: nothing is written, not even a missing file.
    fs::remove_all(dir_);
    // Having nothing to save counts as success, and not even the folder is made.
    EXPECT_TRUE(SaveSettingsChanges(path_, start, start));
    EXPECT_FALSE(fs::exists(dir_));
}

TEST_F(SettingsFile, AFileThePlayerProtectedIsLeftAlone) {
    const struct {
        const char* what;
        fs::perms mode;
        const char* said_on_load;  // empty: read as usual
        const char* said_on_save;
    } cases[] = {
        {"read-only", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, "",
         "is read-only: it is left alone"},
        {"unreadable", fs::perms::none, "cannot be read (no read permission); using the defaults",
         "cannot be read (no read permission): it is left alone"},
    };
    const std::string text = "[sound]\nvolume = 30\n";
    for (const auto& c : cases) {
        Write(text);
        fs::permissions(path_, c.mode);
        std::string said;
        const LoadedSettings loaded = Load(said);
        // 30 comes from the file, 100 is the default used when the file could not be read.
        EXPECT_EQ(loaded.settings.volume, std::string(c.said_on_load).empty() ? 30 : 100) << c.what;
        EXPECT_NE(said.find(c.said_on_load), std::string::npos) << said;
        testing::internal::CaptureStderr();
        // 70 differs from both 30 and 100, so in either case there is a change to save and the
        // refusal is due to the file's mode.
        EXPECT_FALSE(SaveSettingsChanges(path_, loaded.settings, With([](Settings& s) { s.volume = 70; })));
        said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(path_ + " " + c.said_on_save + ", and this run's changes are not saved"),
                  std::string::npos)
            << said;
        EXPECT_EQ(fs::status(path_).permissions(), c.mode) << c.what;
        EXPECT_EQ(Read(path_), text) << c.what;
        EXPECT_EQ(Files(), std::vector<std::string>{"torveld3.ini"}) << c.what;
        fs::permissions(path_, fs::perms::owner_all);
    }
}

TEST_F(SettingsFile, TheFileIsFoundUnderTheConfigFolder) {
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    // Copied before setenv, which may invalidate the text getenv points to. Afterwards the old
    // pointer only tells whether the variable was set.
    const std::string saved = oldConfig ? oldConfig : "";
    setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
    EXPECT_EQ(SettingsPath(), path_);
    // The XDG rules want absolute paths. A relative one would make the file depend on the folder
    // the program is started from.
    setenv("XDG_CONFIG_HOME", "relative/is/ignored", 1);
    EXPECT_NE(SettingsPath(), "relative/is/ignored/torveld3/torveld3.ini");
    // Unset and empty are different states, so a variable that was not there is removed again
    // instead of being set to nothing.
    if (oldConfig) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
}

TEST_F(SettingsFile, TheCommandLineWinsOverTheFileAndHeadlessRunsReadNone) {
    Write(
        "[window]\nscale = 2\nfullscreen = true\nfilter = nearest\n[sound]\nvolume = 30\nmuted = perhaps\n");
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = oldConfig ? oldConfig : "";
    setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
    const auto parse = [](std::vector<std::string> args) {
        args.insert(args.begin(), "torveld3");
        std::vector<char*> argv;
        // argv points into the strings of args, so args must not grow or move after this; the
        // program name is put in front before.
        for (auto& a : args) argv.push_back(a.data());
        int status = 0;
        testing::internal::CaptureStderr();
        auto options = ParseOptions(static_cast<int>(argv.size()), argv.data(), status);
        testing::internal::GetCapturedStderr();
        return options;
    };
    const auto fromFile = parse({});
    const auto overridden = parse({"--volume", "70", "--scale", "4", "--filter", "linear"});
    const auto headless = parse({"--headless"});
    // Put back before the first ASSERT, which would leave the test early and hand the changed
    // folder to the tests after it.
    if (oldConfig) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");

    ASSERT_TRUE(fromFile && overridden && headless);
    EXPECT_EQ(fromFile->settings.volume, 30);
    EXPECT_EQ(fromFile->settings.scale, 2);
    EXPECT_TRUE(fromFile->settings.fullscreen);
    EXPECT_EQ(fromFile->settings.filter, "nearest");
    EXPECT_EQ(fromFile->settings_file, path_);
    // The bad line is named for the window to show.
    ASSERT_EQ(fromFile->settings_notes.size(), 1u);
    EXPECT_NE(fromFile->settings_notes[0].find("line 7 (muted = perhaps)"), std::string::npos);
    EXPECT_EQ(overridden->settings.volume, 70);
    EXPECT_EQ(overridden->settings.scale, 4);
    // Not named on the command line, so the file's value stays: the arguments win setting by
    // setting, not as a whole.
    EXPECT_TRUE(overridden->settings.fullscreen);
    EXPECT_EQ(overridden->settings.filter, "linear");
    // The same file was in reach, so this shows that a headless run does not look at it and cannot
    // depend on the player's setup.
    EXPECT_EQ(headless->settings, DefaultSettings());
    EXPECT_EQ(headless->settings_file, "");
    EXPECT_TRUE(headless->settings_notes.empty());
}

}  // namespace
}  // namespace platform
