// What the window's audio device adds to the speaker: the open/close
// decision, the volume and the low-pass. None of it reaches --wav.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/harness.h"
#include "platform/pc/speaker.h"
#include "platform/present/audio_gate.h"
#include "platform/present/sound_shaping.h"
#include "platform/sys.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

TEST(AudioGate, OpensOnlyForSoundAndClosesAfterASecondOfSilence) {
    struct Step {
        // Seconds on the caller's clock. The gate is handed the time and does not wait, so the
        // test can jump.
        double at_s;
        bool has_sound;
        bool open;
    };
    const struct {
        const char* what;
        std::vector<Step> steps;
    } cases[] = {
        {"silence never opens", {{0, false, false}, {5, false, false}, {100, false, false}}},
        {"a note opens at once and is held a second",
         {{0, false, false}, {1, true, true}, {1.5, false, true}, {1.99, false, true}, {2.0, false, false}}},
        {"notes within the second keep one device",
         {{1, true, true}, {1.8, false, true}, {2.5, true, true}, {3.4, false, true}, {3.5, false, false}}},
        {"opens again after closing",
         {{1, true, true}, {2.1, false, false}, {7, true, true}, {8, false, false}}},
    };
    for (const auto& c : cases) {
        // A new gate for each case, as it remembers when it last had sound.
        AudioGate gate;
        // The second runs from the last step with sound: in the third case that is 2.5, so the
        // gate is open at 3.4 and closed at 3.5 exactly.
        for (const Step& s : c.steps)
            EXPECT_EQ(gate.Update(s.at_s, s.has_sound), s.open) << c.what << " at " << s.at_s;
    }
}

TEST(AudioGate, TheSpeakerHasSoundFromItsFirstToneToJustAfterItsLast) {
    Speaker speaker;
    EXPECT_FALSE(HasSoundToPlay(speaker, 0.0));  // a fresh run: nothing to open a device for
    EXPECT_FALSE(HasSoundToPlay(speaker, 5.0));
    // Sounds from 5.0 to 5.5. At 5.6 the stream still has some of it to play, at 6.0 it is done.
    speaker.Append(5.0, 440, 0.5);
    EXPECT_TRUE(HasSoundToPlay(speaker, 5.0));
    EXPECT_TRUE(HasSoundToPlay(speaker, 5.6));  // the tail the stream plays behind the clock
    EXPECT_FALSE(HasSoundToPlay(speaker, 6.0));
}

TEST(AudioGate, TellsWhenToLookAgainToClose) {
    AudioGate gate;
    EXPECT_GE(gate.SecondsToClose(0), 60.0);  // closed: nothing due
    gate.Update(10, true);
    // Last sound at 10, so closing is due at 11 and 11 - 10.25 = 0.75 is left.
    EXPECT_DOUBLE_EQ(gate.SecondsToClose(10.25), 0.75);
    // Overdue by a second: the answer stops at 0 and does not go negative.
    EXPECT_DOUBLE_EQ(gate.SecondsToClose(12), 0.0);
}

constexpr int kRate = 48000;

