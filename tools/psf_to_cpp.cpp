// Turns the console fonts into the program's glyph tables:
//   psf_to_cpp FONT_8X16.psf[.gz] FONT_8X8.psf[.gz] OUT.cpp
// The 8x16 font holds the 256 glyphs in code-page order. The 8x8 font is
// searched through its Unicode table for each code-page character; a glyph
// it lacks is made by halving the 8x16 one. Both PSF versions are read.
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/cp437.h"

namespace {

struct Font {
    int glyph_count = 0;
    int width = 8;
    int height = 0;
    int bytes_per_glyph = 0;
    std::vector<std::uint8_t> glyphs;
    std::map<char32_t, int> glyph_of;  // Unicode -> glyph index, first wins
    bool has_table = false;

    // Row byte of a glyph (8-pixel-wide fonts only: one byte a row).
    std::uint8_t Row(int glyph, int row) const {
        return glyphs[static_cast<std::size_t>(glyph * bytes_per_glyph + row)];
    }
};

std::vector<std::uint8_t> ReadGzip(const std::string& path) {
    gzFile file = gzopen(path.c_str(), "rb");
    if (file == nullptr) throw std::runtime_error("cannot open " + path);
    std::vector<std::uint8_t> bytes;
    std::array<std::uint8_t, 65536> chunk{};
    for (;;) {
        int n = gzread(file, chunk.data(), static_cast<unsigned>(chunk.size()));
        if (n < 0) {
            gzclose(file);
            throw std::runtime_error("cannot read " + path);
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + n);
    }
    gzclose(file);
    return bytes;
}

std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b.at(at)) | static_cast<std::uint32_t>(b.at(at + 1)) << 8 |
           static_cast<std::uint32_t>(b.at(at + 2)) << 16 | static_cast<std::uint32_t>(b.at(at + 3)) << 24;
}

// PSF1 table: per glyph, 16-bit code points up to 0xFFFF; 0xFFFE starts
// multi-character sequences, which are skipped.
void ReadTable1(const std::vector<std::uint8_t>& b, std::size_t at, Font& font) {
    for (int glyph = 0; glyph < font.glyph_count; ++glyph) {
        bool inSequence = false;
        for (;;) {
            if (at + 1 >= b.size()) throw std::runtime_error("unicode table cut short");
            char32_t c = static_cast<char32_t>(b[at] | b[at + 1] << 8);
            at += 2;
            if (c == 0xFFFF) break;
            if (c == 0xFFFE) inSequence = true;
            if (!inSequence) font.glyph_of.emplace(c, glyph);
        }
    }
}

// PSF2 table: UTF-8, 0xFE starts sequences, 0xFF ends a glyph's entry.
void ReadTable2(const std::vector<std::uint8_t>& b, std::size_t at, Font& font) {
    for (int glyph = 0; glyph < font.glyph_count; ++glyph) {
        bool inSequence = false;
        for (;;) {
            if (at >= b.size()) throw std::runtime_error("unicode table cut short");
            std::uint8_t lead = b[at];
            if (lead == 0xFF) {
                ++at;
                break;
            }
            if (lead == 0xFE) {
                inSequence = true;
                ++at;
                continue;
            }
            int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
            char32_t c = extra == 0 ? lead : static_cast<char32_t>(lead & (0x3F >> extra));
            for (int i = 1; i <= extra; ++i) c = c << 6 | (b.at(at + static_cast<std::size_t>(i)) & 0x3F);
            at += static_cast<std::size_t>(extra) + 1;
            if (!inSequence) font.glyph_of.emplace(c, glyph);
        }
    }
}

