// How long a window sleeps through quiet ticks by what the program read of
// the clock in them: a program that waits for input alone naps longest, one
// that shows the time of day wakes as its second turns.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/pc/render.h"
#include "platform/pc/runtime.h"
#include "platform/present/tick_pacer.h"
#include "platform/sys.h"
#include "tests/support/headless_run.h"

namespace platform {
namespace {

// Quiet ticks, each reading `read`, until the pacer has seen `quiet` of
// them; returns the host's tick.
std::uint32_t Quiet(TickPacer& pacer, std::uint32_t host, int quiet, ClockRead read) {
    for (int i = 0; i <= quiet; ++i) pacer.GrantNext(++host, read);
    return host;
}

TEST(TickPacerClock, NapsByWhatTheProgramReadOfTheClock) {
    // Seconds 100 (ticks 1821..1838) and 101 (1839..1857) of the day; the
    // pacer has granted `from` + `quiet` + 1.
    constexpr std::uint32_t kSecondStart = 1821;
    const struct {
        const char* what;
        ClockRead read;
        std::uint32_t from;
        int quiet, ticks;
    } cases[] = {
        {"input alone, a quiet second", ClockRead::kNothing, kSecondStart, 20, TickPacer::kLongestNapTicks},
        {"input alone, not yet a second", ClockRead::kNothing, kSecondStart, 5, TickPacer::kNapTicks},
        {"the ticks, a quiet second", ClockRead::kTicks, kSecondStart, 20, TickPacer::kLongNapTicks},
        // Granted 1842: 16 ticks to second 102.
        {"seconds, far from their turn", ClockRead::kSeconds, kSecondStart, 20, TickPacer::kLongestNapTicks},
        // Granted 1855 and 1857.
        {"seconds, three ticks before it turns", ClockRead::kSeconds, 1834, 20, 3},
        {"seconds, not yet a second quiet", ClockRead::kSeconds, 1851, 5, 1},
    };
    for (const auto& c : cases) {
        TickPacer pacer(c.from);
        Quiet(pacer, c.from, c.quiet, c.read);
        EXPECT_EQ(pacer.TicksToSleepBefore(kNoBlink, c.read), c.ticks) << c.what;
        EXPECT_EQ(pacer.TicksToSleepBefore(2, c.read), std::min(2, c.ticks))
            << c.what << ", a cursor that turns";
    }
}

TEST(TickPacerClock, OneTickThatReadTheTicksShortensTheNapsUntilTheNextChange) {
    TickPacer pacer(100);
    std::uint32_t host = Quiet(pacer, 100, 20, ClockRead::kNothing);
    ASSERT_EQ(pacer.TicksToSleep(true, ClockRead::kNothing), TickPacer::kLongestNapTicks);
    pacer.GrantNext(++host, ClockRead::kTicks);
    host = Quiet(pacer, host, 3, ClockRead::kNothing);
    EXPECT_EQ(pacer.TicksToSleep(true, ClockRead::kNothing), TickPacer::kLongNapTicks)
        << "the ticks were read in this stretch";
    pacer.NoteChange();
    pacer.GrantNext(++host, ClockRead::kTicks);
    host = Quiet(pacer, host, 20, ClockRead::kNothing);
    EXPECT_EQ(pacer.TicksToSleep(true, ClockRead::kNothing), TickPacer::kLongestNapTicks)
        << "what the change's own tick read is no part of the quiet stretch after it";
}

TEST(TickPacerClock, AClockThatShowsTheSecondsTurningKeepsTheNaps) {
    // Granted 1857 after a quiet second: the next tick, 1858, starts second
    // 102 of the day.
    const struct {
        const char* what;
        std::uint32_t changed_at;
        bool input;
        ClockRead read;
        int ticks;
    } cases[] = {
        {"the clock's own change", 1858, false, ClockRead::kSeconds, TickPacer::kLongestNapTicks},
        {"input as the second turns", 1858, true, ClockRead::kSeconds, 1},
        {"a change within the second", 1859, false, ClockRead::kSeconds, 1},
        {"a program that reads the ticks", 1858, false, ClockRead::kTicks, 1},
    };
    for (const auto& c : cases) {
        TickPacer pacer(1857 - 21);
        std::uint32_t host = Quiet(pacer, 1857 - 21, 20, ClockRead::kSeconds);
        while (pacer.Granted() < c.changed_at) pacer.GrantNext(++host, ClockRead::kSeconds);
        if (c.input) pacer.NoteInput();
        else pacer.NoteChange();
        EXPECT_EQ(pacer.TicksToSleepBefore(kNoBlink, c.read), c.ticks) << c.what << ", in the tick";
        pacer.GrantNext(++host, c.read);
        EXPECT_EQ(pacer.TicksToSleepBefore(kNoBlink, ClockRead::kSeconds), c.ticks) << c.what << ", after it";
    }
}

TEST(TickPacerClock, TheSecondTurnsWhereTheTimeOfDayShowsIt) {
    // SysTime's text turns at the tick TicksToNextSecond names, not before,
    // across the day too.
    for (std::uint32_t tick : {0u, 17u, 18u, 1820u, 1821u, kTicksPerDay - 20, kTicksPerDay - 1}) {
        const int ahead = TicksToNextSecond(tick);
        ASSERT_GE(ahead, 1) << tick;
        ASSERT_LE(ahead, 19) << tick;
        const auto second = [](std::uint32_t t) { return static_cast<long>(t / kTicksPerSecond); };
        for (int i = 1; i < ahead; ++i) EXPECT_EQ(second(tick + i), second(tick)) << tick << " + " << i;
        const std::uint32_t turned = (tick + static_cast<std::uint32_t>(ahead)) % kTicksPerDay;
        EXPECT_NE(second(turned), second(tick)) << tick;
    }
}

TEST(ClockRead, WhatTheProgramReadSinceItsLastIdleTick) {
    struct Seen {
        ClockRead polls, time, timer, after_idle;
    } seen{};
    torveld_test::RunProgram("", [&] {
        Runtime& rt = Rt();
        IdleOneTick();
        (void)SysInkey();
        seen.polls = rt.clock_read;
        (void)SysTime();
        seen.time = rt.clock_read;
        (void)SysTimer();
        (void)SysTime();
        seen.timer = rt.clock_read;
        IdleOneTick();
        seen.after_idle = rt.clock_read;
    });
    EXPECT_EQ(seen.polls, ClockRead::kNothing) << "a key poll";
    EXPECT_EQ(seen.time, ClockRead::kSeconds) << "the time of day";
    EXPECT_EQ(seen.timer, ClockRead::kTicks) << "the timer, the time of day after it";
    EXPECT_EQ(seen.after_idle, ClockRead::kNothing) << "an idle tick starts afresh";
}

}  // namespace
}  // namespace platform
