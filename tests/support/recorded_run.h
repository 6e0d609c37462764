// A headless run recorded with --wav, as a player would hear it: the
// program runs on a script and the samples it sounded come back.
#pragma once

#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "platform/harness.h"
#include "tests/support/headless_run.h"
#include "tests/support/wav_reader.h"

namespace torveld_test {

// Runs `program` on `script` (fails the test unless the run ends as
// `expected`); `rate` is set to the recording's sample rate.
inline std::vector<int16_t> RecordedRun(std::string_view script, const std::function<void()>& program,
                                        int& rate, Expected expected = kScriptUsedUp,
                                        std::source_location where = std::source_location::current()) {
    static std::atomic<int> runs = 0;
    const auto dir = std::filesystem::temp_directory_path() /
                     ("torveld_recorded_" + std::to_string(::getpid()) + "_" + std::to_string(++runs));
    std::filesystem::create_directories(dir);
    const auto scriptFile = dir / "run.txt", wav = dir / "out.wav";
    std::ofstream(scriptFile) << script;
    platform::Options options;
    options.headless = true;
    options.script_file = scriptFile.string();
    options.wav_file = wav.string();
    RunProgram(options, program, expected, where);
    auto samples = WavSamples(wav, rate);
    std::filesystem::remove_all(dir);
    return samples;
}

}  // namespace torveld_test
