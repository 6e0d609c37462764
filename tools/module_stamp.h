// The checksum of a WebAssembly module (the browser build's program). A
// module must end in whole sections, so the stamp is the end of a custom
// section named "TV3STAMP" (id 0, then the sizes as one-byte LEB128
// numbers) appended after linking: 8 bytes "TV3STAMP", the number of bytes
// it covers (everything before the stamp, the section's header too) and
// their CRC-32, both 32-bit little-endian. tools/program_stamp.h hands
// modules to these functions.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "crc32.h"

namespace torveld3::stamp::module {

inline constexpr std::string_view kMagic = "TV3STAMP";
inline constexpr std::size_t kStampBytes = 16;
inline constexpr std::array<std::uint8_t, 4> kWasmMagic = {0x00, 'a', 's', 'm'};

using Bytes = std::vector<std::uint8_t>;
using View = std::span<const std::uint8_t>;

struct Stamp {
    std::uint32_t covered = 0;
    std::uint32_t crc = 0;
};

inline bool IsWasmModule(View file) {
    return file.size() >= kWasmMagic.size() && std::equal(kWasmMagic.begin(), kWasmMagic.end(), file.begin());
}

inline std::uint32_t Le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

inline void AppendLe32(Bytes& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The stamp at the end of the module, if it carries one that covers
// everything before it.
inline std::optional<Stamp> FindStamp(View file) {
    if (file.size() < kStampBytes) return std::nullopt;
    const std::uint8_t* tail = file.data() + file.size() - kStampBytes;
    if (std::string_view(reinterpret_cast<const char*>(tail), kMagic.size()) != kMagic) return std::nullopt;
    const Stamp s{Le32(tail + 8), Le32(tail + 12)};
    if (s.covered != file.size() - kStampBytes) return std::nullopt;
    return s;
}

// Whether the module carries a stamp, and whether it matches.
inline bool IsStamped(View file) { return FindStamp(file).has_value(); }

inline bool Matches(View file) {
    const auto s = FindStamp(file);
    return s && Crc32(file.data(), s->covered) == s->crc;
}

// Stamps the module in its own last section; an old stamp is renewed.
inline void StampModule(Bytes& file) {
    if (IsStamped(file)) {
        file.resize(file.size() - kStampBytes);
    } else {
        constexpr std::uint8_t kCustomSection = 0;
        const auto nameSize = static_cast<std::uint8_t>(kMagic.size());
        file.push_back(kCustomSection);
        file.push_back(static_cast<std::uint8_t>(1 + nameSize + kStampBytes));
        file.push_back(nameSize);
        file.insert(file.end(), kMagic.begin(), kMagic.end());
    }
    const auto covered = static_cast<std::uint32_t>(file.size());
    const std::uint32_t crc = Crc32(file.data(), file.size());
    file.insert(file.end(), kMagic.begin(), kMagic.end());
    AppendLe32(file, covered);
    AppendLe32(file, crc);
}

}  // namespace torveld3::stamp::module
