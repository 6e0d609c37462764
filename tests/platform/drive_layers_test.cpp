// Drive C: in two layers: the choice of folders for a portable, an
// installed and a redirected program, and files read from the writable
// folder first, then the data folder, and always written to the writable one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/harness.h"
#include "platform/host/folders.h"
#include "platform/host/settings.h"
#include "platform/sys.h"

namespace fs = std::filesystem;

namespace {

// The stream is a temporary, closed at the end of the statement, so the bytes are in the file
// before the next call reads it. The parent folder must exist already; a failed open is not
// reported.
void Write(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// A missing file gives an empty string, the same as an empty file, so tests of existence ask
// fs::exists instead. Binary mode keeps "\r\n" visible to the comparisons.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A scratch folder named by process id, so test programs running side by side do not share one.
// Tests in one process reuse the name, which is why SetUp clears it first.
class TemporaryFolder : public testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("torveld_drive_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override {
        // Only the root gets its rights back here. A test that restricts a folder below it must
        // undo that itself, or remove_all cannot empty that folder.
        fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(root_);
    }
    // Makes the parents too and accepts a folder that exists, so "usr/bin" can follow "usr" in any
    // order.
    fs::path Folder(const std::string& name) {
        fs::create_directories(root_ / name);
        return root_ / name;
    }
    fs::path root_;
};

using ChooseFolders = TemporaryFolder;

// Only folders and SHAPES.DAT are created, never a program file, so the choice must follow from
// the program's path and from where the data lies. For usr/bin/torveld3 the data is found in
// usr/share/torveld3, and with "/xdg" given the writable folder becomes /xdg/torveld3.
TEST_F(ChooseFolders, PortableInstalledRedirectedOrNeither) {
    // A build's game folder, an installation and a program with no data.
    const fs::path game = Folder("build/game"), prefix = Folder("usr");
    // An empty SHAPES.DAT is enough to mark a data folder. "elsewhere" gets none, yet it is still
    // chosen when no data is found near the program.
    Write(game / "SHAPES.DAT", "");
    Folder("usr/bin");
    Folder("usr/games");
    Write(Folder("usr/share/torveld3") / "SHAPES.DAT", "");
    const fs::path elsewhere = Folder("elsewhere"), home = Folder("home");
    struct Case {
        const char* what;
        fs::path program;
        std::string home_option, xdg;
        fs::path writable, data;
    };
    // The home option replaces the writable folder exactly as given, with no "torveld3" added, and
    // leaves the data folder alone. The XDG and home folders do get a subfolder of their own.
    const Case cases[] = {
        {"portable", game / "torveld3", "", "/xdg", game, game},
        {"portable, another home", game / "torveld3", (root_ / "mine").string(), "", root_ / "mine", game},
        {"installed", prefix / "bin/torveld3", "", "/xdg", "/xdg/torveld3", prefix / "share/torveld3"},
        {"installed as Debian keeps games", prefix / "games/torveld3", "", "/xdg", "/xdg/torveld3",
         prefix / "share/torveld3"},
        {"installed, no XDG_DATA_HOME", prefix / "bin/torveld3", "", "", home / ".local/share/torveld3",
         prefix / "share/torveld3"},
        {"installed, a relative XDG_DATA_HOME is ignored", prefix / "bin/torveld3", "", "rel",
         home / ".local/share/torveld3", prefix / "share/torveld3"},
        {"installed, no home folder: nowhere to write",
         prefix / "bin/torveld3",
         "",
         "",
         {},
         prefix / "share/torveld3"},
        {"no data anywhere: the current directory", root_ / "tests/platform_tests", "", "/xdg", elsewhere,
         elsewhere},
    };
    for (const auto& c : cases) {
        // An empty expected writable folder doubles as the mark of the case without a home. The
        // home passed in is then empty too, and the data folder must still be found.
        const std::string homeFolder = c.writable.empty() ? "" : home.string();
        const platform::Folders f =
            platform::ChooseFolders({c.program, elsewhere, c.home_option, c.xdg, homeFolder});
        EXPECT_EQ(f.writable, c.writable) << c.what;
        EXPECT_EQ(f.data, c.data) << c.what;
    }
}

TEST_F(ChooseFolders, APortableFolderThatCannotBeWrittenKeepsItsDataAndWritesAtHome) {
    // Root passes over the permission bits, so taking the write bit away would not make the folder
    // unwritable and the case could not arise.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes every folder";
    const fs::path game = Folder("unpacked");
    Write(game / "SHAPES.DAT", "");
    // Only the write bit goes: reading and searching stay, so SHAPES.DAT is still found and the
    // folder remains the data folder.
    fs::permissions(game, fs::perms::owner_write, fs::perm_options::remove);
    const auto f = platform::ChooseFolders({game / "torveld3", root_, "", "/xdg", "/home/x"});
    // Given back before the expectations, so that TearDown can delete the file inside whatever
    // they find.
    fs::permissions(game, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(f.data, game);
    EXPECT_EQ(f.writable, "/xdg/torveld3");
}

// The home folder is $HOME only when that names a folder from the root;
// else the password database's, never the current directory.
TEST(HomeFolder, AnUnsetEmptyOrRelativeHomeGivesTheUsersOwn) {
    // The record lies in static storage that a later lookup may overwrite. The table below copies
    // pw_dir into its own paths before HomeFolder is called.
    const passwd* user = ::getpwuid(::getuid());
    ASSERT_NE(user, nullptr);
    const char* old = std::getenv("HOME");
    // Copied because changing the environment may invalidate the pointer from getenv. Afterwards
    // the old pointer serves only to tell an unset variable from an empty one.
    const std::string saved = old ? old : "";
    const struct {
        const char* home;  // nullptr: unset
        fs::path found;
    } cases[] = {
        {"/home/elsewhere", "/home/elsewhere"}, {nullptr, user->pw_dir}, {"", user->pw_dir},
        {"relative/home", user->pw_dir},        {".", user->pw_dir},
    };
    // The settings file follows the same home folder.
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    // XDG_CONFIG_HOME is unset for the loop so that the settings path has to come from the home
    // folder, as ".config/torveld3/torveld3.ini" below it.
    const std::string savedConfig = oldConfig ? oldConfig : "";
    ::unsetenv("XDG_CONFIG_HOME");
    for (const auto& c : cases) {
        if (c.home) ::setenv("HOME", c.home, 1);
        else ::unsetenv("HOME");
        EXPECT_EQ(platform::HomeFolder(), c.found) << (c.home ? c.home : "unset");
        EXPECT_EQ(platform::SettingsPath(), (c.found / ".config/torveld3/torveld3.ini").string())
            << (c.home ? c.home : "unset");
    }
    if (old) ::setenv("HOME", saved.c_str(), 1);
    else ::unsetenv("HOME");
    // No else is needed: if the variable was unset at the start, it is still unset from before the
    // loop.
    if (oldConfig) ::setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
}

using FoldersOfThisRun = TemporaryFolder;

TEST_F(FoldersOfThisRun, TheFoldersMadeAreTheUsersAlone) {
    // Neither level exists yet, so the call has to make both. The parent made on the way is
    // checked as strictly as the last folder: full rights for the owner and no bits for group or
    // others.
    const fs::path deep = root_ / "new" / "deeper";
    const auto made = platform::FoldersOfThisRun(deep.string());
    ASSERT_TRUE(made.has_value());
    EXPECT_EQ(made->writable, deep);
    for (const fs::path& folder : {root_ / "new", deep})
        EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all) << folder;
}

// A run with drive C: made of a writable and a data folder.
class Layers : public TemporaryFolder {
protected:
    // The base runs first because Folder needs root_. The initializer's order is writable, then
    // data; swapping them would turn the layers round.
    void SetUp() override {
        TemporaryFolder::SetUp();
        folders_ = {Folder("writable"), Folder("data")};
    }
    // SysEnd(0) ends the program once f has returned, so status 0 means that f ran to its end. A
    // failed file operation ends the run earlier with status 1.
    template <typename F>
    int Run(F f) {
        return platform::RunHeadlessIn(folders_, "", [&] {
            f();
            SysEnd(0);
        });
    }
    // If the run fails, the line stays empty and the expectation names the file, so the caller's
    // comparison fails with a reason beside it.
    std::string ReadLine(const std::string& name) {
        std::string line;
        EXPECT_EQ(Run([&] {
                      SysOpen(name, OpenMode::kInput, 1);
                      line = SysReadLine(1);
                      SysClose(1);
                  }),
                  0)
            << name;
        return line;
    }
    platform::Folders folders_;
};

TEST_F(Layers, TheWritableFolderShadowsTheDataFolder) {
    Write(folders_.data / "VGA.DAT", "shipped\r\n");
    Write(folders_.data / "TORVELD3.DOC", "shipped\r\n");
    // The lower-case name must still hide the data folder's VGA.DAT: names match without regard to
    // case across the layers, not just inside one folder.
    Write(folders_.writable / "vga.dat", "the player's\r\n");
    EXPECT_EQ(ReadLine("VGA.DAT"), "the player's");
    EXPECT_EQ(ReadLine("torveld3.doc"), "shipped");
    // Starts as false, so a run that ends before the search returns also fails the test.
    bool found = false;
    Run([&] { found = SysFindFirst("TORVELD3.DOC", 33); });
    EXPECT_TRUE(found) << "the search sees the data folder";
}

// Covers a file that exists only in the data folder and one that exists in neither. The first must
// be made anew in the writable folder, not changed where it was found.
TEST_F(Layers, WritingGoesToTheWritableFolderAndLeavesTheDataAlone) {
    Write(folders_.data / "TORVELD3.HSC", "shipped\r\n");
    ASSERT_EQ(Run([] {
                  SysOpen("TORVELD3.HSC", OpenMode::kOutput, 1);
                  SysWriteLine(1, "new", true);
                  SysClose(1);
                  // Nothing is written here: opening in binary mode is by itself enough to create
                  // the file.
                  SysOpen("TORVELD3.CFG", OpenMode::kBinary, 1);
                  SysClose(1);
              }),
              0);
    EXPECT_EQ(Read(folders_.writable / "TORVELD3.HSC"), "new\r\n");
    EXPECT_EQ(Read(folders_.data / "TORVELD3.HSC"), "shipped\r\n");
    EXPECT_TRUE(fs::exists(folders_.writable / "TORVELD3.CFG"));
    EXPECT_FALSE(fs::exists(folders_.data / "TORVELD3.CFG"));
    EXPECT_EQ(ReadLine("TORVELD3.HSC"), "new");
}

TEST_F(Layers, AMissingFileListsBothFolders) {
    struct Case {
        const char* what;
        void (*open)();
    };
    const Case cases[] = {
        {"text", [] { SysOpen("SHAPES.DAT", OpenMode::kInput, 1); }},
        {"memory image",
         [] {
             int16_t buffer[4];
             SysLoadImage("SHAPES.DAT", buffer, 0);
         }},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        // The case goes to RunHeadlessIn directly, without Run's closing SysEnd(0), because the
        // failed open is itself what must end the program with status 1.
        EXPECT_EQ(platform::RunHeadlessIn(folders_, "", c.open), 1) << c.what;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("SHAPES.DAT"), std::string::npos) << err;
        EXPECT_NE(err.find("File not found"), std::string::npos) << err;
        // The message gives resolved paths, so the expected ones are resolved as well; they would
        // differ if the temporary folder were reached through a symbolic link.
        EXPECT_NE(err.find(fs::weakly_canonical(folders_.writable).string()), std::string::npos) << err;
        EXPECT_NE(err.find(fs::weakly_canonical(folders_.data).string()), std::string::npos) << err;
    }
}

}  // namespace
