// The port's own options, a run from a script file, and the speaker's
// output as a WAV file in virtual time.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <unistd.h>

#include "platform/harness.h"
#include "platform/host/wav_writer.h"
#include "platform/pc/speaker.h"
#include "platform/sys.h"
#include "tests/support/headless_run.h"
#include "tests/support/recorded_run.h"

namespace fs = std::filesystem;

namespace {

// Checks how command-line arguments turn into platform::Options, and what headless runs driven by
// a script file leave behind: an exit status, a message, a WAV file. Parse puts a program name in
// front as argv[0] and passes pointers into its own copies of the strings, which are gone once it
// returns. The run tests write a script into a temporary folder first, then run a program that
// polls the keys for ever, so only the script or a failure ends it. The sound is read back after
// the run and before the folder is removed.
std::optional<platform::Options> Parse(std::vector<std::string> args, int& status) {
    args.insert(args.begin(), "torveld3");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return platform::ParseOptions(static_cast<int>(argv.size()), argv.data(), status);
}

TEST(Options, PortOptionsAreTakenOutOfTheCommandTail) {
    int status = -1;
    const auto o = Parse({"/c", "--headless", "--script", "run.txt", "--scale", "3", "--wav", "s.wav",
                          "config", "--fullscreen", "--filter", "nearest"},
                         status);
    ASSERT_TRUE(o.has_value());
    EXPECT_TRUE(o->headless);
    EXPECT_TRUE(o->settings.fullscreen);
    EXPECT_EQ(o->script_file, "run.txt");
    EXPECT_EQ(o->wav_file, "s.wav");
    EXPECT_EQ(o->settings.scale, 3);
    EXPECT_EQ(o->settings.filter, "nearest");
    EXPECT_EQ(o->command_tail, "/c config");
    EXPECT_EQ(Parse({"game"}, status)->settings.filter, "sharp");
    EXPECT_EQ(Parse({"--record", "r.txt"}, status)->record_file, "r.txt");
}

TEST(Options, HelpVersionAndBadOptionsEndAtOnce) {
    const struct {
        std::vector<std::string> args;
        int status;
        std::string said;  // the start of the message on stderr
    } cases[] = {
        {{"--help"}, 0, ""},
        {{"--version"}, 0, ""},
        {{"--bogus"}, 2, "torveld3: unknown option --bogus\n"},
        {{"--script"}, 2, "torveld3: bad option --script (it wants a file)\n"},
        {{"--scale", "17"}, 2, "torveld3: bad option --scale 17 (it wants a whole number 0..16)\n"},
        {{"--scale", "x"}, 2, "torveld3: bad option --scale x (it wants a whole number 0..16)\n"},
        {{"--scale"}, 2, "torveld3: bad option --scale (it wants a whole number 0..16)\n"},
        {{"--filter"}, 2, "torveld3: bad option --filter (it wants nearest, sharp, linear or integer)\n"},
        {{"--filter", "blurry"},
         2,
         "torveld3: bad option --filter blurry (it wants nearest, sharp, linear or integer)\n"},
        {{"--volume", "500"}, 2, "torveld3: bad option --volume 500 (it wants a whole number 0..100)\n"},
        {{"--script", "run.txt"}, 2, "torveld3: --script needs --headless\n"},
        // A headless run has no player to record: it would leave an empty file.
        {{"--headless", "--record", "r.txt"}, 2, "torveld3: --record needs the window, not --headless\n"},
    };
    for (const auto& c : cases) {
        int status = -1;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        EXPECT_FALSE(Parse(c.args, status).has_value()) << c.args[0];
        testing::internal::GetCapturedStdout();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, c.status) << c.args[0];
        EXPECT_EQ(said.substr(0, c.said.size()), c.said) << c.args[0];
    }
}

TEST(Options, HomeNamesTheWritableFolder) {
    int status = -1;
    const auto o = Parse({"--home", "my games", "config"}, status);
    ASSERT_TRUE(o.has_value());
    EXPECT_EQ(o->home_dir, "my games");
    EXPECT_EQ(o->command_tail, "config");
    // A missing value and an empty one are both refused. The size in the failure text, 1 or 2,
    // tells which of them went wrong.
    for (const auto& args : {std::vector<std::string>{"--home"}, std::vector<std::string>{"--home", ""}}) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(Parse(args, status).has_value()) << args.size();
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 2);
    }
}

