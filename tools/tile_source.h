// Reads the tile art: data/tiles/legend.txt (what each character is in each graphics mode)
// and the tile files ("tile N: name", an optional "hue NAME", then 13 rows of 13 pixels).
#pragma once

#include <array>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/screen_modes.h"
#include "platform/sys.h"

namespace datasrc {

// Parses the legend and the tile drawings separately and joins them only when a pixel is looked
// up. ReadLegend turns each colour text into numbers for all three modes, while ReadTileFile keeps
// the rows as characters and may be called for several files on one vector. PixelIn then goes from
// character to Colour, picks the mode's entry and resolves its checkerboard. The digits 0 to 3 are
// kept for shades of the tile's hue; other characters come from the legend's colours. Bad input is
// reported by exceptions, so an unknown pixel character shows up only at lookup.
constexpr int kTileCount = 140;
constexpr int kTileSize = 13;

// The screen modes the game draws tiles in, in the order of the legend's
// columns: VGA, EGA, CGA.
using Mode = SysScreenMode;
constexpr std::array<Mode, 3> kModes = {kVgaScreen, kEgaScreen, kCgaScreen};
// Where `mode` stands in kModes.
constexpr std::size_t ModeIndex(Mode mode) {
    for (std::size_t i = 0; i < kModes.size(); ++i)
        if (kModes[i] == mode) return i;
    throw std::invalid_argument("no tile files for this screen mode");
}

// A colour of one mode: `even` where x + y is even, `odd` elsewhere (equal for a flat colour).
struct ModeColour {
    int even = 0;
    int odd = 0;
    // Two colours alternate like a chessboard: for 1/3, pixel (0, 0) gets 1, while (1, 0) and (0,
    // 1) get 3.
    int At(int x, int y) const { return (x + y) % 2 == 0 ? even : odd; }
};

// One legend entry: its colour in VGA, EGA and CGA (indexed by ModeIndex).
using Colour = std::array<ModeColour, 3>;

struct Hue {
    int vga_base = 0;                 // base colour g of the 256-colour palette (0..59)
    std::array<ModeColour, 4> ega{};  // shades 0..3
    std::array<ModeColour, 4> cga{};
    Colour Shade(int s) const {
        // Each base colour owns four consecutive palette entries from 16 on: base 6 in shade 2 is
        // 16 + 24 + 2 = 42, and base 59 in shade 3 is 255, the last one.
        const int vga = 16 + 4 * vga_base + s;
        return {ModeColour{vga, vga}, ega[static_cast<std::size_t>(s)], cga[static_cast<std::size_t>(s)]};
    }
};

struct Legend {
    std::map<char, Colour> colours;
    std::map<std::string, Hue> hues;
};

struct TileArt {
    // -1 marks a slot with no tile yet; ReadTileFile relies on it to find tiles drawn twice.
    int code = -1;
    std::string name;
    std::string hue;  // empty: the tile uses legend characters only
    std::array<std::string, kTileSize> rows;
    std::string source;  // file:line of the "tile" line, for messages
};

// The palette colour of levels r, g, b (3 full .. 0 off) in shade s, as the game programs it.
inline int VgaIndexOfLevels(int r, int g, int b, int s) {
    // Full levels give the lowest base: 3, 3, 3 is 0 and 3, 2, 1 is 4 + 2 = 6. With levels 0 to 3,
    // red and green both off give 60 or more, which the check refuses because the index would pass
    // 255.
    const int base = 16 * (3 - r) + 4 * (3 - g) + (3 - b);
    if (base > 59) throw std::runtime_error("colour levels outside the game's palette");
    return 16 + 4 * base + s;
}

namespace detail {

// Accepts 0 to limit inclusive. stoi stops at the first character that is no digit, so comparing
// `used` with the length is what rejects text such as "12x".
inline int ParseNumber(const std::string& text, int limit) {
    std::size_t used = 0;
    int value = std::stoi(text, &used);
    if (used != text.size() || value < 0 || value > limit)
        throw std::runtime_error("bad colour \"" + text + "\"");
    return value;
}

inline ModeColour ParseModeColour(const std::string& text, Mode mode) {
    const int limit = platform::ModeFacts(mode).highest_colour;
    if (std::size_t slash = text.find('/'); slash != std::string::npos)
        return {ParseNumber(text.substr(0, slash), limit), ParseNumber(text.substr(slash + 1), limit)};
    if (mode == kVgaScreen && text.size() == 5 && text[3] == '.') {
        auto level = [&](std::size_t i) { return ParseNumber(text.substr(i, 1), 3); };
        const int index = VgaIndexOfLevels(level(0), level(1), level(2), level(4));
        return {index, index};
    }
    const int value = ParseNumber(text, limit);
    return {value, value};
}

inline std::string Located(const std::string& path, int line, const std::string& why) {
    return path + ":" + std::to_string(line) + ": " + why;
}

}  // namespace detail

inline Legend ReadLegend(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + ": cannot open");
    Legend legend;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (std::size_t hash = line.find(" #"); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string kind;
        if (!(words >> kind) || kind[0] == '#') continue;
        try {
            if (kind == "colour") {
                std::string ch, vga, ega, cga;
                if (!(words >> ch >> vga >> ega >> cga) || ch.size() != 1)
                    throw std::runtime_error("expected \"colour CHAR VGA EGA CGA\"");
                if ((ch[0] >= '0' && ch[0] <= '3') || legend.colours.count(ch[0]))
                    throw std::runtime_error("character used twice");
                legend.colours[ch[0]] = {detail::ParseModeColour(vga, kVgaScreen),
                                         detail::ParseModeColour(ega, kEgaScreen),
                                         detail::ParseModeColour(cga, kCgaScreen)};
            } else if (kind == "hue") {
                std::string name, rgb;
                if (!(words >> name >> rgb) || rgb.size() != 3)
                    throw std::runtime_error("expected \"hue NAME RGB ...\"");
                Hue hue;
                hue.vga_base = (VgaIndexOfLevels(rgb[0] - '0', rgb[1] - '0', rgb[2] - '0', 0) - 16) / 4;
                for (auto* shades : {&hue.ega, &hue.cga})
                    for (auto& shade : *shades) {
                        std::string text;
                        if (!(words >> text))
                            throw std::runtime_error("a hue needs four EGA and four CGA shades");
                        shade = detail::ParseModeColour(text, shades == &hue.ega ? kEgaScreen : kCgaScreen);
                    }
                legend.hues[name] = hue;
            } else {
                throw std::runtime_error("unknown line \"" + kind + "\"");
            }
        } catch (const std::exception& e) {
            throw std::runtime_error(detail::Located(path, lineNo, e.what()));
        }
    }
    return legend;
}

