// Files on channels: text lines with DOS line ends, end of file, seek, DOS
// names in any case, the directory search mask, the safe replacement of
// output files, memory-image files, and the built-in CD.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <csignal>

#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/harness.h"
#include "platform/sys.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/headless_run.h"

namespace fs = std::filesystem;

namespace {

// Each test works in a fresh directory that is the current one.
class Files : public testing::Test {
protected:
    // The old directory is noted before the change. Tests can then use bare file names, both in
    // their own checks and in the program under test.
    void SetUp() override {
        old_ = fs::current_path();
        dir_ = fs::temp_directory_path() / ("pcore_files_" + std::to_string(::getpid()));
        // Clears what an interrupted run with the same process id may have left; a stray file
        // would upset the tests that count directory entries.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::current_path(dir_);
    }
    void TearDown() override {
        // Goes back first, so that the process does not stand in a directory that is being
        // deleted.
        fs::current_path(old_);
        fs::remove_all(dir_);
    }
    // Binary mode keeps carriage returns, line feeds and Ctrl-Z exactly as the test gives them.
    // The file is closed when the statement ends.
    static void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(name, std::ios::binary) << bytes;
    }
    // Returns the raw bytes, line ends included. A missing file reads as an empty string, so where
    // the difference matters a test has to ask fs::exists.
    static std::string Read(const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Runs `f` headless; the status of the run.
    template <typename F>
    static int Run(F f) {
        return torveld_test::RunProgram(
            "",
            [&] {
                f();
                SysEnd(0);
            },
            torveld_test::EndsWith(0));
    }
    // Runs `f`, which must fail with `message`.
    template <typename F>
    static void ExpectFailure(F f, const std::string& message) {
        // Standard error is captured both to look for the message and to keep an expected failure
        // out of the test log.
        testing::internal::CaptureStderr();
        EXPECT_EQ(torveld_test::RunProgram(
                      "", [&] { f(); }, torveld_test::kStops),
                  1);
        EXPECT_NE(testing::internal::GetCapturedStderr().find(message), std::string::npos) << message;
    }
    fs::path old_, dir_;
};

TEST_F(Files, ReadLinesDropsLineEnds) {
    // CR LF, LF and CR each end one line. The two CRs after "three" are therefore two ends with an
    // empty line between them, and "last" counts although no line end follows it.
    Write("LINES.TXT", "one\r\ntwo\nthree\r\rfive\r\nlast");
    std::vector<std::string> lines;
    ASSERT_EQ(Run([&] {
                  SysOpen("LINES.TXT", OpenMode::kInput, 1);
                  while (!SysEof(1)) lines.push_back(SysReadLine(1));
                  SysClose(1);
              }),
              0);
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three", "", "five", "last"}));
}

TEST_F(Files, CtrlZEndsATextFile) {
    // The end of file has to be reported at the Ctrl-Z, although more bytes follow it; otherwise
    // the loop would also collect "garbage".
    Write("Z.TXT",
          "a\r\n\x1a"
          "garbage");
    std::vector<std::string> lines;
    Run([&] {
        SysOpen("Z.TXT", OpenMode::kInput, 1);
        while (!SysEof(1)) lines.push_back(SysReadLine(1));
    });
    EXPECT_EQ(lines, (std::vector<std::string>{"a"}));
}

TEST_F(Files, ReadingPastTheEndFails) {
    Write("ONE.TXT", "only\r\n");
    ExpectFailure(
        [] {
            SysOpen("ONE.TXT", OpenMode::kInput, 1);
            // The first read takes the single line and succeeds; the second is the one that must
            // fail.
            SysReadLine(1);
            SysReadLine(1);
        },
        "Input past end of file");
}

TEST_F(Files, WriteLineEndsWithCrLf) {
    Run([] {
        // The last argument says whether the line is ended. "de" is written without an end, so "f"
        // continues it and the file has two lines, not three.
        SysOpen("OUT.TXT", OpenMode::kOutput, 1);
        SysWriteLine(1, "abc", true);
        SysWriteLine(1, "de", false);
        SysWriteLine(1, "f", true);
        SysClose(1);
    });
    EXPECT_EQ(Read("OUT.TXT"), "abc\r\ndef\r\n");
}

TEST_F(Files, BinaryReadSeekAndLength) {
    Write("DATA.BIN", "0123456789");
    std::string a, b, c;
    int32_t length = 0, posAfter = 0;
    bool eof = false;
    Run([&] {
        SysOpen("DATA.BIN", OpenMode::kBinary, 1);
        length = SysFileLength(1);
        a = SysReadChars(4, 1);
        // Positions count from 1, so after four characters the next one is at 5.
        posAfter = SysSeek(1);
        // Position 9 of 10 leaves two characters. The read for five returns those two instead of
        // failing, and the end of file is then set.
        SysSeek(1, 9);
        b = SysReadChars(5, 1);  // fewer at the end
        eof = SysEof(1);
        // Seeking back after the end has been reached must make the file readable again.
        SysSeek(1, 1);
        c = SysReadChars(1, 1);
        SysClose(1);
    });
    EXPECT_EQ(length, 10);
    EXPECT_EQ(a, "0123");
    EXPECT_EQ(posAfter, 5);
    EXPECT_EQ(b, "89");
    EXPECT_TRUE(eof);
    EXPECT_EQ(c, "0");
}

TEST_F(Files, NamesMatchInAnyCase) {
    Write("MixedCase.Txt", "found\r\n");
    fs::create_directory("SubDir");
    Write("SubDir/inner.dat", "deep\r\n");
    std::string first, second;
    Run([&] {
        SysOpen("MIXEDCASE.TXT", OpenMode::kInput, 1);
        first = SysReadLine(1);
        SysClose(1);
        // The backslash separates folders, and the folder name is matched in any case just like
        // the file name.
        SysOpen("subdir\\INNER.DAT", OpenMode::kInput, 1);
        second = SysReadLine(1);
        SysClose(1);
        // Writing replaces the existing file rather than adding a second one.
        SysOpen("mixedcase.txt", OpenMode::kOutput, 1);
        SysWriteLine(1, "new", true);
        SysClose(1);
    });
    EXPECT_EQ(first, "found");
    EXPECT_EQ(second, "deep");
    EXPECT_EQ(Read("MixedCase.Txt"), "new\r\n");
    // Where the file system itself ignores case, the lower-case name exists too but is the same
    // file, so this fails only for a second file. The order matters: equivalent is asked only once
    // the name is known to exist.
    EXPECT_FALSE(fs::exists("mixedcase.txt") && !fs::equivalent("mixedcase.txt", "MixedCase.Txt"));
}

TEST_F(Files, OpenFailures) {
    // A missing file and a missing folder on the way to it have messages of their own, as the next
    // two lines show.
    ExpectFailure([] { SysOpen("MISSING.TXT", OpenMode::kInput, 1); }, "File not found");
    ExpectFailure([] { SysOpen("NODIR\\X.TXT", OpenMode::kInput, 1); }, "Path not found");
    ExpectFailure([] { SysOpen("BAD|NAME", OpenMode::kOutput, 1); }, "Bad file name");
    // No channel has been opened in this run, so number 1 stands for nothing.
    ExpectFailure([] { SysReadLine(1); }, "Bad file name or number");
    // A read-only file is not replaced, although its directory is writable.
    Write("LOCKED.CFG", "kept\r\n");
    fs::permissions("LOCKED.CFG", fs::perms::owner_read);
    // The lower-case spelling must lead to the locked file and be refused, not create a second
    // file beside it.
    ExpectFailure([] { SysOpen("locked.cfg", OpenMode::kOutput, 1); }, "Permission denied");
    fs::permissions("LOCKED.CFG", fs::perms::owner_all);
    EXPECT_EQ(Read("LOCKED.CFG"), "kept\r\n");
}

TEST_F(Files, OutputReplacesTheOldFileOnlyWhenClosed) {
    Write("SCORES.HSC", "old\r\n");
    bool oldKeptWhileOpen = false;
    // A stop while the file is open keeps the old contents.
    testing::internal::CaptureStderr();
    torveld_test::RunProgram(
        "",
        [&] {
            SysOpen("SCORES.HSC", OpenMode::kOutput, 1);
            SysWriteLine(1, "half", true);
            // Looks at the directory in the middle of the run: the line has been written, but the
            // old contents must still stand under the file's own name.
            oldKeptWhileOpen = Read("SCORES.HSC") == "old\r\n";
            // Ends the run with the file still open and without the commit that a normal end
            // makes.
            SysStop();
        },
        torveld_test::kStops);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(oldKeptWhileOpen);
    EXPECT_EQ(Read("SCORES.HSC"), "old\r\n");
    // A normal end commits the file even without a close; no temporary remains.
    Run([] {
        SysOpen("SCORES.HSC", OpenMode::kOutput, 1);
        SysWriteLine(1, "new", true);
    });
    EXPECT_EQ(Read("SCORES.HSC"), "new\r\n");
    // Counts the directory entries, which include names with a leading dot, so a temporary file
    // left over from either run would make it more than 1.
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator{}), 1);
}

