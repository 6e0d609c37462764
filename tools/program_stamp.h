// The checksum stamped onto the end of the program file after linking:
// 8 bytes "TV3STAMP", the number of bytes it covers (everything before the
// stamp) and their CRC-32, both 32-bit little-endian. Shared by the stamping
// tool and the start-up check.
#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace torveld3::stamp {

inline constexpr std::string_view kMagic = "TV3STAMP";
inline constexpr std::size_t kStampBytes = 16;

struct Stamp {
    std::uint32_t covered = 0;
    std::uint32_t crc = 0;
};

inline std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    uLong crc = crc32(0L, Z_NULL, 0);
    while (size > 0) {
        const auto chunk = static_cast<uInt>(size > 0x40000000u ? 0x40000000u : size);
        crc = crc32(crc, data, chunk);
        data += chunk;
        size -= chunk;
    }
    return static_cast<std::uint32_t>(crc);
}

inline std::uint32_t ReadLe32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

inline void AppendLe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The stamp at the end of the file's bytes, if there is one.
inline std::optional<Stamp> FindStamp(const std::vector<std::uint8_t>& file) {
    if (file.size() < kStampBytes) return std::nullopt;
    const std::uint8_t* tail = file.data() + file.size() - kStampBytes;
    if (std::string_view(reinterpret_cast<const char*>(tail), kMagic.size()) != kMagic) return std::nullopt;
    return Stamp{ReadLe32(tail + 8), ReadLe32(tail + 12)};
}

// True when the file carries a stamp that matches all the bytes before it.
inline bool StampMatches(const std::vector<std::uint8_t>& file) {
    const auto stamp = FindStamp(file);
    if (!stamp || stamp->covered != file.size() - kStampBytes) return false;
    return Crc32(file.data(), stamp->covered) == stamp->crc;
}

// The file with a fresh stamp (an old one is replaced).
inline std::vector<std::uint8_t> Stamped(std::vector<std::uint8_t> file) {
    if (const auto old = FindStamp(file); old && old->covered == file.size() - kStampBytes)
        file.resize(old->covered);
    const auto covered = static_cast<std::uint32_t>(file.size());
    const std::uint32_t crc = Crc32(file.data(), file.size());
    file.insert(file.end(), kMagic.begin(), kMagic.end());
    AppendLe32(file, covered);
    AppendLe32(file, crc);
    return file;
}

}  // namespace torveld3::stamp