Font ReadPsf(const std::string& path) {
    std::vector<std::uint8_t> b = ReadGzip(path);
    Font font;
    std::size_t glyphsAt = 0;
    bool table = false;
    bool version2 = false;
    if (b.size() >= 4 && b[0] == 0x36 && b[1] == 0x04) {
        font.glyph_count = (b[2] & 0x01) ? 512 : 256;
        table = (b[2] & 0x06) != 0;
        font.height = b[3];
        font.bytes_per_glyph = font.height;
        glyphsAt = 4;
    } else if (b.size() >= 32 && Le32(b, 0) == 0x864AB572u) {
        version2 = true;
        glyphsAt = Le32(b, 8);
        table = (Le32(b, 12) & 1) != 0;
        font.glyph_count = static_cast<int>(Le32(b, 16));
        font.bytes_per_glyph = static_cast<int>(Le32(b, 20));
        font.height = static_cast<int>(Le32(b, 24));
        font.width = static_cast<int>(Le32(b, 28));
    } else {
        throw std::runtime_error(path + " is not a PSF font");
    }
    if (font.width != 8 || font.bytes_per_glyph != font.height)
        throw std::runtime_error(path + " is not 8 pixels wide");
    std::size_t size = static_cast<std::size_t>(font.glyph_count * font.bytes_per_glyph);
    if (glyphsAt + size > b.size()) throw std::runtime_error(path + " is cut short");
    font.glyphs.assign(b.begin() + static_cast<long>(glyphsAt),
                       b.begin() + static_cast<long>(glyphsAt + size));
    if (table) {
        font.has_table = true;
        if (version2) ReadTable2(b, glyphsAt + size, font);
        else ReadTable1(b, glyphsAt + size, font);
    }
    return font;
}

void WriteTable(std::FILE* out, const char* name, int rows, const auto& rowOf) {
    std::fprintf(out, "const std::uint8_t %s[256][%d] = {\n", name, rows);
    for (int ch = 0; ch < 256; ++ch) {
        std::fprintf(out, "    {");
        for (int row = 0; row < rows; ++row)
            std::fprintf(out, "0x%02X%s", rowOf(ch, row), row + 1 < rows ? ", " : "");
        std::fprintf(out, "},  // %02X\n", ch);
    }
    std::fprintf(out, "};\n\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s FONT_8X16 FONT_8X8 OUT.cpp\n", argv[0]);
        return 2;
    }
    try {
        Font tall = ReadPsf(argv[1]);
        Font small = ReadPsf(argv[2]);
        if (tall.height != 16 || tall.glyph_count < 256)
            throw std::runtime_error("the first font must be 8x16");
        if (small.height != 8) throw std::runtime_error("the second font must be 8x8");
        if (!small.has_table) throw std::runtime_error("the 8x8 font has no Unicode table");

        std::array<std::array<std::uint8_t, 8>, 256> glyphs8{};
        std::string halved;
        for (int ch = 1; ch < 256; ++ch) {  // 0 stays blank
            char32_t wanted = platform::kCp437ToUnicode[static_cast<std::size_t>(ch)];
            auto found = small.glyph_of.find(wanted);
            for (int row = 0; row < 8; ++row) {
                glyphs8[static_cast<std::size_t>(ch)][static_cast<std::size_t>(row)] =
                    found != small.glyph_of.end()
                        ? small.Row(found->second, row)
                        // Two rows into one: OR keeps one-pixel lines visible.
                        : static_cast<std::uint8_t>(tall.Row(ch, 2 * row) | tall.Row(ch, 2 * row + 1));
            }
            if (found == small.glyph_of.end()) halved += " " + std::to_string(ch);
        }
        if (!halved.empty())
            std::fprintf(stderr, "psf_to_cpp: 8x8 glyphs made from 8x16:%s\n", halved.c_str());

        std::FILE* out = std::fopen(argv[3], "w");
        if (out == nullptr) throw std::runtime_error(std::string("cannot write ") + argv[3]);
        std::fprintf(out,
                     "// Generated by tools/psf_to_cpp from the console fonts; do not edit.\n"
                     "#include <cstdint>\n\n#include \"platform/pc/font.h\"\n\nnamespace platform {\n\n");
        WriteTable(out, "kFont8x16", 16, [&](int ch, int row) { return tall.Row(ch, row); });
        WriteTable(out, "kFont8x8", 8, [&](int ch, int row) {
            return glyphs8[static_cast<std::size_t>(ch)][static_cast<std::size_t>(row)];
        });
        std::fprintf(out, "}  // namespace platform\n");
        if (std::fclose(out) != 0) throw std::runtime_error(std::string("cannot write ") + argv[3]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "psf_to_cpp: %s\n", e.what());
        return 1;
    }
    return 0;
}
