// The checksum of the program file that the start-up self-check verifies.
//
// It must survive `strip` (every installed or packaged program is
// stripped), which rewrites everything of the file but what is loaded:
// symbols, debug information and the section table go or move. So the
// checksum lives inside the loaded image, in an allocated section of its own
// (kSectionName, a 16-byte record defined by the program), and covers just
// what strip keeps: the file bytes of every loadable segment. Two things in
// those bytes change legitimately and count as zero: the ELF header's
// fields that locate the section table, and the record's own checksum and
// state. The record: 8 bytes kMagic, the CRC-32 and a state word (1 once
// stamped), both 32-bit little-endian. tools/stamp_program fills it in
// after linking. Shared by the stamping tool and the start-up check. A
// WebAssembly module (the browser build) carries its stamp in a section of
// its own instead: Check and Stamp hand it to tools/module_stamp.h.
#pragma once

#include <elf.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "crc32.h"
#include "module_stamp.h"

namespace torveld3::stamp {

inline constexpr std::string_view kSectionName = ".torveld3_stamp";
inline constexpr std::string_view kMagic = "TV3STAMP";
inline constexpr std::size_t kRecordBytes = 16;
inline constexpr std::size_t kCrcAt = 8;     // within the record
inline constexpr std::size_t kStateAt = 12;  // within the record
inline constexpr std::uint32_t kStamped = 1;

// The file bytes of the ELF header's section-table fields.
inline constexpr std::size_t kShoffAt = offsetof(Elf64_Ehdr, e_shoff);
inline constexpr std::size_t kShFieldsFrom = offsetof(Elf64_Ehdr, e_shentsize);
inline constexpr std::size_t kShFieldsTo = sizeof(Elf64_Ehdr);

using Bytes = std::vector<std::uint8_t>;
// The file as read or mapped: the check reads only what it needs.
using View = std::span<const std::uint8_t>;

inline std::uint32_t ReadLe32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

inline void WriteLe32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A structure of type T at `offset` of the file, if the file holds it.
template <typename T>
std::optional<T> At(View file, std::uint64_t offset) {
    if (offset > file.size() || file.size() - offset < sizeof(T)) return std::nullopt;
    T value;
    std::memcpy(&value, file.data() + offset, sizeof(T));
    return value;
}

// The header of a 64-bit little-endian ELF file (the programs this builds).
inline std::optional<Elf64_Ehdr> Header(View file) {
    const auto h = At<Elf64_Ehdr>(file, 0);
    if (!h || std::memcmp(h->e_ident, ELFMAG, SELFMAG) != 0 || h->e_ident[EI_CLASS] != ELFCLASS64 ||
        h->e_ident[EI_DATA] != ELFDATA2LSB) {
        return std::nullopt;
    }
    return h;
}

// The file offset of the record, found through the section table.
inline std::optional<std::uint64_t> RecordOffset(View file) {
    const auto h = Header(file);
    if (!h || h->e_shentsize != sizeof(Elf64_Shdr)) return std::nullopt;
    const auto names = At<Elf64_Shdr>(file, h->e_shoff + std::uint64_t{h->e_shstrndx} * sizeof(Elf64_Shdr));
    if (!names) return std::nullopt;
    for (std::uint64_t i = 0; i < h->e_shnum; ++i) {
        const auto s = At<Elf64_Shdr>(file, h->e_shoff + i * sizeof(Elf64_Shdr));
        if (!s) return std::nullopt;
        const std::uint64_t name = names->sh_offset + s->sh_name;
        if (name >= file.size() || file.size() - name < kSectionName.size() + 1) continue;
        if (std::memcmp(file.data() + name, kSectionName.data(), kSectionName.size() + 1) != 0) continue;
        if (s->sh_size < kRecordBytes || s->sh_offset > file.size() ||
            file.size() - s->sh_offset < kRecordBytes)
            return std::nullopt;
        if (std::memcmp(file.data() + s->sh_offset, kMagic.data(), kMagic.size()) != 0) return std::nullopt;
        return s->sh_offset;
    }
    return std::nullopt;
}

// The CRC-32 of what strip keeps (see the top of this file); nothing when
// the file is no program of this kind or a segment lies outside it.
inline std::optional<std::uint32_t> LoadedCrc(View file, std::uint64_t record) {
    const auto h = Header(file);
    if (!h || h->e_phentsize != sizeof(Elf64_Phdr)) return std::nullopt;
    std::uint32_t crc = 0;
    for (std::uint64_t i = 0; i < h->e_phnum; ++i) {
        const auto p = At<Elf64_Phdr>(file, h->e_phoff + i * sizeof(Elf64_Phdr));
        if (!p) return std::nullopt;
        if (p->p_type != PT_LOAD) continue;
        if (p->p_offset > file.size() || file.size() - p->p_offset < p->p_filesz) return std::nullopt;
        // The segment's bytes, run by run, with the zeroed fields as zeros
        // (no copy of the segment).
        const std::uint64_t begin = p->p_offset, end = p->p_offset + p->p_filesz;
        std::pair<std::uint64_t, std::uint64_t> zeroed[] = {{kShoffAt, kShoffAt + sizeof(Elf64_Off)},
                                                            {kShFieldsFrom, kShFieldsTo},
                                                            {record + kCrcAt, record + kRecordBytes}};
        std::sort(std::begin(zeroed), std::end(zeroed));
        static constexpr std::uint8_t kZeros[kRecordBytes] = {};
        std::uint64_t at = begin;
        for (const auto& z : zeroed) {
            const std::uint64_t from = std::clamp(z.first, at, end), to = std::clamp(z.second, from, end);
            crc = Crc32(file.data() + at, static_cast<std::size_t>(from - at), crc);
            for (std::uint64_t k = from; k < to; k += sizeof kZeros) {
                crc = Crc32(kZeros, static_cast<std::size_t>(std::min<std::uint64_t>(sizeof kZeros, to - k)),
                            crc);
            }
            at = to;
        }
        crc = Crc32(file.data() + at, static_cast<std::size_t>(end - at), crc);
    }
    return crc;
}

enum class Verdict { kMatches, kUnstamped, kAltered };

inline Verdict Check(View file) {
    if (module::IsWasmModule(file)) {
        if (!module::IsStamped(file)) return Verdict::kUnstamped;
        return module::Matches(file) ? Verdict::kMatches : Verdict::kAltered;
    }
    const auto record = RecordOffset(file);
    if (!record) return Verdict::kAltered;
    if (ReadLe32(file.data() + *record + kStateAt) != kStamped) return Verdict::kUnstamped;
    const auto crc = LoadedCrc(file, *record);
    return crc && *crc == ReadLe32(file.data() + *record + kCrcAt) ? Verdict::kMatches : Verdict::kAltered;
}

// Fills in the record of a linked program (or stamps a module); false when
// it has none.
inline bool Stamp(Bytes& file) {
    if (module::IsWasmModule(file)) {
        module::StampModule(file);
        return true;
    }
    const auto record = RecordOffset(file);
    if (!record) return false;
    const auto crc = LoadedCrc(file, *record);
    if (!crc) return false;
    WriteLe32(file.data() + *record + kCrcAt, *crc);
    WriteLe32(file.data() + *record + kStateAt, kStamped);
    return true;
}

}  // namespace torveld3::stamp
