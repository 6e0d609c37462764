// Music strings: pitch, length, dots, tempo, articulation, octaves, N, and
// the foreground and background modes.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/harness.h"
#include "platform/pc/music.h"
#include "platform/sys.h"
#include "tests/support/headless_run.h"

namespace {

using platform::MusicState;
using platform::MusicStep;

std::vector<MusicStep> Parse(const std::string& s, MusicState& st) {
    std::vector<MusicStep> steps;
    EXPECT_TRUE(platform::ParseMusic(s, st, steps)) << s;
    return steps;
}

TEST(Music, NoteFrequencies) {
    EXPECT_NEAR(platform::NoteFrequency(1), 32.703, 0.001);
    EXPECT_NEAR(platform::NoteFrequency(37), 261.626, 0.001);  // middle C, octave 3
    EXPECT_NEAR(platform::NoteFrequency(46), 440.0, 1e-9);
    EXPECT_NEAR(platform::NoteFrequency(84), 3951.07, 0.01);
}

TEST(Music, StepsOfStrings) {
    // Tempo 120: a quarter note is 0.5 s; normal articulation sounds 7/8 of it.
    const struct {
        const char* music;
        double frequency, total_s, sound_fraction;
    } cases[] = {
        {"O3 A", 440.0, 0.5, 7.0 / 8},  // octave 3 starts at middle C
        {"a", 880.0, 0.5, 7.0 / 8},     // start state O4 L4 T120 MN
        {"O2C", 130.813, 0.5, 7.0 / 8},
        {"O3C#", 277.183, 0.5, 7.0 / 8},
        {"O3D-", 277.183, 0.5, 7.0 / 8},
        {"O3C+", 277.183, 0.5, 7.0 / 8},
        {"O3 C8", 261.626, 0.25, 7.0 / 8},
        {"L2 O3 C", 261.626, 1.0, 7.0 / 8},
        {"O3 C.", 261.626, 0.75, 7.0 / 8},
        {"O3 C4..", 261.626, 1.125, 7.0 / 8},
        {"T60 O3 C", 261.626, 1.0, 7.0 / 8},
        {"T255 L1 O3 C", 261.626, 60.0 / 255 * 4, 7.0 / 8},
        {"ML O3 C", 261.626, 0.5, 1.0},
        {"MS O3 C", 261.626, 0.5, 3.0 / 4},
        {"N46", 440.0, 0.5, 7.0 / 8},
        {"N1", 32.703, 0.5, 7.0 / 8},
        {"O6 > C", 2093.0, 0.5, 7.0 / 8},  // > stops at octave 6
        {"O0 < C", 32.703, 0.5, 7.0 / 8},  // < stops at octave 0
        {"O3 > C", 523.251, 0.5, 7.0 / 8},
        {"o3 c 8", 261.626, 0.25, 7.0 / 8},  // blanks ignored, either case
    };
    for (const auto& c : cases) {
        MusicState st;
        const auto steps = Parse(c.music, st);
        ASSERT_EQ(steps.size(), 1u) << c.music;
        EXPECT_NEAR(steps[0].frequency_hz, c.frequency, 0.01) << c.music;
        EXPECT_NEAR(steps[0].sound_s + steps[0].silence_s, c.total_s, 1e-9) << c.music;
        EXPECT_NEAR(steps[0].sound_s, c.total_s * c.sound_fraction, 1e-9) << c.music;
    }
}

TEST(Music, PausesAndRestsAreSilent) {
    const struct {
        const char* music;
        double total_s;
    } cases[] = {{"P4", 0.5}, {"P8.", 0.375}, {"N0", 0.5}, {"L8 N0", 0.25}};
    for (const auto& c : cases) {
        MusicState st;
        const auto steps = Parse(c.music, st);
        ASSERT_EQ(steps.size(), 1u);
        EXPECT_EQ(steps[0].sound_s, 0.0) << c.music;
        EXPECT_NEAR(steps[0].silence_s, c.total_s, 1e-9) << c.music;
    }
}

TEST(Music, StatePersistsBetweenStrings) {
    MusicState st;
    Parse("O2 L8 T60 MS MB", st);
    EXPECT_EQ(st.octave, 2);
    EXPECT_EQ(st.length, 8);
    EXPECT_EQ(st.tempo, 60);
    EXPECT_EQ(st.articulation, platform::Articulation::kStaccato);
    EXPECT_TRUE(st.background);
    const auto steps = Parse("C", st);
    EXPECT_NEAR(steps[0].frequency_hz, 130.813, 0.001);
    EXPECT_NEAR(steps[0].sound_s, 0.5 * 3 / 4, 1e-9);
}

TEST(Music, InvalidStringsAreRefusedWithoutChangingState) {
    const char* bad[] = {"O7", "L0", "L65", "T31", "T256", "N85", "P0", "MX", "H", "O", "C65", "X", "O0 C-",
                         "=3",
                         // A note lengthened past any use (1.5 to the 9th).
                         "C.........", "N5.........", "P4........."};
    for (const char* s : bad) {
        MusicState st;
        st.octave = 3;
        std::vector<MusicStep> steps;
        EXPECT_FALSE(platform::ParseMusic(std::string("O5 ") + s, st, steps)) << s;
        EXPECT_EQ(st.octave, 3) << s;
        EXPECT_TRUE(steps.empty()) << s;
    }
}

TEST(Music, InvalidStringEndsProgramWithIllegalFunctionCall) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(torveld_test::RunProgram(
                  "", [] { SysPlay("O9"); }, torveld_test::kStops),
              1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Illegal function call"), std::string::npos);
}

// How much virtual time a call took, in seconds.
template <typename F>
float TimeOf(F call) {
    float took = -1;
    torveld_test::RunProgram(
        "wait 60\n",
        [&] {
            const float start = SysTimer();
            call();
            took = SysTimer() - start;
            SysEnd(0);
        },
        torveld_test::EndsWith(0));
    return took;
}

TEST(Music, ForegroundWaitsForTheMusicAndBackgroundDoesNot) {
    EXPECT_NEAR(TimeOf([] { SysPlay("T120 L4 CDEF"); }), 2.0f, 0.06f);
    EXPECT_NEAR(TimeOf([] { SysPlay("MB T120 L4 CDEF"); }), 0.0f, 0.001f);
    // A foreground string queues behind the background music before it.
    EXPECT_NEAR(TimeOf([] {
                    SysPlay("MB L4 CD");
                    SysPlay("MF L4 E");
                }),
                1.5f, 0.06f);
    // A tone of 0.1 tick still waits for the next tick.
    EXPECT_NEAR(TimeOf([] { SysSound(400, 0.1); }), 0.055f, 0.01f);
    EXPECT_NEAR(TimeOf([] { SysSound(400, 18.2065); }), 1.0f, 0.06f);
    EXPECT_NEAR(TimeOf([] { SysBeep(); }), 0.275f, 0.03f);
}

TEST(Music, AFullBackgroundQueueMakesTheCallWait) {
    // 40 s of background music into a queue of about ten seconds: no note is
    // dropped; the calls wait until the rest fits, and a following
    // foreground note plays after all of it.
    float queued = -1;
    const float took = TimeOf([&] {
        const float start = SysTimer();
        for (int i = 0; i < 20; ++i) SysPlay("MB L1 C");
        queued = SysTimer() - start;
        SysPlay("MF L64 C");
    });
    EXPECT_GT(queued, 29.0f);
    EXPECT_LT(queued, 31.0f);
    EXPECT_GT(took, 40.0f);
    EXPECT_LT(took, 40.5f);
}

}  // namespace
