// Reading back the sound a run wrote with --wav: mono 16-bit PCM.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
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

// One tone heard in a recording: from its first sound to its last, and its
// pitch measured by its zero crossings.
struct HeardTone {
    double start_s = 0;
    double end_s = 0;
    double frequency_hz = 0;  // 0 when too short to measure
};

// The tones of a recording, split where at least `gap_s` of silence lies
// between them.
inline std::vector<HeardTone> HeardTones(const std::vector<int16_t>& s, int rate, double gap_s = 0.001) {
    std::vector<HeardTone> tones;
    const auto gap = static_cast<std::size_t>(gap_s * rate);
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == 0) ++i;
        if (i == s.size()) break;
        const std::size_t first = i;
        std::size_t last = i;
        while (i < s.size() && i - last <= gap) {
            if (s[i] != 0) last = i;
            ++i;
        }
        // Where the wave crosses zero, between two samples of the tone.
        std::vector<double> crossings;
        for (std::size_t k = first + 1; k <= last; ++k) {
            if ((s[k - 1] < 0) == (s[k] < 0)) continue;
            crossings.push_back(static_cast<double>(k - 1) +
                                static_cast<double>(s[k - 1]) / (s[k - 1] - s[k]));
        }
        HeardTone t{static_cast<double>(first) / rate, static_cast<double>(last + 1) / rate, 0};
        // Two crossings a period.
        if (crossings.size() >= 3)
            t.frequency_hz = static_cast<double>(crossings.size() - 1) * rate /
                             (2 * (crossings.back() - crossings.front()));
        tones.push_back(t);
    }
    return tones;
}

}  // namespace torveld_test