using torveld_test::WavSamples;

TEST(SoundOutput, WavFollowsVirtualTimeAndPitch) {
    int rate = 0;
    const auto s = torveld_test::RecordedRun(
        "# one second of A, then silence\nwait 2\n",
        [] {
            SysPlay("MB T60 ML O2 A4");  // 440 Hz for one second
            for (;;) SysInkey();
        },
        rate);
    ASSERT_GT(rate, 0);
    const double seconds = static_cast<double>(s.size()) / rate;
    EXPECT_NEAR(seconds, 2.0, 0.15);
    // Count rising zero crossings in the first second: the tone's pitch.
    int crossings = 0;
    for (std::size_t i = 1; i < static_cast<std::size_t>(rate); ++i) crossings += s[i - 1] < 0 && s[i] >= 0;
    EXPECT_NEAR(crossings, 440, 3);
    // And silence after it.
    int loud = 0;
    for (std::size_t i = static_cast<std::size_t>(rate) + 200; i < s.size(); ++i) loud += s[i] != 0;
    EXPECT_EQ(loud, 0);
}

// Foreground sounds one after another, as the recording has them: each
// begins where the one before ended (a foreground call returns then, not at
// the next tick), and a tone lasts its number of ticks at 18.2065 a second.
TEST(SoundOutput, ForegroundSoundsFollowWithoutAGap) {
    int rate = 0;
    const auto samples = torveld_test::RecordedRun(
        "wait 2\n",
        [] {
            SysPlay("L8 C");  // tempo 120: an eighth is 0.25 s, 7/8 of it sounds
            SysPlay("L8 D");
            SysSound(600, 2);
            SysPlay("P16");
            SysSound(700, 1);
            SysPlay("P16");
            SysPlay("MB L8 E");  // in the background, behind the pause
            for (;;) SysInkey();
        },
        rate);
    const double tick = 1 / 18.2065;
    const struct {
        double start_s, end_s, frequency_hz;
    } heard[] = {
        {0.0, 0.21875, 1046.502},
        {0.25, 0.46875, 1174.659},
        {0.5, 0.5 + 2 * tick, 600},
        {0.625 + 2 * tick, 0.625 + 3 * tick, 700},
        {0.75 + 3 * tick, 0.96875 + 3 * tick, 1318.510},
    };
    const auto tones = torveld_test::HeardTones(samples, rate);
    ASSERT_EQ(tones.size(), std::size(heard));
    for (std::size_t i = 0; i < tones.size(); ++i) {
        EXPECT_NEAR(tones[i].start_s - tones[0].start_s, heard[i].start_s, 0.001) << "tone " << i + 1;
        EXPECT_NEAR(tones[i].end_s - tones[0].start_s, heard[i].end_s, 0.001) << "tone " << i + 1;
        EXPECT_NEAR(tones[i].frequency_hz, heard[i].frequency_hz, heard[i].frequency_hz * 0.005)
            << "tone " << i + 1;
    }
}

TEST(SoundOutput, SquareWaveIsBandLimited) {
    // A naive square wave of 7 kHz at 44.1 kHz folds its harmonics back into
    // the audible band; the band-limited one holds only what fits below
    // half the sample rate. Compare the energy at an alias frequency.
    constexpr int kRate = 44100;
    const double f = 7000;
    // Multiplies one second of samples by a cosine and a sine of the probed frequency and takes
    // the length of the two sums, so the phase of the wave does not matter. Over a full second
    // each whole-number frequency completes whole cycles, which keeps one from leaking into the
    // reading of another.
    const auto energyAt = [&](double probe) {
        double re = 0, im = 0;
        for (int i = 0; i < kRate; ++i) {
            const double v = platform::SquareSample(f, static_cast<double>(i) / kRate, kRate);
            re += v * std::cos(2 * M_PI * probe * i / kRate);
            im += v * std::sin(2 * M_PI * probe * i / kRate);
        }
        return std::hypot(re, im) / kRate;
    };
    const double fundamental = energyAt(f);
    // The 5th harmonic is 35000 Hz, above the limit of 22050, and folds to 44100 - 35000 = 9100
    // Hz. In a naive square wave it has a fifth of the fundamental's strength, far over the
    // hundredth allowed below.
    const double alias = energyAt(44100 - 5 * 7000);  // where the 5th harmonic folds to
    EXPECT_GT(fundamental, 0.1);
    EXPECT_LT(alias, fundamental * 0.01) << alias / fundamental;
}

}  // namespace

