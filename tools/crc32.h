// The CRC-32 of zip and PNG, computed by a table of our own: the program
// stamps and their checks use it, and the browser build has no zlib.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace torveld3::stamp {

inline constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
    constexpr std::uint32_t kReversedPolynomial = 0xEDB88320u;
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < table.size(); ++n) {
        std::uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? kReversedPolynomial ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}();

// `crc` continued over `size` more bytes; 0 starts a new one, so pieces can
// be fed one after another.
inline std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) crc = kCrcTable[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
    return ~crc;
}

}  // namespace torveld3::stamp
