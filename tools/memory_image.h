// The memory-image file the game loads its tables from: byte 0xFD, three little-endian
// words (segment, offset, length in bytes), then the bytes themselves.
#pragma once

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace datasrc {

inline void WriteMemoryImage(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() > 0xFFFF) throw std::runtime_error(path + ": data too long");
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const auto length = static_cast<std::uint16_t>(bytes.size());
    const std::uint8_t header[7] = {
        0xFD, 0, 0, 0, 0, static_cast<std::uint8_t>(length & 0xFF), static_cast<std::uint8_t>(length >> 8)};
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error(path + ": cannot write");
}

// The data part of a memory-image file; throws when the header is not one.
inline std::vector<std::uint8_t> ReadMemoryImage(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (all.size() < 7 || all[0] != 0xFD) throw std::runtime_error(path + ": not a memory image");
    const std::size_t length = all[5] | (static_cast<std::size_t>(all[6]) << 8);
    if (all.size() != 7 + length) throw std::runtime_error(path + ": length does not match");
    return {all.begin() + 7, all.end()};
}

}  // namespace datasrc