TEST(SoundOutput, AFullQueueWaitsAndTheWavKeepsEveryNote) {
    // 40 s of background notes: the queue takes about ten seconds, the rest
    // waits in the calls; the file still holds the sound to the end.
    int rate = 0;
    const auto s = torveld_test::RecordedRun(
        "wait 42\n",
        [] {
            for (int i = 0; i < 20; ++i) SysPlay("MB T120 ML O3 A1");
            for (;;) SysInkey();
        },
        rate);
    ASSERT_GT(rate, 0);
    const auto loudBetween = [&](double from_s, double to_s) {
        int loud = 0;
        for (auto i = static_cast<std::size_t>(from_s * rate); i < static_cast<std::size_t>(to_s * rate); ++i)
            loud += i < s.size() && s[i] != 0;
        return loud;
    };
    EXPECT_GT(loudBetween(38.0, 39.5), rate);  // the last notes, once dropped
    EXPECT_EQ(loudBetween(40.5, 41.5), 0);
}

// The header's 32-bit sizes cannot count past 4 GiB: the sound stops before
// they would wrap, says so, and the file stays a WAV that reads back (the
// limit lowered here to a thousand bytes).
TEST(SoundOutput, AWavFileStopsBeforeItsHeaderWouldOverflow) {
    const fs::path wav =
        fs::temp_directory_path() / ("pcore_wav_limit_" + std::to_string(::getpid()) + ".wav");
    testing::internal::CaptureStderr();
    bool firstWritten = false, allWritten = true;
    {
        platform::WavWriter writer(wav.string(), 8000, /*dataLimit=*/1001);
        const std::vector<float> half(300, 0.5f);
        writer.Write(half);
        firstWritten = writer.Written();
        writer.Write(half);
        writer.Write(half);
        allWritten = writer.Written();
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(firstWritten);
    EXPECT_FALSE(allWritten);
    EXPECT_NE(said.find("cannot write " + wav.string() + ": a WAV file holds at most 4 GiB"),
              std::string::npos)
        << said;
    int rate = 0;
    const auto samples = WavSamples(wav, rate);  // checks the header's size against the file's
    EXPECT_EQ(rate, 8000);
    EXPECT_EQ(samples.size(), 500u);
    fs::remove(wav);
}

// Files the options or the script name that cannot be used end the run at
// once with status 2 and a message naming them.
TEST(Options, UnusablePathsEndTheRunWithStatus2) {
    // The process id keeps test processes that run side by side out of each other's folder;
    // leftovers under the same name are removed first.
    const fs::path dir = fs::temp_directory_path() / ("pcore_paths_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "folder");
    const std::string goodScript = (dir / "run.txt").string();
    std::ofstream(goodScript) << "wait 1\n";
    const std::string missing = (dir / "no" / "such" / "file").string();
    // This script is itself readable and fails only 0.2 s into the run, when the shot is to be
    // written.
    std::ofstream(dir / "shot.txt") << "wait 0.2\nshot " << missing << "\n";
    // On Linux /dev/full can be opened but refuses writes for lack of space, so that case reaches
    // a failure in writing, where the missing folders already fail at opening.
    const struct {
        const char* name;
        std::string script, wav, record;
        std::string named;  // what the message names
    } cases[] = {
        {"script is a folder", (dir / "folder").string(), "", "", "folder"},
        {"script is missing", missing, "", "", missing},
        {"wav into a missing folder", goodScript, missing, "", missing},
        {"wav is a folder", goodScript, (dir / "folder").string(), "", "folder"},
        {"wav onto a full disk", goodScript, "/dev/full", "", "/dev/full"},
        {"record into a missing folder", goodScript, "", missing, missing},
        {"shot into a missing folder", (dir / "shot.txt").string(), "", "", missing},
    };
    for (const auto& c : cases) {
        platform::Options o;
        o.headless = true;
        o.script_file = c.script;
        o.wav_file = c.wav;
        o.record_file = c.record;
        testing::internal::CaptureStderr();
        // The program waits for keys until the script ends it.
        const int status = platform::Run(o, [] {
            for (;;) SysInkey();
        });
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 2) << c.name;
        EXPECT_NE(err.find(c.named), std::string::npos) << c.name << ": " << err;
    }
    fs::remove_all(dir);
}
