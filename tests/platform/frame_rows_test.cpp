// The window's frame looks only at the rows a blink redrew when it showed
// the picture before: it still equals the whole picture converted, also
// when it missed some of the pictures in between.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/pc/machine.h"
#include "platform/pc/render.h"
#include "platform/pc/runtime.h"
#include "platform/present/frame_source.h"
#include "platform/present/scaled_frame.h"
#include "platform/sys.h"

namespace platform {
namespace {

constexpr int kOutW = 960, kOutH = 720;

std::vector<std::uint32_t> WholeConversion(const Picture& picture) {
    ScaledFrame whole;
    whole.SetOutput(kOutW, kOutH, ScaleFilter::kSharp);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kOutW * kOutH), 0);
    whole.Update(picture, pixels.data(), kOutW);
    return pixels;
}

TEST(FrameRows, AFrameThatMissedPicturesStillShowsTheWholeOne) {
    Machine machine;
    ApplyMode(machine, kTextScreen);
    machine.cursor_visible = true;
    machine.cursor_row = 12;
    machine.cursor_column = 30;
    machine.pages[0][5] = {'A', 0x9F};  // a blinking character on the first row
    ++machine.picture_version;

    enum class Step { kBlink, kText, kCursorMoved };
    const struct {
        Step step;
        bool shown;  // whether the frame gets this picture
    } steps[] = {
        {Step::kBlink, true},  {Step::kBlink, true},        {Step::kText, false}, {Step::kBlink, true},
        {Step::kBlink, false}, {Step::kBlink, true},        {Step::kText, true},  {Step::kBlink, true},
        {Step::kText, false},  {Step::kCursorMoved, false}, {Step::kBlink, true}, {Step::kBlink, true},
    };
    FrameSource source;
    ScaledFrame frame;
    frame.SetOutput(kOutW, kOutH, ScaleFilter::kSharp);
    std::vector<std::uint32_t> shown(static_cast<std::size_t>(kOutW * kOutH), 0);
    const Picture& first = source.Next(machine);
    const PictureChange firstChange = source.LastChange();
    frame.Update(first, shown.data(), kOutW, &firstChange);
    int n = 0;
    for (const auto& s : steps) {
        ++n;
        machine.ticks += 2;  // the cursor's next turn
        if (s.step == Step::kText) {
            machine.pages[0][static_cast<std::size_t>(20 * kTextColumns + n)] = {'X', 0x1E};
            ++machine.picture_version;
        } else if (s.step == Step::kCursorMoved) {
            machine.cursor_row = 3;
            ++machine.picture_version;
        }
        const Picture& picture = source.Next(machine);
        const PictureChange change = source.LastChange();
        if (s.step == Step::kBlink && n > 1 && steps[n - 2].step == Step::kBlink) {
            EXPECT_LT(change.rows.end - change.rows.first, kTextPixelHeight) << "step " << n << ": a blink";
        }
        if (!s.shown) continue;
        frame.Update(picture, shown.data(), kOutW, &change);
        ASSERT_EQ(shown, WholeConversion(picture)) << "step " << n;
    }
}

// The window's pictures of a text screen, drawn cell by cell as it
// changes, equal the whole screen drawn afresh at every step.
TEST(FrameRows, ATextScreenDrawnByItsChangesEqualsItDrawnWhole) {
    Machine machine;
    ApplyMode(machine, kTextScreen);
    machine.mouse.show_counter = 0;
    std::mt19937 random(7);
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    FrameSource source;
    Picture whole;
    for (int step = 0; step < 300; ++step) {
        const int what = pick(6);
        switch (what) {
            case 0:  // a few cells, some blinking
                for (int n = pick(5); n >= 0; --n)
                    machine.pages[0][static_cast<std::size_t>(pick(kTextRows * kTextColumns))] = {
                        static_cast<std::uint8_t>(pick(256)), static_cast<std::uint8_t>(pick(256))};
                break;
            case 1:
                machine.cursor_visible = pick(3) != 0;
                machine.cursor_row = 1 + pick(kTextRows);
                machine.cursor_column = 1 + pick(kTextColumns);
                break;
            case 2:
                machine.cursor_first_line = pick(8);
                machine.cursor_last_line = pick(8);
                break;
            case 3:
                machine.mouse.x = pick(640);
                machine.mouse.y = pick(200);
                machine.mouse.show_counter = pick(4) == 0 ? -1 : 0;
                break;
            default:  // the clock alone
                machine.ticks += static_cast<std::uint32_t>(1 + pick(3));
                break;
        }
        if (what < 4) ++machine.picture_version;  // as the machine counts what the program changed
        const Picture& picture = source.Next(machine);
        RenderPicture(machine, BlinkPhaseAt(machine.ticks), whole);
        ASSERT_EQ(picture.pixels, whole.pixels) << "step " << step;
    }
}

}  // namespace
}  // namespace platform
