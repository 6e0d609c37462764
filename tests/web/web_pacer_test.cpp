// The page's clock ticks: every tick reaches the program, in order, while
// the page sleeps two or four ticks at a time through quiet stretches.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/pc/machine.h"
#include "platform/pc/render.h"
#include "platform/present/tick_pacer.h"

namespace platform {
namespace {

// Grants ticks until the program has caught up with `host_tick`; returns
// the ticks it saw.
std::vector<std::uint32_t> CatchUp(TickPacer& pacer, std::uint32_t hostTick) {
    std::vector<std::uint32_t> seen;
    // Each pass grants one step and the lag shrinks until nothing is owed. From 100 to 102 this
    // gives 101 and 102, but a pacer that jumps over a long stall gives just the last tick, so the
    // result can be shorter than the distance.
    while (pacer.Lag(hostTick) > 0) {
        pacer.GrantNext(hostTick);
        seen.push_back(pacer.Granted());
    }
    return seen;
}

TEST(TickPacer, NapsOnlyAfterQuietTicksAndWakesEachTickAfterAChange) {
    TickPacer pacer(100);
    EXPECT_EQ(pacer.TicksToSleep(true), 1) << "the start counts as a change";
    std::uint32_t host = 100;
    // This grant uses up the tick of the starting change, so the loop below begins at zero quiet
    // ticks.
    CatchUp(pacer, ++host);
    for (int quiet = 0; quiet < TickPacer::kQuietTicksBeforeNap; ++quiet) {
        EXPECT_EQ(pacer.TicksToSleep(true), 1) << "after " << quiet << " quiet ticks";
        CatchUp(pacer, ++host);
    }
    EXPECT_EQ(pacer.TicksToSleep(true), TickPacer::kNapTicks);
    EXPECT_EQ(pacer.TicksToSleep(false), 1) << "a blinking screen changes by the clock alone";
    // The loop has no step of its own: the count goes up by the number of ticks really granted,
    // which is a whole nap in each pass.
    for (int quiet = TickPacer::kQuietTicksBeforeNap; quiet < TickPacer::kQuietTicksBeforeLongNap;) {
        EXPECT_EQ(pacer.TicksToSleep(true), TickPacer::kNapTicks) << "after " << quiet << " quiet ticks";
        quiet += static_cast<int>(CatchUp(pacer, host += TickPacer::kNapTicks).size());
    }
    EXPECT_EQ(pacer.TicksToSleep(true), TickPacer::kLongNapTicks) << "after a quiet second";
    EXPECT_EQ(pacer.TicksToSleep(false), 1);
    pacer.NoteChange();
    EXPECT_EQ(pacer.TicksToSleep(true), 1) << "a change in the granted tick ends the naps";
    CatchUp(pacer, ++host);
    EXPECT_EQ(pacer.TicksToSleep(true), 1) << "and the quiet count starts again";
}

TEST(TickPacer, NapsEndAtTheNextBlink) {
    TickPacer pacer(100);
    std::uint32_t host = 100;
    while (pacer.TicksToSleep(true) < TickPacer::kLongNapTicks) CatchUp(pacer, ++host);
    // The sleep is cut to the ticks left before the blink, so 3 left means 3 slept. With 0 left it
    // is still 1, since a sleep of no ticks would never let the clock move on.
    const struct {
        int ticks_to_change, ticks;
    } cases[] = {{kNoBlink, TickPacer::kLongNapTicks}, {3, 3}, {1, 1}, {0, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(pacer.TicksToSleepBefore(c.ticks_to_change), c.ticks) << c.ticks_to_change;
    pacer.NoteChange();
    EXPECT_EQ(pacer.TicksToSleepBefore(kNoBlink), 1) << "a change wakes the next tick, blink or not";
}

TEST(TickPacer, EveryTickSleptOverIsGrantedInOrder) {
    struct Case {
        const char* what;
        std::uint32_t from, host;
        std::vector<std::uint32_t> seen;
    };
    const Case cases[] = {
        {"a nap", 100, 102, {101, 102}},
        {"across midnight", kTicksPerDay - 2, 1, {kTicksPerDay - 1, 0, 1}},
        {"a second behind", 100, 100 + TickPacer::kMostCaughtUpTicks, {}},
        {"a long stall jumps",
         100,
         100 + TickPacer::kMostCaughtUpTicks + 1,
         {100 + TickPacer::kMostCaughtUpTicks + 1}},
    };
    for (const Case& c : cases) {
        TickPacer pacer(c.from);
        const auto seen = CatchUp(pacer, c.host);
        // An empty list does not mean that no ticks are expected. It marks the row too long to
        // write out, where the count and each number in turn are checked instead: 101, 102 and so
        // on up to the host tick.
        if (c.seen.empty()) {
            ASSERT_EQ(seen.size(), TickPacer::kMostCaughtUpTicks) << c.what;
            for (std::uint32_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], c.from + 1 + i) << c.what;
        } else {
            EXPECT_EQ(seen, c.seen) << c.what;
        }
    }
}

}  // namespace
}  // namespace platform
