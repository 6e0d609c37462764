// What counts as a change of the picture (and so presents a frame): its
// pixels, cells and colours, and the cursor only where it shows. Drawing
// wiped before the program waits is kept for the window.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/harness.h"
#include "platform/pc/render.h"
#include "platform/pc/runtime.h"
#include "platform/pc/undone_drawing.h"
#include "platform/present/frame_source.h"
#include "platform/sys.h"
#include "tests/support/headless_run.h"

namespace {

struct ChangeCase {
    const char* what;
    int mode;
    std::function<void()> before;  // sets the scene
    std::function<void()> action;
    bool changes;
};

TEST(PictureChange, OnlyWhatTheScreenShowsCounts) {
    const auto nothing = [] {};
    const ChangeCase cases[] = {
        {"hidden cursor moved", 0, [] { SysLocate(5, 5, 0); }, [] { SysLocate(7, 9); }, false},
        {"shown cursor at its place again", 0, [] { SysLocate(5, 5, 1); }, [] { SysLocate(5, 5, 1); }, false},
        {"shown cursor moved", 0, [] { SysLocate(5, 5, 1); }, [] { SysLocate(6, 5); }, true},
        {"cursor shown", 0, [] { SysLocate(5, 5, 0); }, [] { SysLocate(5, 5, 1); }, true},
        {"cursor reshaped", 0, [] { SysLocate(5, 5, 1, 6, 7); }, [] { SysLocate(5, 5, 1, 0, 7); }, true},
        {"cursor in a graphics mode", 13, nothing, [] { SysLocate(3, 3, 1); }, false},
        {"same text again", 0,
         [] {
             SysLocate(2, 2, 0);
             SysPrint("12:00:00", false);
         },
         [] {
             SysLocate(2, 2, 0);
             SysPrint("12:00:00", false);
         },
         false},
        {"other text", 0,
         [] {
             SysLocate(2, 2, 0);
             SysPrint("12:00:00", false);
         },
         [] {
             SysLocate(2, 2, 0);
             SysPrint("12:00:01", false);
         },
         true},
        {"same text in another colour", 0,
         [] {
             SysLocate(2, 2, 0);
             SysPrint("A", false);
         },
         [] {
             SysColour(14, 1);
             SysLocate(2, 2, 0);
             SysPrint("A", false);
         },
         true},
        {"same text again, graphics", 13,
         [] {
             SysLocate(2, 2);
             SysPrint("AB", false);
         },
         [] {
             SysLocate(2, 2);
             SysPrint("AB", false);
         },
         false},
        {"a pixel drawn", 13, nothing, [] { SysLine(5, 5, 5, 5, 4, LineKind::kLine); }, true},
        {"a colour set to what it is", 13, [] { SysPalette(4, 42); }, [] { SysPalette(4, 42); }, false},
        {"a colour changed", 13, nothing, [] { SysPalette(4, 63); }, true},
    };
    for (const ChangeCase& c : cases) {
        std::uint64_t before = 0, after = 0;
        SCOPED_TRACE(c.what);
        torveld_test::RunProgram(
            "",
            [&] {
                if (c.mode != 0) SysSetMode(c.mode);
                c.before();
                before = platform::M().picture_version;
                c.action();
                after = platform::M().picture_version;
                SysEnd(0);
            },
            torveld_test::EndsWith(0));
        EXPECT_EQ(after != before, c.changes) << c.what;
    }
}

// The window watches; a headless run never does, so its screenshots stay
// what the program left on the screen.
template <typename F>
void Watched(F f) {
    torveld_test::RunProgram(
        "",
        [&] {
            SysSetMode(13);
            EXPECT_FALSE(platform::M().undone.watching);
            platform::StartDrawingStretch(platform::M());  // as the window does when the program waits
            f(platform::M());
            SysEnd(0);
        },
        torveld_test::EndsWith(0));
}

platform::Picture Undone(const platform::Machine& m) {
    platform::Picture picture;
    platform::RenderPicture(m, platform::BlinkPhase{}, picture);
    platform::DrawUndone(m, picture);
    return picture;
}

TEST(UndoneDrawing, AShotDrawnAndWipedIsKeptForTheWindow) {
    Watched([](platform::Machine& m) {
        SysLine(10, 50, 200, 50, 14, LineKind::kLine);  // the trail
        SysLine(300, 10, 300, 10, 2, LineKind::kLine);  // and something that stays
        SysLine(10, 50, 200, 50, 0, LineKind::kLine);   // wiped
        ASSERT_TRUE(platform::HasUndoneDrawing(m));
        const platform::Picture held = Undone(m);
        EXPECT_EQ(held.pixels[50 * 320 + 10], 14);
        EXPECT_EQ(held.pixels[50 * 320 + 200], 14);
        EXPECT_EQ(held.pixels[10 * 320 + 300], 2);
        EXPECT_EQ(held.pixels[51 * 320 + 100], 0);
        // The machine itself shows the screen as the program left it.
        EXPECT_EQ(m.pixels[50 * 320 + 100], 0);

        // The program waits: a new stretch, nothing undone in it yet.
        platform::StartDrawingStretch(m);
        EXPECT_FALSE(platform::HasUndoneDrawing(m));
    });
}

TEST(UndoneDrawing, WipingAndDrawingAgainIsNotHeld) {
    Watched([](platform::Machine& m) {
        SysLine(20, 20, 32, 32, 5, LineKind::kFilledBox);  // a piece, shown
        platform::StartDrawingStretch(m);
        SysLine(20, 20, 32, 32, 0, LineKind::kFilledBox);  // moved: wiped
        SysLine(20, 20, 32, 32, 5, LineKind::kFilledBox);  // and drawn on its own cells again
        EXPECT_FALSE(platform::HasUndoneDrawing(m));
        SysLine(40, 40, 41, 41, 7, LineKind::kFilledBox);  // drawn and left
        EXPECT_FALSE(platform::HasUndoneDrawing(m));

        // A letter on a coloured line, blanked and put again.
        SysLine(60, 60, 72, 72, 1, LineKind::kFilledBox);
        SysLine(66, 62, 66, 70, 3, LineKind::kLine);
        std::vector<int16_t> letter(200);
        SysGetImage(60, 60, 72, 72, letter, 0);
        platform::StartDrawingStretch(m);
        SysLine(60, 60, 72, 72, 1, LineKind::kFilledBox);
        SysPutImage(60, 60, letter, 0, PutAction::kCopy);
        EXPECT_FALSE(platform::HasUndoneDrawing(m));
    });
}

// The frames a window presents: the wiped drawing in one of its own, then
// the screen as the program left it, then nothing until the next change.
TEST(UndoneDrawing, TheWindowPresentsItForOneFrame) {
    torveld_test::RunProgram(
        "",
        [] {
            platform::Machine& m = platform::M();
            SysSetMode(13);
            platform::FrameSource frames;
            frames.AtIdle(m);
            frames.Next(m);
            EXPECT_FALSE(frames.Pending(m));

            SysLine(20, 20, 60, 30, 2, LineKind::kFilledBox);
            SysLine(20, 20, 60, 30, 0, LineKind::kFilledBox);
            frames.AtIdle(m);
            ASSERT_TRUE(frames.Pending(m));
            EXPECT_EQ(frames.Next(m).pixels[25 * 320 + 40], 2);
            ASSERT_TRUE(frames.Pending(m));
            EXPECT_EQ(frames.Next(m).pixels[25 * 320 + 40], 0);
            EXPECT_FALSE(frames.Pending(m));
            frames.AtIdle(m);  // the next wait: nothing new
            EXPECT_FALSE(frames.Pending(m));
            SysEnd(0);
        },
        torveld_test::EndsWith(0));
}

TEST(UndoneDrawing, HeadlessRunsDoNotWatch) {
    torveld_test::RunProgram(
        "",
        [] {
            SysSetMode(13);
            SysLine(10, 50, 200, 50, 14, LineKind::kLine);
            SysLine(10, 50, 200, 50, 0, LineKind::kLine);
            EXPECT_FALSE(platform::HasUndoneDrawing(platform::M()));
            SysEnd(0);
        },
        torveld_test::EndsWith(0));
}

}  // namespace
