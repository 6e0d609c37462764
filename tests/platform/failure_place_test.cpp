// A failure names what failed and the program's routine that asked for it,
// on the screen where the DOS message stands and on standard error.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/harness.h"
#include "platform/pc/call_site.h"
#include "platform/registry.h"
#include "platform/sys.h"
#include "platform/table.h"
#include "tests/support/headless_run.h"

namespace {

// The samples are signatures as a compiler spells them. The return type, scopes, parameters, a
// trailing const and a "[with ...]" note must all go, and a lambda counts as the function around
// it: "torveld3::FireGun()::<lambda(int, int)>" gives "FireGun". A name without parentheses, such
// as "main", stays whole.
TEST(FailurePlace, RoutineNamesAreBare) {
    const struct {
        const char* function_name;
        const char* routine;
    } cases[] = {
        {"void torveld3::LoadShapes()", "LoadShapes"},
        {"int torveld3::{anonymous}::CellJobKind(int, int)", "CellJobKind"},
        {"std::vector<std::__cxx11::basic_string<char> > torveld3::EffectStrings(int, int)", "EffectStrings"},
        {"void cua::Dialog::Run(const std::map<int, int>&) const", "Run"},
        {"torveld3::FireGun()::<lambda(int, int)>", "FireGun"},
        {"void platform::Grid<T>::Clear(int) [with T = short int]", "Clear"},
        {"main", "main"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::BareRoutine(c.function_name), c.routine) << c.function_name;
}

// The routines that fail below; their names are what the messages must give.
platform::Table1<int, 1, 10> taken;
// The bounds are inclusive, 0 to 3 and -2 to 2. In grid(2, -3) the first index is valid and the
// second lies one below its range, yet the message must show both.
platform::Table2<int, 0, 3, -2, 2> grid;
// Never registered, so its failure has no name to give and the message falls back to "table".
platform::Table1<int, 0, 1> unnamed;

// The table runs from 1 to 10, so 11 is the first index past its end.
void TakeEleventh() { taken(11) = 1; }
void ReadBelowGrid() { (void)grid(2, -3); }
void ReadUnnamed() { (void)unnamed(-1); }
void OpenMissing() { SysOpen("NOSUCH.DAT", OpenMode::kInput, 1); }
// The file exists with no bytes in it: the open succeeds and the first read is what fails.
void ReadPastEnd() {
    SysOpen("EMPTY.TXT", OpenMode::kInput, 1);
    (void)SysReadLine(1);
}
void EnterMissingFolder() { SysShell("CD NOWHERE"); }
void StopHere() { SysStop(); }

class FailurePlaceRun : public ::testing::Test {
protected:
    // Registering a table gives it the name that the messages print, "Taken" for taken. The old
    // directory is noted before the change, so that TearDown can go back.
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("failure_place_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        std::ofstream(dir_ / "EMPTY.TXT");
        old_dir_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
        platform::RegisterTable("Taken", taken);
        platform::RegisterTable("Grid", grid);
    }
    // The registry is emptied so that later tests do not find these tables, and the directory is
    // left before it is deleted.
    void TearDown() override {
        platform::ClearRegistry();
        std::filesystem::current_path(old_dir_);
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
    std::filesystem::path old_dir_;
};

TEST_F(FailurePlaceRun, NamesWhatFailedAndTheRoutineThatAsked) {
    const struct {
        void (*program)();
        const char* message;
    } cases[] = {
        {TakeEleventh, "Subscript out of range: Taken(11) in TakeEleventh"},
        {ReadBelowGrid, "Subscript out of range: Grid(2, -3) in ReadBelowGrid"},
        {ReadUnnamed, "Subscript out of range: table(-1) in ReadUnnamed"},
        {OpenMissing, "File not found: NOSUCH.DAT in OpenMissing"},
        {ReadPastEnd, "Input past end of file: EMPTY.TXT in ReadPastEnd"},
        {StopHere, "STOP in StopHere"},
    };
    // Each program runs by itself, since its failure ends the run. The same text must reach
    // standard error and the text screen, which can still be read after the run has stopped.
    for (const auto& c : cases) {
        ::testing::internal::CaptureStderr();
        // Attaches the case's message to failures reported inside RunProgram, which would not
        // otherwise tell which case was running.
        SCOPED_TRACE(c.message);
        EXPECT_EQ(torveld_test::RunProgram("wait 1\n", c.program, torveld_test::kStops), 1) << c.message;
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        const std::string screen = platform::TextDump();
        EXPECT_NE(screen.find(c.message), std::string::npos) << screen;
        EXPECT_NE(screen.find("Hit any key to return to system"), std::string::npos) << screen;
    }
}

TEST_F(FailurePlaceRun, AnOperationInsideAnotherKeepsTheProgramsCaller) {
    // "CD" of a missing folder only prints; the nested change of directory
    // of an existing one must not make the shell the caller of later failures.
    std::filesystem::create_directories(dir_ / "SUB");
    const int status = torveld_test::RunProgram(
        "wait 1\n",
        [] {
            // This change succeeds, so NOSUCH.DAT is then looked for from SUB, where it is missing
            // as well. The final failure must name OpenMissing, not the shell or
            // EnterMissingFolder, whose calls have already returned.
            SysShell("CD SUB");
            EnterMissingFolder();
            OpenMissing();
        },
        torveld_test::kStops);
    EXPECT_EQ(status, 1);
    EXPECT_NE(platform::TextDump().find("File not found: NOSUCH.DAT in OpenMissing"), std::string::npos)
        << platform::TextDump();
}

}  // namespace
