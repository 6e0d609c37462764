// How the music-string reader takes its text: blanks anywhere inside a
// command, and the limits of every number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pc/music.h"

namespace {

using platform::MusicState;
using platform::MusicStep;

struct Read {
    bool valid = false;
    std::vector<MusicStep> steps;
    MusicState state;
};

Read ReadMusic(const std::string& music) {
    Read r;
    r.valid = platform::ParseMusic(music, r.state, r.steps);
    return r;
}

void ExpectSameMusic(const std::string& a, const std::string& b) {
    const Read x = ReadMusic(a), y = ReadMusic(b);
    ASSERT_TRUE(x.valid) << a;
    ASSERT_TRUE(y.valid) << b;
    ASSERT_EQ(x.steps.size(), y.steps.size()) << a << " / " << b;
    for (std::size_t i = 0; i < x.steps.size(); ++i) {
        EXPECT_EQ(x.steps[i].frequency_hz, y.steps[i].frequency_hz) << a << " / " << b << ", step " << i;
        EXPECT_EQ(x.steps[i].sound_s, y.steps[i].sound_s) << a << " / " << b << ", step " << i;
        EXPECT_EQ(x.steps[i].silence_s, y.steps[i].silence_s) << a << " / " << b << ", step " << i;
    }
    EXPECT_EQ(x.state.octave, y.state.octave) << a;
    EXPECT_EQ(x.state.length, y.state.length) << a;
    EXPECT_EQ(x.state.tempo, y.state.tempo) << a;
    EXPECT_EQ(x.state.articulation, y.state.articulation) << a;
    EXPECT_EQ(x.state.background, y.state.background) << a;
}

// A blank between a note and its sharp, its length or its dots, between a
// command and its number or inside M's two letters reads as no blank.
TEST(MusicReading, BlanksInsideACommandAreIgnored) {
    const struct {
        const char* spaced;
        const char* plain;
    } cases[] = {
        {"C #8", "C#8"},
        {"C + 8", "C+8"},
        {"D - 16", "D-16"},
        {"C 8 .", "C8."},
        {"c4 . .", "C4.."},
        {"O 3 C", "O3C"},
        {"L 8 C", "L8C"},
        {"T 200 C", "T200C"},
        {"N 12", "N12"},
        {"N 12 .", "N12."},
        {"P 8", "P8"},
        {"P 8 .", "P8."},
        {"M L C", "MLC"},
        {"M B C", "MBC"},
        {"  > C  <  D ", ">C<D"},
        {"o2l16 ce-g", "O2L16CE-G"},
    };
    for (const auto& c : cases) ExpectSameMusic(c.spaced, c.plain);
}

// Each number at its least and greatest value is taken, one beyond is not;
// a refused string leaves the state as it was.
TEST(MusicReading, TheLimitsOfEachNumber) {
    const struct {
        const char* music;
        bool valid;
    } cases[] = {
        {"O0C", true},          {"O6B", true},        {"O7C", false},
        {"O6B-", true},         {"O6B#", false},      {"O0C#", true},
        {"O0C-", false},        {"O6 > B", true},     {"O0 < C", true},
        {"L1C", true},          {"L64C", true},       {"L0C", false},
        {"L65C", false},        {"C1", true},         {"C64", true},
        {"C0", false},          {"C65", false},       {"T32C", true},
        {"T255C", true},        {"T31C", false},      {"T256C", false},
        {"N0", true},           {"N1", true},         {"N84", true},
        {"N85", false},         {"P1", true},         {"P64", true},
        {"P0", false},          {"P65", false},       {"C........", true},
        {"C.........", false},  {"N5........", true}, {"P4........", true},
        {"P4.........", false}, {"", true},           {"T", false},
        {"L", false},           {"O", false},         {"N", false},
        {"P", false},
    };
    for (const auto& c : cases) {
        MusicState st;
        st.octave = 2;
        st.tempo = 99;
        std::vector<MusicStep> steps;
        EXPECT_EQ(platform::ParseMusic(c.music, st, steps), c.valid) << c.music;
        if (!c.valid) {
            EXPECT_EQ(st.octave, 2) << c.music;
            EXPECT_EQ(st.tempo, 99) << c.music;
            EXPECT_TRUE(steps.empty()) << c.music;
        }
    }
    // The octave stops at its ends: past 6 and below 0 it stays there.
    ExpectSameMusic("O6 >>> C", "O6C");
    ExpectSameMusic("O0 <<< C", "O0C");
    ExpectSameMusic("O6 B-", "O6 A#");
}

}  // namespace
