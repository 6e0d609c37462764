// The page's sound blocks: every tone reaches the page, however short,
// and a long gap starts afresh instead of sending stale sound.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/pc/speaker.h"
#include "platform/web/web_sound.h"

namespace platform {
namespace {

constexpr int kRate = 22050;
constexpr double kTick = 1 / 18.2;
constexpr double kResync = 0.25;

bool Sounds(std::span<const float> block) {
    return std::any_of(block.begin(), block.end(), [](float s) { return s != 0.0f; });
}

TEST(SpeakerFeed, AShortToneAfterSilenceIsSent) {
    Speaker speaker;
    SpeakerFeed feed;
    double clock = 10.0;
    EXPECT_TRUE(feed.Next(speaker, clock, kRate, kResync).empty()) << "nothing due yet";
    for (int tick = 0; tick < 5; ++tick) {
        clock += kTick;
        EXPECT_TRUE(feed.Next(speaker, clock, kRate, kResync).empty()) << "silence is not sent";
    }
    speaker.Append(clock, 500, 0.005);  // far shorter than a tick
    clock += kTick;
    const auto block = feed.Next(speaker, clock, kRate, kResync);
    EXPECT_TRUE(Sounds(block));
    // A tick is about 1211.5 samples at this rate, so a block cannot match it exactly and two
    // samples of rounding are allowed.
    EXPECT_NEAR(static_cast<double>(block.size()) / kRate, kTick, 2.0 / kRate) << "one tick of sound";
}

TEST(SpeakerFeed, BlocksFollowEachOtherAndAGapStartsAfresh) {
    Speaker speaker;
    SpeakerFeed feed;
    double clock = 10.0;
    feed.Next(speaker, clock, kRate, kResync);
    speaker.Append(clock, 440, 10.0);
    std::size_t sent = 0;
    for (int tick = 0; tick < 18; ++tick) {
        clock += kTick;
        sent += feed.Next(speaker, clock, kRate, kResync).size();
    }
    // The tolerance is one sample for each of the 18 blocks.
    EXPECT_NEAR(static_cast<double>(sent) / kRate, 18 * kTick, 18.0 / kRate) << "no sample twice, none lost";
    clock += 2.0;  // a hidden tab
    EXPECT_TRUE(feed.Next(speaker, clock, kRate, kResync).empty()) << "the stale stretch is dropped";
    clock += kTick;
    // The tone lasts 10 s and only about 3 s have passed, so it must still be heard after the gap.
    EXPECT_TRUE(Sounds(feed.Next(speaker, clock, kRate, kResync)));
}

}  // namespace
}  // namespace platform
