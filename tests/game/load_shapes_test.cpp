// The shape table read from the built SHAPES.DAT, and a missing file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/harness.h"
#include "tests/support/headless_run.h"
#include "torveld3/state.h"
#include "torveld3/well.h"

namespace torveld3 {
namespace {

namespace fs = std::filesystem;

// Runs the load in `dir`; the test fails unless the run ends as
// `expected`. Returns the run's exit status.
int LoadShapesIn(const fs::path& dir, torveld_test::Expected expected = torveld_test::kReturns) {
    const fs::path before = fs::current_path();
    fs::current_path(dir);
    const int status = torveld_test::RunProgram(
        "",
        [] {
            G.Shapes.Fill(0);
            LoadShapes();
        },
        expected);
    fs::current_path(before);
    return status;
}

TEST(LoadShapes, SizesFromTheBuiltTable) {
    ASSERT_EQ(LoadShapesIn(TORVELD_GAME_DIR), 0);
    for (int s = 0; s <= 27; ++s) {
        int cells = 0;
        for (int dx = 0; dx <= 3; ++dx)
            for (int dy = 0; dy <= 3; ++dy) cells += G.Shapes(s, 0, dx, dy);
        EXPECT_EQ(G.ShapeSize(s), cells) << "shape " << s;
    }
    EXPECT_NE(G.Shapes(0, 0, 1, 1), 0) << "the colour-run anchor of shape 0";
    for (int s = 28; s <= 50; ++s) EXPECT_EQ(G.ShapeSize(s), 0) << s;
}

TEST(LoadShapes, MissingFileEndsTheRunWithTheFileError) {
    const fs::path empty = fs::temp_directory_path() / "torveld3_no_shapes";
    fs::create_directories(empty);
    EXPECT_NE(LoadShapesIn(empty, torveld_test::kStops), 0);
    EXPECT_NE(platform::TextDump().find("File not found"), std::string::npos);
    EXPECT_FALSE(fs::exists(empty / "SHAPES.DAT")) << "no empty file left behind";
    fs::remove_all(empty);
}

}  // namespace
}  // namespace torveld3
