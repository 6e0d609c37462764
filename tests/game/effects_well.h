// A small well for the item, job, bonus and special tests: a headless VGA
// run with the real tiles, the tables a game builds, an empty play area and
// a few test shapes. Sound is off; chance comes from a fixed seed.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include <unistd.h>

#include "fresh_game.h"
#include "platform/harness.h"
#include "platform/sys.h"
#include "test_shapes.h"
#include "tests/support/headless_run.h"
#include "torveld3/bonus.h"
#include "torveld3/display.h"
#include "torveld3/jobs.h"
#include "torveld3/score.h"
#include "torveld3/state.h"
#include "torveld3/well.h"

namespace torveld3::testing {

// The test shapes here, rotation 0 only: kDot is one cell at (0, 0); kBar
// two cells across the well, (0, 0) (0, 1); kCorner (0, 0) (0, 1) (1, 1);
// kSquare (0, 0) (1, 0) (0, 1) (1, 1), which has the anchor (1, 1).

inline void DefineShape(int shape, std::initializer_list<std::pair<int, int>> cells) {
    for (int r = 0; r <= 3; ++r) {
        for (int dx = 0; dx <= 3; ++dx) {
            for (int dy = 0; dy <= 3; ++dy) G.Shapes(shape, r, dx, dy) = 0;
        }
    }
    for (auto [dx, dy] : cells) G.Shapes(shape, 0, dx, dy) = 1;
    G.ShapeSize(shape) = static_cast<int16_t>(cells.size());
}

inline void SetPiece(int shape, int x, int y, int code = kYellowBlock) {
    G.CurrentPiece.shape = static_cast<int16_t>(shape);
    G.CurrentPiece.rotation = 0;
    G.CurrentPiece.x = static_cast<int16_t>(x);
    G.CurrentPiece.y = static_cast<int16_t>(y);
    G.CurrentPiece.code = static_cast<int16_t>(code);
}

inline void PutBlock(int code, int x, int y) {
    G.PlayField(x, y) = static_cast<int16_t>(code);
    DrawCell(code, x, y);
}
// Row x full of `code` except the listed columns.
inline void FillRowExcept(int x, int code, std::initializer_list<int> gaps) {
    for (int y = 1; y <= 10; ++y) {
        bool gap = false;
        for (int g : gaps) gap = gap || g == y;
        if (!gap) PutBlock(code, x, y);
    }
}
// The bonus item `code` lying at (x, y).
inline void PutBonus(int code, int x, int y) {
    G.BonusCode = static_cast<int16_t>(code);
    G.BonusX = static_cast<int16_t>(x);
    G.BonusY = static_cast<int16_t>(y);
    G.Background(x, y) = static_cast<int16_t>(code);
    EraseCell(x, y);
    SetBonusTimed();
}
inline int CountCode(int code) {
    int n = 0;
    for (int x = 0; x <= 22; ++x) {
        for (int y = 1; y <= 10; ++y) n += G.PlayField(x, y) == code ? 1 : 0;
    }
    return n;
}
// Runs the slot of the cell's pending job as the ticking loop would get to it.
inline void RunCellJob(int x, int y) {
    const int slot = G.JobGrid(x, y);
    G.JobTick = static_cast<int16_t>(slot);
    RunJob();
}
inline int PendingJobs(int kind) {
    int n = 0;
    for (int s = 0; s <= 255; ++s) n += G.Job(s) == kind ? 1 : 0;
    return n;
}

// Names parameterised cases after their `name` field.
struct CaseName {
    template <typename T>
    std::string operator()(const ::testing::TestParamInfo<T>& test) const {
        return test.param.name;
    }
};

// A private copy of some files of the built game directory, made the
// current directory for as long as it lives.
class ScratchGameDir {
public:
    ScratchGameDir(const std::string& name, std::initializer_list<const char*> files) {
        // The process id keeps test programs running side by side apart.
        dir_ = std::filesystem::temp_directory_path() /
               ("torveld3_events_" + std::to_string(::getpid()) + "_" + name);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        for (const char* file : files) {
            std::filesystem::copy_file(std::filesystem::path(TORVELD_GAME_DIR) / file, dir_ / file);
        }
        old_dir_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
    }
    ~ScratchGameDir() {
        std::filesystem::current_path(old_dir_);
        std::filesystem::remove_all(dir_);
    }
    ScratchGameDir(const ScratchGameDir&) = delete;
    ScratchGameDir& operator=(const ScratchGameDir&) = delete;

private:
    std::filesystem::path dir_;
    std::filesystem::path old_dir_;
};

// The current test's name, fit for a file name.
inline std::string TestFileName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    return name;
}

class EventWell : public ::testing::Test {
protected:
    // Runs `body` in a fresh well; the script feeds keys and time (a run ends
    // when its script is used up and the program waits). The test fails
    // unless the run ends as `expected`.
    int Run(const std::function<void()>& body, const std::string& script = "wait 3600",
            torveld_test::Expected expected = torveld_test::kReturns,
            std::source_location where = std::source_location::current()) {
        return torveld_test::RunProgram(
            script,
            [&] {
                StartFreshInVga();
                FillDirections();
                FillTargetWords();
                G.WordIndex = 1;  // "BRASS"
                BuildBlockKinds();
                DrawField();
                SysGetImage(0, 143, 51, 194, G.PreviewSave.Words(), 0);
                G.Level = 1;
                G.FallInterval = 0.2971f;
                DefineShape(kSquare, {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
                DefineShape(kDot, {{0, 0}});
                DefineShape(kBar, {{0, 0}, {0, 1}});
                DefineShape(kCorner, {{0, 0}, {0, 1}, {1, 1}});
                SysRandomize(7);
                body();
            },
            expected, "", where);
    }

private:
    ScratchGameDir dir_{TestFileName(), {"VGA.DAT"}};
};

}  // namespace torveld3::testing