TEST_F(Files, FindFirstHonoursTheAttributeMask) {
    Write("PLAIN.HLP", "x");
    Write("RDONLY.HLP", "x");
    fs::permissions("RDONLY.HLP", fs::perms::owner_read);
    fs::create_directory("FOLDER.HLP");
    Write(".hidden", "x");
    // With mask 33 plain and read-only files are found, but neither folders nor names with a
    // leading dot. Mask 16 finds the folder and mask 2 the dot file. A name on drive A: is never
    // found here, while C: stands for the current drive.
    const struct {
        const char* name;
        int mask;
        bool found;
    } cases[] = {
        {"PLAIN.HLP", 33, true},   {"plain.hlp", 33, true},    {"RDONLY.HLP", 33, true},
        {"FOLDER.HLP", 33, false}, {"FOLDER.HLP", 16, true},   {".hidden", 33, false},
        {".hidden", 2, true},      {"NONE.HLP", 33, false},    {"*.HLP", 33, true},
        {"P?AIN.*", 33, true},     {"A:PLAIN.HLP", 33, false}, {"C:PLAIN.HLP", 33, true},
    };
    std::vector<bool> results;
    Run([&] {
        // The answers are collected inside the run and checked after it, so a wrong one does not
        // disturb the program.
        for (const auto& c : cases) results.push_back(SysFindFirst(c.name, c.mask));
    });
    // If the run broke off early there are fewer answers than cases; stopping here says so
    // plainly.
    ASSERT_EQ(results.size(), std::size(cases));
    for (std::size_t i = 0; i < results.size(); ++i) EXPECT_EQ(results[i], cases[i].found) << cases[i].name;
    fs::permissions("RDONLY.HLP", fs::perms::owner_all);
}

