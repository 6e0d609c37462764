// Reading back the sound a run wrote with --wav: mono 16-bit PCM.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace torveld_test {

// The samples of the file; `rate` is set to its sample rate.
inline std::vector<int16_t> WavSamples(const std::filesystem::path& p, int& rate) {
    std::ifstream in(p, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_GE(b.size(), 44u);
    if (b.size() < 44) return {};
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    rate = b[24] | b[25] << 8 | b[26] << 16;
    const std::size_t data = b[40] | b[41] << 8 | b[42] << 16 | static_cast<std::size_t>(b[43]) << 24;
    EXPECT_EQ(data + 44, b.size());
    std::vector<int16_t> s;
    for (std::size_t i = 44; i + 1 < b.size(); i += 2)
        s.push_back(static_cast<int16_t>(b[i] | b[i + 1] << 8));
    return s;
}

}  // namespace torveld_test
