// Music strings: pitch, length, dots, tempo, articulation, octaves, N, and
// the foreground and background modes.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/harness.h"
#include "platform/pc/machine.h"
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

TEST(Music, PitchOfNotes) {
    // The A of octave 2 (note 34) is 440 Hz; octave 2 begins with middle C.
    const struct {
        const char* music;
        double frequency;
    } cases[] = {
        {"O0 C", 65.406},     {"O0 E", 82.407},    {"O0 A", 110.0},     {"O1 C", 130.813},
        {"O1 G", 195.998},    {"O1 A", 220.0},     {"O2 C", 261.626},   {"O2 A", 440.0},
        {"O3 C", 523.251},    {"O3 D", 587.330},   {"O3 A", 880.0},     {"O4 C", 1046.502},
        {"a", 1760.0},  // the start state is octave 4
        {"O5 C", 2093.005},   {"O5 G", 3135.963},  {"O6 C", 4186.009},  {"O6 B", 7902.133},
        {"O2 C#", 277.183},   {"O2 C+", 277.183},  {"O2 D-", 277.183},  {"O3 E-", 622.254},
        {"O1 B-", 233.082},   {"O4 F#", 1479.978}, {"O0 C#", 69.296},   {"O6 B-", 7458.620},
        {"O2 > C", 523.251},  {"O3 < A", 440.0},   {"O2 >> A", 1760.0}, {"O1 <<< C", 65.406},
        {"O6 > C", 4186.009},  // > stops at octave 6
        {"O0 < C", 65.406},    // < stops at octave 0
        {"N1", 65.406},       {"N13", 130.813},    {"N34", 440.0},      {"N46", 880.0},
        {"N84", 7902.133},    {"o2 a", 440.0},  // either case
    };
    for (const auto& c : cases) {
        MusicState st;
        const auto steps = Parse(c.music, st);
        ASSERT_EQ(steps.size(), 1u) << c.music;
        EXPECT_NEAR(steps[0].frequency_hz, c.frequency, 0.005) << c.music;
    }
}

TEST(Music, LengthsOfNotes) {
    // Tempo 120: a quarter note is 0.5 s; normal articulation sounds 7/8 of it.
    const struct {
        const char* music;
        double total_s, sound_fraction;
    } cases[] = {
        {"C", 0.5, 7.0 / 8},  // start state L4 T120 MN
        {"C8", 0.25, 7.0 / 8},       {"L2 C", 1.0, 7.0 / 8},  {"C.", 0.75, 7.0 / 8},
        {"C4..", 1.125, 7.0 / 8},    {"T60 C", 1.0, 7.0 / 8}, {"T255 L1 C", 60.0 / 255 * 4, 7.0 / 8},
        {"ML C", 0.5, 1.0},          {"MS C", 0.5, 3.0 / 4},  {"N34", 0.5, 7.0 / 8},
        {"L16 N34", 0.125, 7.0 / 8}, {"c 8", 0.25, 7.0 / 8},  // blanks ignored
    };
    for (const auto& c : cases) {
        MusicState st;
        const auto steps = Parse(c.music, st);
        ASSERT_EQ(steps.size(), 1u) << c.music;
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
    EXPECT_NEAR(steps[0].frequency_hz, 261.626, 0.001);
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

// A foreground call returns in the tick in which its sound ends (the clock
// shows that tick's start), not in the tick after; a background call
// returns at once.
TEST(Music, ForegroundCallsReturnWhenTheirSoundEnds) {
    const float tick = 1.0f / static_cast<float>(platform::kTicksPerSecond);
    const struct {
        const char* what;
        void (*call)();
        float ends_s;
    } cases[] = {
        {"four quarter notes", [] { SysPlay("T120 L4 CDEF"); }, 2.0f},
        {"an eighth note", [] { SysPlay("L8 C"); }, 0.25f},
        {"a string behind background music",
         [] {
             SysPlay("MB L4 CD");
             SysPlay("MF L4 E");
         },
         1.5f},
        {"a tone of 18.2065 ticks", [] { SysSound(400, 18.2065); }, 1.0f},
        {"a tone of 0.1 tick", [] { SysSound(400, 0.1); }, 0.1f / 18.2065f},
        {"a beep", [] { SysBeep(); }, 0.25f},
        {"background music", [] { SysPlay("MB T120 L4 CDEF"); }, 0.0f},
    };
    for (const auto& c : cases) {
        // The clock has hundredths, and a float of the time of day holds
        // them to 0.004 s.
        const float took = TimeOf(c.call);
        EXPECT_LE(took, c.ends_s + 0.015f) << c.what;
        EXPECT_GT(took, c.ends_s - tick - 0.015f) << c.what;
    }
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
    // Its end, 40.03 s in, falls in the tick from 39.99 s on.
    EXPECT_NEAR(took, 39.99f, 0.015f);
}

}  // namespace
