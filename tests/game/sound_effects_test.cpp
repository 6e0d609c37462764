// The music strings of the effects that depend on their arguments, and what
// of them reaches the speaker.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core_well_fixture.h"
#include "tests/support/recorded_run.h"

namespace torveld3 {
namespace {

using namespace testing;
using Strings = std::vector<std::string>;

struct TempoCase {
    float fall_interval;
    int tempo;
};

TEST(EffectTempo, FollowsTheFallInterval) {
    // The values fit a line that starts at 128 for 0.3 and rises by 255 per unit of shorter
    // interval: 0.1 gives 128 + 0.2 * 255 = 179, and 0.2971 gives 128.74, rounded to 129. Longer
    // intervals stay at 128, and negative ones are held at 255.
    const TempoCase cases[] = {{0.3f, 128}, {0.1f, 179},   {0.2971f, 129}, {0.0129f, 201},
                               {0.5f, 128}, {-0.21f, 255}, {-1.0f, 255}};
    RunInWell([&] {
        for (const auto& c : cases) {
            G.FallInterval = c.fall_interval;
            EXPECT_EQ(EffectTempo(), c.tempo) << c.fall_interval;
        }
        // The loop left the interval at -1, so it is set again to get the known tempo 179.
        G.FallInterval = 0.1f;
        EXPECT_EQ(EffectStrings(kTempo, 0), Strings{"MBL64t 179"});
        // The step plays at a tempo of its own, so its second string must bring back the tempo of
        // the fall.
        EXPECT_EQ(EffectStrings(kTwoWayStep, 0), (Strings{"t255O6L64e", "MBL64t 179"}));
    });
}

struct NoteCase {
    int effect, note;
    Strings strings;
};

TEST(EffectStrings, NotesFromTheArgument) {
    // The chords are offsets from the argument: collected points add 4, 7 and 12 to the note, a
    // cleared row 3, 7 and 12, so 40 gives 43, 47 and 52. A colour run of 0 plays nothing, and a
    // run of 6 gives four strings. The numbers 29 and -1 give an empty list instead of an error.
    const NoteCase cases[] = {
        {kPointsCollected, 10, {"L32n10", "n14", "n17", "n22"}},
        {kRowCleared, 40, {"L32n40", "n43", "n47", "n52"}},
        {kPieceLands, 33, {"L64n33"}},
        {kScoreDrains, 49, {"L64n49n62"}},
        {kCountdownStep, 8, {"L64n8n16"}},
        {kColourRun, 0, {}},
        {kColourRun, 2, {"L16n24", "n26"}},
        {kColourRun, 6, {"L16n24", "n26", "n28", "n29"}},
        {29, 0, {}},
        {-1, 0, {}},
        {kSoundSwitchedOn, 0, {"MBL64"}},
    };
    RunInWell([&] {
        for (const auto& c : cases) EXPECT_EQ(EffectStrings(c.effect, c.note), c.strings) << c.effect;
    });
}

// What a second of play records with --wav, in a fresh game state with the
// sound switched on or off, after `make` asked for its sounds.
std::vector<int16_t> Recorded(int soundOn, const std::function<void()>& make, int& rate) {
    return torveld_test::RecordedRun(
        "wait 1\n",
        [&] {
            static const GameState fresh;
            G = fresh;
            BuildNoteText();
            G.FallInterval = 0.3f;
            G.SoundOn = static_cast<int16_t>(soundOn);
            make();
            for (;;) SysInkey();
        },
        rate);
}

// What reaches the speaker: an effect and a tone sound while the sound is on
// and leave the speaker silent while it is off.
TEST(PlaySound, EffectsAndTonesReachTheSpeakerOnlyWhileTheSoundIsOn) {
    const struct {
        const char* what;
        int sound_on;
        void (*make)();
        bool heard;
    } cases[] = {
        {"a landing note", 1, [] { PlaySound(kRowCleared, 40); }, true},
        {"a landing note, sound off", 0, [] { PlaySound(kRowCleared, 40); }, false},
        {"the refused key's click", 1, [] { PlayTone(500); }, true},
        {"the click, sound off", 0, [] { PlayTone(500); }, false},
    };
    for (const auto& c : cases) {
        int rate = 0;
        int loud = 0;
        for (const int16_t sample : Recorded(c.sound_on, c.make, rate)) loud += sample != 0 ? 1 : 0;
        EXPECT_EQ(loud > 0, c.heard) << c.what << ": " << loud << " samples not silent";
    }
}

// The pitch a player hears: two effects recorded as the game plays them, in
// the background after the start's "MBL64", at the start tempo of 120.
TEST(PlaySound, EffectsSoundAtThePitchOfThePc) {
    const struct {
        const char* what;
        int effect;
        std::vector<double> heard_hz;
    } cases[] = {
        {"a bonus placed: A in octaves 1 to 4", kBonusPlaced, {220.0, 440.0, 880.0, 1760.0}},
        {"the End key: notes 1 and 13, then F, A, C and E up the octaves",
         kPreviewSwitched,
         {65.406, 130.813, 65.406, 130.813, 65.406, 130.813, 174.614, 880.0, 2093.005, 5274.041}},
    };
    for (const auto& c : cases) {
        int rate = 0;
        const auto samples = Recorded(
            1,
            [&] {
                PlaySound(kSoundSwitchedOn, 0);
                PlaySound(c.effect, 0);
            },
            rate);
        const auto tones = torveld_test::HeardTones(samples, rate);
        ASSERT_EQ(tones.size(), c.heard_hz.size()) << c.what;
        for (std::size_t i = 0; i < tones.size(); ++i)
            EXPECT_NEAR(tones[i].frequency_hz, c.heard_hz[i], c.heard_hz[i] * 0.005)
                << c.what << ", note " << i + 1;
    }
}

// The game's clicks (a special begins, a special ends, a refused name
// character) keep their length of a tenth of a tick.
TEST(PlayTone, ClicksLastATenthOfATick) {
    const int clicks_hz[] = {400, 600, 500};
    int rate = 0;
    const auto samples = Recorded(
        1,
        [&] {
            PlaySound(kSoundSwitchedOn, 0);
            for (const int f : clicks_hz) {
                PlayTone(f);
                SysPlay("P64");
            }
        },
        rate);
    const auto tones = torveld_test::HeardTones(samples, rate);
    ASSERT_EQ(tones.size(), std::size(clicks_hz));
    for (std::size_t i = 0; i < tones.size(); ++i) {
        EXPECT_NEAR(tones[i].end_s - tones[i].start_s, 0.1 / 18.2065, 0.0001) << clicks_hz[i];
        EXPECT_NEAR(tones[i].frequency_hz, clicks_hz[i], clicks_hz[i] * 0.005) << clicks_hz[i];
    }
}

}  // namespace
}  // namespace torveld3
