// The CRC-32 of zip and PNG, as the program stamps and their checks use it:
// zlib's, which reads several bytes a step, in the native programs and
// tools; a table of our own in the browser build, which has no zlib.
#pragma once

#include <cstddef>
#include <cstdint>

#ifdef __EMSCRIPTEN__
#include <array>
#else
#include <zlib.h>
#endif

namespace torveld3::stamp {

#ifdef __EMSCRIPTEN__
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
#endif

// `crc` continued over `size` more bytes; 0 starts a new one, so pieces can
// be fed one after another.
inline std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
    // zlib takes no bytes at all as a request for the starting value.
    if (size == 0) return crc;
#ifdef __EMSCRIPTEN__
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) crc = kCrcTable[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
    return ~crc;
#else
    return static_cast<std::uint32_t>(crc32_z(crc, data, size));
#endif
}

}  // namespace torveld3::stamp
