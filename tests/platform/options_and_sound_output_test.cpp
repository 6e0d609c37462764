// The port's own options, a run from a script file, and the speaker's
// output as a WAV file in virtual time.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/harness.h"
#include "platform/speaker.h"
#include "platform/sys.h"
#include "tests/support/headless_run.h"
#include "tests/support/wav_reader.h"

namespace fs = std::filesystem;

namespace {

std::optional<platform::Options> Parse(std::vector<std::string> args, int& status) {
    args.insert(args.begin(), "torveld3");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return platform::ParseOptions(static_cast<int>(argv.size()), argv.data(), status);
}

TEST(Options, PortOptionsAreTakenOutOfTheCommandTail) {
    int status = -1;
    const auto o = Parse({"/c", "--headless", "--script", "run.txt", "--scale", "3", "--wav", "s.wav",
                          "config", "--record", "r.txt", "--fullscreen"},
                         status);
    ASSERT_TRUE(o.has_value());
    EXPECT_TRUE(o->headless);
    EXPECT_TRUE(o->fullscreen);
    EXPECT_EQ(o->script_file, "run.txt");
    EXPECT_EQ(o->wav_file, "s.wav");
    EXPECT_EQ(o->record_file, "r.txt");
    EXPECT_EQ(o->scale, 3);
    EXPECT_EQ(o->command_tail, "/c config");
}

TEST(Options, HelpVersionAndBadOptionsEndAtOnce) {
    const struct {
        std::vector<std::string> args;
        int status;
    } cases[] = {
        {{"--help"}, 0},   {{"--version"}, 0},    {{"--bogus"}, 2},
        {{"--script"}, 2}, {{"--scale", "0"}, 2}, {{"--scale", "x"}, 2},
    };
    for (const auto& c : cases) {
        int status = -1;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        EXPECT_FALSE(Parse(c.args, status).has_value()) << c.args[0];
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, c.status) << c.args[0];
    }
}

using torveld_test::WavSamples;

TEST(SoundOutput, WavFollowsVirtualTimeAndPitch) {
    const fs::path dir = fs::temp_directory_path() / "pcore_wav";
    fs::create_directories(dir);
    const fs::path script = dir / "run.txt", wav = dir / "out.wav";
    std::ofstream(script) << "# one second of A, then silence\nwait 2\n";
    platform::Options o;
    o.headless = true;
    o.script_file = script.string();
    o.wav_file = wav.string();
    const int status = torveld_test::RunProgram(
        o,
        [] {
            SysPlay("MB T60 ML O3 A4");  // 440 Hz for one second
            for (;;) SysInkey();
        },
        torveld_test::kScriptUsedUp);
    EXPECT_EQ(status, 0);
    int rate = 0;
    const auto s = WavSamples(wav, rate);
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
    fs::remove_all(dir);
}

TEST(SoundOutput, SquareWaveIsBandLimited) {
    // A naive square wave of 7 kHz at 44.1 kHz folds its harmonics back into
    // the audible band; the band-limited one holds only what fits below
    // half the sample rate. Compare the energy at an alias frequency.
    constexpr int rate = 44100;
    const double f = 7000;
    const auto energy_at = [&](double probe) {
        double re = 0, im = 0;
        for (int i = 0; i < rate; ++i) {
            const double v = platform::SquareSample(f, static_cast<double>(i) / rate, rate);
            re += v * std::cos(2 * M_PI * probe * i / rate);
            im += v * std::sin(2 * M_PI * probe * i / rate);
        }
        return std::hypot(re, im) / rate;
    };
    const double fundamental = energy_at(f);
    const double alias = energy_at(44100 - 5 * 7000);  // where the 5th harmonic folds to
    EXPECT_GT(fundamental, 0.1);
    EXPECT_LT(alias, fundamental * 0.01) << alias / fundamental;
}

}  // namespace
