// The window's frame looks only at the rows a blink redrew when it showed
// the picture before: it still equals the whole picture converted, also
// when it missed some of the pictures in between.
#include <gtest/gtest.h>

#include <cstdint>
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

}  // namespace
}  // namespace platform