// `seconds` of a constant level or a square wave through a shaper.
std::vector<float> Shaped(SoundShaper& shaper, double frequency_hz, double seconds) {
    // The wave starts at time 0 in each call, but the shaper keeps its state, so two calls in a
    // row act as one stream to it.
    std::vector<float> s(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = frequency_hz == 0 ? 0.5f : SquareSample(frequency_hz, static_cast<double>(i) / kRate, kRate);
    shaper.Shape(s);
    return s;
}

// Leaves out the samples before `from`, where the level is still gliding. `from` must be below the
// size, or the division has nothing to divide by.
double Rms(const std::vector<float>& s, std::size_t from) {
    double sum = 0;
    for (std::size_t i = from; i < s.size(); ++i) sum += s[i] * s[i];
    return std::sqrt(sum / static_cast<double>(s.size() - from));
}

TEST(SoundShaper, VolumeScalesTheLevelAndMuteSilences) {
    // The volume acts by its square: 50 gives 0.5 * 0.5 * 0.5 = 0.125, and 10 gives 0.5 * 0.01 =
    // 0.005.
    const struct {
        int volume;
        bool muted;
        float level;
    } cases[] = {
        {100, false, 0.5f}, {50, false, 0.125f}, {10, false, 0.005f}, {0, false, 0.0f}, {100, true, 0.0f}};
    for (const auto& c : cases) {
        SoundShaper shaper;
        shaper.Restart(kRate, false);
        shaper.SetVolume(c.volume, c.muted);
        const auto s = Shaped(shaper, 0, 0.1);
        // Looks at the last sample, since the level needs part of the 0.1 s to glide to its
        // target.
        EXPECT_NEAR(s.back(), c.level, 1e-4) << c.volume;
    }
}

TEST(SoundShaper, StartsFromSilenceAndGlidesWithoutAStep) {
    SoundShaper shaper;
    shaper.Restart(kRate, false);
    auto s = Shaped(shaper, 0, 0.05);
    // Opened on a loud level: no step from silence to it in one sample.
    EXPECT_LT(s.front(), 0.05f);
    // No Restart here: the change comes in the middle of a stream, where a jump would be heard as
    // a click.
    shaper.SetVolume(0, false);
    const auto after = Shaped(shaper, 0, 0.05);
    // Joined into one run so that the step across the two buffers is measured too.
    s.insert(s.end(), after.begin(), after.end());
    float largestStep = 0;
    for (std::size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    EXPECT_LT(largestStep, 0.01f);
    EXPECT_NEAR(s.back(), 0.0f, 1e-4);
}

TEST(SoundShaper, TheLowPassSoftensHighNotesMoreThanLowOnesAndCanBeOff) {
    // The level with the filter as a share of the level without it, so 1 means nothing lost.
    // Dividing by a second shaper cancels what the glide and the volume do to both.
    const auto loss = [](double frequency_hz, bool lowPass) {
        SoundShaper shaper;
        shaper.Restart(kRate, lowPass);
        SoundShaper plain;
        plain.Restart(kRate, false);
        // 48000 / 20 = 2400 samples, the first 0.05 s of each half second, are left out while the
        // level settles.
        const std::size_t settled = kRate / 20;
        return Rms(Shaped(shaper, frequency_hz, 0.5), settled) /
               Rms(Shaped(plain, frequency_hz, 0.5), settled);
    };
    EXPECT_GT(loss(220, true), 0.95);  // the game's low notes keep their level
    EXPECT_LT(loss(6000, true), 0.8);  // the top is taken off
    EXPECT_NEAR(loss(6000, false), 1.0, 1e-6);
}

// The volume is the window's: a --wav run writes the same file at any.
TEST(SoundShaper, TheWavOutputIgnoresTheVolume) {
    const fs::path dir = fs::temp_directory_path() / ("torveld3-wav-volume-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "run.txt") << "wait 1\n";
    const auto run = [&](int volume) {
        Options o;
        o.headless = true;
        o.script_file = (dir / "run.txt").string();
        // A file for each volume, so no run can pass by reading what another one wrote.
        o.wav_file = (dir / ("v" + std::to_string(volume) + ".wav")).string();
        o.settings.volume = volume;
        o.settings.muted = volume == 0;
        EXPECT_EQ(platform::Run(o,
                                [] {
                                    // MB plays in the background, so the program goes on to poll
                                    // for keys while the notes sound.
                                    SysPlay("MB T120 L8 O4 C E G");
                                    // The loop has no way out of its own; the run ends from within
                                    // SysInkey.
                                    for (;;) SysInkey();
                                }),
                  0);
        std::ifstream in(o.wav_file, std::ios::binary);
        return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    const auto full = run(100);
    // Keeps the comparisons below from passing on empty files, or on files with little more than a
    // header.
    EXPECT_GT(full.size(), 1000u);
    EXPECT_EQ(run(20), full);
    EXPECT_EQ(run(0), full);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace platform
