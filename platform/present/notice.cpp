/*
 * Lays out a one-line message and paints it as a bordered box of font glyphs straight into output
 * pixels. The layout converts the text, cuts it to the room and places the box; the drawing takes
 * size, scale and characters from that layout. Both rely on the same padding constants, so their
 * sums must change together.
 */
#include "platform/present/notice.h"

#include <algorithm>

#include "platform/pc/font.h"
#include "platform/utf8.h"

namespace platform {

namespace {

constexpr int kGlyphW = 8, kGlyphH = 16;
constexpr int kPadX = 6, kPadY = 3, kBottomGap = 12;  // in glyph pixels
constexpr std::uint32_t kText = 0xFFFFFFFFu;
constexpr std::uint32_t kEdge = 0xFFA8A8A8u;
constexpr std::uint32_t kBack = 0xFF202020u;

// The line as the PC's characters: what code page 437 cannot show is a "?".
std::string ToCp437(std::string_view utf8) {
    std::string out;
    if (Utf8ToCp437(utf8, out)) return out;
    // The failed conversion has left the start of the line in `out`.
    out.clear();
    for (const char c : utf8) out += (static_cast<unsigned char>(c) < 0x80 && c >= ' ') ? c : '?';
    return out;
}

}  // namespace

NoticeLayout LayNotice(std::string_view utf8, int outputW, int outputH) {
    NoticeLayout n;
    n.glyph_scale = std::max(1, outputH / 400);
    const int s = n.glyph_scale;
    // Whole characters that fit beside the padding and the edge: 640 pixels at scale 1 give (640 -
    // 14) / 8 = 78.
    const int room = (outputW - 2 * (kPadX + 1) * s) / (kGlyphW * s);
    n.shown = ToCp437(utf8);
    // Under four characters there is no room for a letter and the dots. The box is left unset, and
    // DrawNotice then draws nothing.
    if (room < 4 || outputH < (kGlyphH + 2 * kPadY + 2 + kBottomGap) * s || n.shown.empty()) {
        n.shown.clear();
        return n;
    }
    if (static_cast<int>(n.shown.size()) > room)
        n.shown = n.shown.substr(0, static_cast<std::size_t>(room - 3)) + "...";
    const int w = (static_cast<int>(n.shown.size()) * kGlyphW + 2 * (kPadX + 1)) * s;
    const int h = (kGlyphH + 2 * (kPadY + 1)) * s;
    n.box.x0 = (outputW - w) / 2;
    n.box.x1 = n.box.x0 + w;
    n.box.y1 = outputH - kBottomGap * s;
    n.box.y0 = n.box.y1 - h;
    return n;
}

void DrawNotice(const NoticeLayout& notice, std::uint32_t* box, int pitch) {
    if (notice.box.Empty()) return;
    const int s = notice.glyph_scale;
    const int w = notice.box.x1 - notice.box.x0, h = notice.box.y1 - notice.box.y0;
    const int textX = (kPadX + 1) * s, textY = (kPadY + 1) * s;
    for (int y = 0; y < h; ++y) {
        std::uint32_t* row = box + static_cast<std::ptrdiff_t>(y) * pitch;
        const bool edgeRow = y < s || y >= h - s;
        // Division rounds toward zero, so rows just above the text give 0 too; the test on `y`
        // below keeps them out.
        const int glyphRow = (y - textY) / s;
        const bool textRow = y >= textY && glyphRow < kGlyphH;
        for (int x = 0; x < w; ++x) {
            std::uint32_t colour = edgeRow || x < s || x >= w - s ? kEdge : kBack;
            const int column = x - textX;
            if (textRow && column >= 0 && column / (kGlyphW * s) < static_cast<int>(notice.shown.size())) {
                const auto c = static_cast<unsigned char>(
                    notice.shown[static_cast<std::size_t>(column / (kGlyphW * s))]);
                // At scale 2, column 21 falls in character 1, bit 10 % 8 = 2, mask 0x20.
                const int bit = (column / s) % kGlyphW;
                if ((kFont8x16[c][glyphRow] & (0x80 >> bit)) != 0) colour = kText;
            }
            row[x] = colour;
        }
    }
}

}  // namespace platform