TEST_F(Files, ShellRunsOnlyDirectoryCommands) {
    fs::create_directory("GAME");
    Write("GAME/INSIDE.TXT", "in\r\n");
    std::string line;
    Run([&] {
        SysShell("CD GAME");
        // Can only be found if CD really moved the program into GAME, because the name carries no
        // folder.
        SysOpen("INSIDE.TXT", OpenMode::kInput, 1);
        line = SysReadLine(1);
        SysClose(1);
        SysShell("CD ..");
        SysShell("CD A:\\");  // another drive's directory: nothing here
        SysShell("C:");
        // Must be refused with a message on the program's screen. If the host's shell ran it after
        // all, SHELL.TXT would appear.
        SysShell("echo hello > SHELL.TXT");
    });
    EXPECT_EQ(line, "in");
    EXPECT_FALSE(fs::exists("SHELL.TXT"));
    EXPECT_NE(platform::TextDump().find("cannot be run"), std::string::npos);
}

TEST_F(Files, LoadImageCopiesTheBytesAtAWordOffset) {
    // The length 12 is given explicitly because the bytes contain zeros, at which a plain C string
    // would end. The first seven bytes do not reach the buffer; the last five are the data.
    Write("IMG.DAT", std::string("\xFD\x00\xA0\x00\x00\x05\x00"
                                 "\x01\x02\x03\x04\x05",
                                 12));
    // Filling with -1 makes both untouched words and untouched half words visible.
    std::vector<int16_t> buffer(6, -1);
    Run([&] { SysLoadImage("img.dat", buffer, 2); });
    // The offset counts words, so the data starts at element 2, low byte first: 01 02 becomes
    // 0x0201. The fifth byte fills just the low half of element 4, whose high half keeps the FF of
    // the old -1, giving 0xFF05. Elements 0, 1 and 5 stay as they were.
    EXPECT_EQ(buffer, (std::vector<int16_t>{-1, -1, 0x0201, 0x0403, static_cast<int16_t>(0xFF05), -1}));
}

