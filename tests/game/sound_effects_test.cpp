// The music strings of the effects that depend on their arguments, and what
// of them reaches the speaker.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core_well_fixture.h"
#include "tests/support/wav_reader.h"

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
    const auto dir =
        std::filesystem::temp_directory_path() / ("torveld3_sound_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto script = dir / "run.txt", wav = dir / "out.wav";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the first run reads it.
    std::ofstream(script) << "wait 1\n";
    for (const auto& c : cases) {
        platform::Options options;
        options.headless = true;
        options.script_file = script.string();
        options.wav_file = wav.string();
        torveld_test::RunProgram(
            options,
            [&] {
                static const GameState fresh;
                // The reset comes first, since it would wipe the interval and the sound switch set
                // below.
                G = fresh;
                BuildNoteText();
                G.FallInterval = 0.3f;
                G.SoundOn = static_cast<int16_t>(c.sound_on);
                c.make();
                // Polling for keys keeps the run going until the script is used up, which is the
                // ending expected here. The body never returns by itself.
                for (;;) SysInkey();
            },
            torveld_test::kScriptUsedUp);
        int rate = 0;
        int loud = 0;
        // Silence means that every sample is zero, so a single other sample counts as heard. The
        // file is read before the next case, which writes to the same path.
        for (const int16_t sample : torveld_test::WavSamples(wav, rate)) loud += sample != 0 ? 1 : 0;
        EXPECT_EQ(loud > 0, c.heard) << c.what << ": " << loud << " samples not silent";
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace torveld3
