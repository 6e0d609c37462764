// Screenshots read back: indexed PNG, colour numbers as pixel values, the
// palette as shown; a new screenshot takes a free name and replaces nothing,
// and a failed one leaves nothing.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/host/screenshot.h"
#include "platform/pc/palette.h"
#include "platform/pc/render.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/png_reader.h"

namespace platform {
namespace {

using torveld_test::PngImage;
using torveld_test::ReadPng;

// Writes screenshots to the temporary directory and reads them back with ReadPng, comparing size,
// palette and pixels with the machine or with RenderPicture. This fixture serves WriteScreenshot,
// which is given its path; NewScreenshot serves SaveNewScreenshot, which picks a name in a folder.
// Both put the process id in their paths, so test processes running at once do not share files.
class Screenshot : public ::testing::Test {
protected:
    std::string path_ =
        (std::filesystem::temp_directory_path() / ("render_shot_" + std::to_string(::getpid()) + ".png"))
            .string();
    void TearDown() override { std::remove(path_.c_str()); }
};

TEST_F(Screenshot, TextScreenRoundTrips) {
    Machine m;
    m.pages[0][0] = {0xC9, 0x9E};  // blinking: lit in a shot
    // The last cell of the 80 x 25 screen: 24 * 80 + 79 = 1999.
    m.pages[0][1999] = {'Z', 0x4F};
    m.cursor_visible = true;
    ASSERT_TRUE(WriteScreenshot(m, path_));
    const PngImage image = ReadPng(path_);
    Picture expected;
    // The expected pixels come from the renderer itself, so this checks the way through the PNG
    // file, not the drawing.
    RenderPicture(m, BlinkPhase{}, expected);
    EXPECT_EQ(image.width, 720);
    EXPECT_EQ(image.height, 400);
    ASSERT_EQ(image.palette.size(), 16u);
    EXPECT_EQ(image.palette[6].red, 0xAA);
    EXPECT_EQ(image.palette[6].green, 0x55);
    EXPECT_EQ(image.pixels, expected.pixels);
}

TEST_F(Screenshot, GraphicsModeKeepsColourNumbersAndPalette) {
    Machine m;
    m.mode = 13;
    m.width = 320;
    m.height = 200;
    m.pixels.assign(320 * 200, 0);
    // The cast wraps at 256, and since 7 is odd the values run through all 256 colour numbers
    // before repeating. Any renumbering of colours in the file would show.
    for (std::size_t i = 0; i < m.pixels.size(); ++i) m.pixels[i] = static_cast<std::uint8_t>(i * 7);
    m.palette = StartPalette(13);
    // Six-bit levels 0..63 spread over 0..255: 63 gives 255, 32 gives 130 and 1 gives 4, as
    // checked below.
    m.palette[200] = {Show6Bit(63), Show6Bit(32), Show6Bit(1)};
    ASSERT_TRUE(WriteScreenshot(m, path_));
    const PngImage image = ReadPng(path_);
    EXPECT_EQ(image.width, 320);
    EXPECT_EQ(image.height, 200);
    ASSERT_EQ(image.palette.size(), 256u);
    EXPECT_EQ(image.palette[200].red, 255);
    EXPECT_EQ(image.palette[200].green, 130);
    EXPECT_EQ(image.palette[200].blue, 4);
    EXPECT_EQ(image.pixels, m.pixels);
}

TEST_F(Screenshot, UnwritablePathFails) {
    Machine m;
    EXPECT_FALSE(WriteScreenshot(m, "/nonexistent-dir/shot.png"));
}

namespace fs = std::filesystem;

// A folder of its own for each case.
class NewScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("new_shot_" + std::to_string(::getpid()));
        // Clears what a run that ended early may have left under the same process id. The loop
        // over cases also calls SetUp by hand and relies on this to empty the folder.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
        // Directory iteration has no set order, so the names are sorted to make two listings
        // comparable.
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path dir_;
};

TEST_F(NewScreenshot, TakesTheFirstFreeNameAndReplacesNothing) {
    // The target of the dangling link. It must never come into being: a save that wrote through
    // the link would create it.
    const fs::path outside = fs::temp_directory_path() / ("outside_" + std::to_string(::getpid()) + ".png");
    const struct {
        const char* what;
        std::function<void(const fs::path&)> plant;
        const char* shot;  // the name it takes, or nothing
        std::string said;  // part of the error
    } cases[] = {
        {"an empty folder", [](const fs::path&) {}, "SHOT0001.png", ""},
        {"the first name taken", [](const fs::path& d) { std::ofstream(d / "SHOT0001.png") << "mine"; },
         "SHOT0002.png", ""},
        {"a dangling link at the first free name",
         [&](const fs::path& d) {
             std::ofstream(d / "SHOT0001.png") << "mine";
             // fs::exists follows links and reports false for this one, so a test for a free name
             // by that call alone would take SHOT0002.png. The name counts as taken.
             fs::create_symlink(outside, d / "SHOT0002.png");
         },
         "SHOT0003.png", ""},
        {"every name taken",
         [](const fs::path& d) {
             for (int n = 1; n <= 9999; ++n) {
                 char name[16];
                 std::snprintf(name, sizeof name, "SHOT%04d.png", n);
                 std::ofstream(d / name) << "mine";
             }
         },
         nullptr, "SHOT0001.png to SHOT9999.png are all taken"},
    };
    Machine m;
    m.pages[0][0] = {'A', 0x07};
    for (const auto& c : cases) {
        // gtest runs SetUp once for the whole test, so each further case needs this call for a
        // folder of its own.
        SetUp();
        c.plant(dir_);
        const std::vector<std::string> before = Names();
        std::string error;
        const auto shot = SaveNewScreenshot(m, dir_, error);
        // symlink_status looks at the path itself without following it, so even a link left there
        // would be found.
        EXPECT_FALSE(fs::exists(fs::symlink_status(outside))) << c.what;
        EXPECT_FALSE(fs::exists(dir_ / "SHOT.png")) << c.what;
        for (const auto& name : before) {
            // The dangling link has no content to read; the planted files must still hold their
            // text.
            if (!fs::is_symlink(dir_ / name)) {
                std::ifstream in(dir_ / name);
                std::string text;
                in >> text;
                EXPECT_EQ(text, "mine") << c.what << ": " << name;
            }
        }
        if (c.shot == nullptr) {
            EXPECT_FALSE(shot.has_value()) << c.what;
            EXPECT_NE(error.find(c.said), std::string::npos) << c.what << ": " << error;
            EXPECT_EQ(Names(), before) << c.what;  // nothing left behind
            continue;
        }
        // An ASSERT, because the lines below dereference shot.
        ASSERT_TRUE(shot.has_value()) << c.what << ": " << error;
        EXPECT_EQ(*shot, dir_ / c.shot) << c.what;
        EXPECT_EQ(ReadPng(*shot).width, 720) << c.what;
        EXPECT_EQ(Names().size(), before.size() + 1) << c.what;
    }
    fs::remove(outside);
}

// A full disk: the screenshot fails, says so, and leaves no file.
TEST_F(NewScreenshot, AFullDiskLeavesNothing) {
    Machine m;
    std::string error;
    // Both start as true, so a false below can only come from the calls.
    bool saved = true, written = true;
    {
        // The inner braces end the limit's life before the checks run. Both ways of saving are
        // tried under it, one choosing its name and one given it.
        const torveld_test::FileSizeLimit limit(200);
        saved = SaveNewScreenshot(m, dir_, error).has_value();
        written = WriteScreenshot(m, (dir_ / "script.png").string());
    }
    EXPECT_FALSE(saved);
    EXPECT_FALSE(written);
    EXPECT_NE(error.find("Disk full"), std::string::npos) << error;
    // Neither a numbered file nor script.png may remain, not even a partial one.
    EXPECT_EQ(Names(), std::vector<std::string>{});
}

}  // namespace
}  // namespace platform