// Reads one tile file and adds its tiles to `tiles` (indexed by code).
inline void ReadTileFile(const std::string& path, std::vector<TileArt>& tiles) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + ": cannot open");
    // Tiles from earlier files keep their slots, and new slots start with code -1.
    tiles.resize(kTileCount);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        if (line.rfind("tile ", 0) != 0)
            throw std::runtime_error(detail::Located(path, lineNo, "expected \"tile N: name\""));
        TileArt art;
        art.source = path + ":" + std::to_string(lineNo);
        const std::size_t colon = line.find(':');
        try {
            art.code = colon == std::string::npos
                           ? -1
                           : detail::ParseNumber(line.substr(5, colon - 5), kTileCount - 1);
        } catch (const std::exception&) {
            // A number that cannot be parsed takes the same path as a missing colon, so both are
            // reported with the tile's position.
            art.code = -1;
        }
        if (art.code < 0) throw std::runtime_error(art.source + ": bad tile number");
        // This also catches a tile that an earlier file has already drawn.
        if (tiles[static_cast<std::size_t>(art.code)].code >= 0)
            throw std::runtime_error(art.source + ": tile drawn twice");
        art.name = line.substr(colon + 1);
        if (!art.name.empty() && art.name[0] == ' ') art.name.erase(0, 1);
        // The row number advances only when a pixel row is stored, so the hue line does not use up
        // one of the 13.
        for (int row = 0; row < kTileSize;) {
            if (!std::getline(in, line)) throw std::runtime_error(art.source + ": tile ends early");
            ++lineNo;
            // A hue counts only before the first pixel row, and only once.
            if (row == 0 && art.hue.empty() && line.rfind("hue ", 0) == 0) {
                art.hue = line.substr(4);
                continue;
            }
            if (line.size() != kTileSize)
                throw std::runtime_error(detail::Located(path, lineNo, "a row has 13 pixels"));
            art.rows[static_cast<std::size_t>(row++)] = line;
        }
        tiles[static_cast<std::size_t>(art.code)] = art;
    }
}

// The legend colour of one pixel of a tile; throws on characters the legend lacks.
inline Colour PixelColour(const Legend& legend, const TileArt& art, int x, int y) {
    const char c = art.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
    if (c >= '0' && c <= '3') {
        auto hue = legend.hues.find(art.hue);
        // A tile without a hue line looks up the empty name, which ReadLegend cannot store because
        // it reads names as words, so its shade digits end in this error.
        if (hue == legend.hues.end())
            throw std::runtime_error(art.source + ": shade digit without a known hue");
        return hue->second.Shade(c - '0');
    }
    auto colour = legend.colours.find(c);
    if (colour == legend.colours.end())
        throw std::runtime_error(art.source + ": unknown pixel '" + std::string(1, c) + "'");
    return colour->second;
}

// The colour number of pixel (x, y) of a tile in a mode.
inline int PixelIn(const Legend& legend, const TileArt& art, Mode mode, int x, int y) {
    return PixelColour(legend, art, x, y)[ModeIndex(mode)].At(x, y);
}

}  // namespace datasrc