// A save that writes two lines and closes.
void SaveScores(const std::string& text) {
    SysOpen("SCORES.HSC", OpenMode::kOutput, 1);
    SysWriteLine(1, text, true);
    SysClose(1);
}

// A directory iterator leaves out "." and ".." but not other names with a leading dot, so leftover
// temporary files are counted.
int EntriesHere() {
    return static_cast<int>(std::distance(fs::directory_iterator("."), fs::directory_iterator{}));
}

TEST_F(Files, SaveKeepsThePermissionsOfTheOldFileOnly) {
    const struct {
        const char* what;
        fs::perms old;
        bool through_link;  // SCORES.HSC is a link planted to another file
        fs::perms saved;
    } cases[] = {
        {"group may write", static_cast<fs::perms>(0664), false, static_cast<fs::perms>(0664)},
        {"owner only", static_cast<fs::perms>(0600), false, static_cast<fs::perms>(0600)},
        {"set-user-id, through a link", static_cast<fs::perms>(04755), true, static_cast<fs::perms>(0755)},
        {"set-group-id and sticky", static_cast<fs::perms>(03640), false, static_cast<fs::perms>(0640)},
    };
    for (const auto& c : cases) {
        fs::remove("SCORES.HSC");
        fs::remove("ELSEWHERE");
        const std::string file = c.through_link ? "ELSEWHERE" : "SCORES.HSC";
        Write(file, "old\r\n");
        fs::permissions(file, c.old);
        if (c.through_link) fs::create_symlink("ELSEWHERE", "SCORES.HSC");
        ASSERT_EQ(Run([] { SaveScores("new"); }), 0) << c.what;
        EXPECT_EQ(Read("SCORES.HSC"), "new\r\n") << c.what;
        EXPECT_EQ(fs::symlink_status("SCORES.HSC").permissions(), c.saved) << c.what;
        if (c.through_link) {
            EXPECT_EQ(Read("ELSEWHERE"), "old\r\n") << c.what;
        }
    }
}

// The temporary files of saves of SCORES.HSC now in the folder.
std::vector<std::string> Temporaries() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator("."))
        if (e.path().filename().string().starts_with(".SCORES.HSC.new")) names.push_back(e.path().filename());
    return names;
}

TEST_F(Files, SaveNeverWritesThroughALinkAtTheTemporaryName) {
    Write("SCORES.HSC", "old\r\n");
    Write("VICTIM", "untouched");
    ASSERT_EQ(Run([] {
                  // Where this save writes shows the names the next saves try:
                  // links are planted there.
                  SysOpen("SCORES.HSC", OpenMode::kOutput, 1);
                  const std::vector<std::string> now = Temporaries();
                  ASSERT_EQ(now.size(), 1u);
                  const std::string name = now[0];
                  const std::size_t dot = name.rfind('.');
                  const int used = std::stoi(name.substr(dot + 1));
                  const std::string next = name.substr(0, dot + 1);
                  SysClose(1);
                  fs::create_symlink("VICTIM", next + std::to_string(used + 1));
                  fs::create_symlink("NOWHERE", next + std::to_string(used + 2));  // dangling
                  SaveScores("new");
              }),
              0);
    EXPECT_EQ(Read("SCORES.HSC"), "new\r\n");
    EXPECT_EQ(Read("VICTIM"), "untouched");
    EXPECT_FALSE(fs::exists(fs::symlink_status("NOWHERE")));
}

TEST_F(Files, TheNextSaveRemovesWhatAKilledSaveLeftAndNothingElse) {
    Write("SCORES.HSC", "old\r\n");
    const std::vector<std::string> kept = {
        ".OTHER.HSC.new0.0",   // another file's
        ".SCORES.HSC.new1.0",  // a live process's save in progress
        ".SCORES.HSC.new0",    // no process named
        ".SCORES.HSC.new0.0", ".SCORES.HSC.new12x.0", ".SCORES.HSC.new99999999999.0",
    };
    for (const auto& name : kept) Write(name, "kept");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Not through torveld_test::RunProgram: the child kills itself in the
        // middle of the run, so the run never ends and a failure the fixture
        // added in the child would never reach this test. The parent checks
        // instead that the child died of the signal, at the write it made.
        platform::RunHeadless("", [] {
            SysOpen("SCORES.HSC", OpenMode::kOutput, 1);
            SysWriteLine(1, "half", true);
            ::kill(::getpid(), SIGKILL);
        });
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(Read("SCORES.HSC"), "old\r\n");
    const std::string left = ".SCORES.HSC.new" + std::to_string(child) + ".";
    std::string leftover;
    for (const auto& name : Temporaries())
        if (name.starts_with(left)) leftover = name;
    ASSERT_FALSE(leftover.empty());
    EXPECT_EQ(Read(leftover), "half\r\n");
    ASSERT_EQ(Run([] { SaveScores("new"); }), 0);
    EXPECT_EQ(Read("SCORES.HSC"), "new\r\n");
    EXPECT_FALSE(fs::exists(leftover));
    for (const auto& name : kept) EXPECT_TRUE(fs::exists(name)) << name;
}

// A copy of the program in a child process saving SCORES.HSC, eight lines,
// in steps the test gives: it opens the file and writes two lines, then
// waits to be told to finish the save or to die there.
class Saver {
public:
    explicit Saver(char tag) : tag_(tag) {
        int toChild[2], toParent[2];
        if (::pipe(toChild) != 0 || ::pipe(toParent) != 0) ADD_FAILURE() << "no pipe";
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(toChild[1]);
            ::close(toParent[0]);
            // Not through torveld_test::RunProgram, as in the killed save
            // above: the parent checks how the child ended.
            const int status = platform::RunHeadless("", [&] {
                SysOpen("SCORES.HSC", OpenMode::kOutput, 1);
                for (int line = 1; line <= 2; ++line) SysWriteLine(1, Line(tag, line), true);
                char word = 0;
                (void)!::write(toParent[1], "o", 1);
                if (::read(toChild[0], &word, 1) != 1 || word == 'd') ::kill(::getpid(), SIGKILL);
                for (int line = 3; line <= 8; ++line) SysWriteLine(1, Line(tag, line), true);
                SysClose(1);
            });
            ::_exit(status);
        }
        ::close(toChild[0]);
        ::close(toParent[1]);
        to_child_ = toChild[1];
        char opened = 0;
        EXPECT_EQ(::read(toParent[0], &opened, 1), 1) << tag << " did not open the file";
        ::close(toParent[0]);
    }
    ~Saver() {
        if (to_child_ >= 0) Step('d');
    }
    Saver(const Saver&) = delete;
    Saver& operator=(const Saver&) = delete;

    // 'f': finish the save, which must succeed; 'd': die in the middle of it.
    void Step(char word) {
        (void)!::write(to_child_, &word, 1);
        ::close(to_child_);
        to_child_ = -1;
        int status = 0;
        ::waitpid(pid_, &status, 0);
        if (word == 'f')
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << tag_ << " failed to save";
        else EXPECT_TRUE(WIFSIGNALED(status)) << tag_ << " did not die";
    }
    static std::string Line(char tag, int line) { return std::string(1, tag) + std::to_string(line); }
    static std::string Whole(char tag) {
        std::string text;
        for (int line = 1; line <= 8; ++line) text += Line(tag, line) + "\r\n";
        return text;
    }

private:
    char tag_;
    pid_t pid_ = -1;
    int to_child_ = -1;
};

TEST_F(Files, TwoCopiesSavingAtOnceLeaveAWholeFile) {
    const struct {
        const char* steps;  // both open in turn, then: "Af" A finishes, "Bd" B dies, ...
        char whole;         // whose file is there at the end ('O': the old one)
    } cases[] = {
        {"Af Bf", 'B'}, {"Bf Af", 'A'}, {"Af Bd", 'A'}, {"Bd Af", 'A'}, {"Bf Ad", 'B'}, {"Ad Bd", 'O'},
    };
    for (const auto& c : cases) {
        Write("SCORES.HSC", Saver::Whole('O'));
        Saver a('A'), b('B');
        for (const std::string& step : {std::string(c.steps, 2), std::string(c.steps + 3, 2)})
            (step[0] == 'A' ? a : b).Step(step[1]);
        EXPECT_EQ(Read("SCORES.HSC"), Saver::Whole(c.whole)) << c.steps;
        // The next save clears what the dead left; nothing else remains.
        ASSERT_EQ(Run([] { SaveScores("next"); }), 0);
        EXPECT_EQ(EntriesHere(), 1) << c.steps;
    }
}

TEST_F(Files, AFullDiskKeepsTheOldFileAndSaysSo) {
    Write("SCORES.HSC", "old\r\n");
    testing::internal::CaptureStderr();
    int status = 0;
    {
        const torveld_test::FileSizeLimit limit(64 * 1024);
        status = torveld_test::RunProgram(
            "wait 1\nkey Enter\n", [] { SaveScores(std::string(100 * 1024, 'x')); }, torveld_test::kStops);
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.find("Disk full"), std::string::npos) << err;
    EXPECT_NE(platform::TextDump().find("Hit any key to return to system"), std::string::npos);
    EXPECT_EQ(Read("SCORES.HSC"), "old\r\n");
    EXPECT_EQ(EntriesHere(), 1);
}

// The same on a real full file system, where one can be mounted (as root).
TEST_F(Files, AFullFileSystemKeepsTheOldFile) {
    fs::create_directory("TINY");
    // Mounting normally needs root; without it the test is skipped, and TearDown removes the empty
    // folder.
    if (::mount("tmpfs", "TINY", "tmpfs", 0, "size=64k") != 0) GTEST_SKIP() << "no tmpfs can be mounted here";
    // The old file is written before the filler, while there is still room for it.
    Write("TINY/SCORES.HSC", "old\r\n");
    // 200 KiB is more than the 64 KiB there are, so this write is cut short on purpose and leaves
    // the file system full.
    Write("TINY/FILLER", std::string(200 * 1024, 'f'));  // takes what is left
    testing::internal::CaptureStderr();
    const int status = torveld_test::RunProgram(
        "wait 1\nkey Enter\n",
        [] {
            SysChangeDir("TINY");
            SaveScores(std::string(8 * 1024, 'x'));
        },
        torveld_test::kStops);
    const std::string err = testing::internal::GetCapturedStderr();
    // The contents and names are collected before the unmount, since afterwards the path shows the
    // empty folder beneath. The checks come after it, so the mount is gone by the time they run.
    const std::string kept = Read("TINY/SCORES.HSC");
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator("TINY")) names.push_back(e.path().filename().string());
    ::umount2("TINY", MNT_DETACH);
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.find("Disk full"), std::string::npos) << err;
    EXPECT_EQ(kept, "old\r\n");
    // The two names are SCORES.HSC and FILLER; a temporary file that stayed behind would be a
    // third.
    EXPECT_EQ(names.size(), 2u);
}

TEST(CommandLine, TailWithoutLeadingBlanksInUpperCase) {
    std::string tail;
    // The last argument is the command line given to the program. Its three leading blanks are
    // dropped and the one between the words is kept. Byte E9 is not one of a to z, so upper-casing
    // passes it through, while the x after it changes.
    torveld_test::RunProgram(
        "",
        [&] {
            tail = SysCommandLine();
            SysEnd(0);
        },
        torveld_test::EndsWith(0), "   /h config \xe9x");
    EXPECT_EQ(tail, "/H CONFIG \xe9X");
}

}  // namespace
