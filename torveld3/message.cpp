/*
 * Shows a short text in a framed box and, if asked, waits for a key. ShowMessage splits the text
 * with MessageLines, sizes the box by the longest line, draws it and finally redraws the covered
 * cells. The box goes through DrawCell and leaves PlayField and Background alone, which is what
 * makes that redraw possible.
 */
#include "torveld3/message.h"

#include <algorithm>
#include <cstddef>

#include "general/general.h"
#include "platform/sys.h"
#include "torveld3/display.h"
#include "torveld3/game_loop.h"
#include "torveld3/lasting_modes.h"
#include "torveld3/state.h"
#include "torveld3/tile_codes.h"

namespace torveld3 {

namespace {

constexpr std::size_t kMaxLines = 9;
constexpr std::size_t kMaxLineLength = 18;

}  // namespace

std::vector<std::string> MessageLines(const std::string& text) {
    std::vector<std::string> lines;
    const std::size_t length = text.size();
    std::size_t start = 0;  // 0-based start of the current line
    std::size_t i = 0;      // 0-based scan position
    while (!text.empty() && lines.size() < kMaxLines && i < length) {
        const bool last = i + 1 == length;
        if (text[i] != '|' && !last) {
            ++i;
            continue;
        }
        // The bar is kept here and stripped below. "A||B" gives "A|" and "|B", so two lines and no
        // blank one.
        lines.push_back(text.substr(start, i - start + 1));
        if (text[i] != '|') break;  // the text's last character ended the line
        // The character after a separator starts the next line; it is not
        // taken as a separator itself, only as a one-character last line.
        start = i + 1;
        if (start + 1 == length && lines.size() < kMaxLines) lines.push_back(text.substr(start, 1));
        i += 2;
    }
    for (auto& line : lines) {
        general::ReplaceAll(line, "|", "");
        // Longer lines are cut, not wrapped.
        if (line.size() > kMaxLineLength) line.resize(kMaxLineLength);
    }
    return lines;
}

void DrawBox(int x1, int y1, int x2, int y2) {
    for (int x = x1; x <= x2; ++x) {
        for (int y = y1; y <= y2; ++y) {
            const bool border = x == x1 || x == x2 || y == y1 || y == y2;
            DrawCell(border ? kPanelFrame : kBlank, x, y);
        }
    }
}

void RedrawRegion(int x1, int y1, int x2, int y2) {
    for (int x = x1; x <= x2; ++x) {
        for (int y = y1; y <= y2; ++y) RedrawCell(x, y);
    }
}

std::string WaitForKey() {
    std::string key;
    while (key.empty()) key = SysInkey();
    return key;
}

void ShowMessage(std::string& text, int waitForKey, int restore) {
    const std::vector<std::string> lines = MessageLines(text);
    const int n = static_cast<int>(lines.size());
    int w = 0;
    for (const auto& line : lines) w = std::max(w, static_cast<int>(line.size()));

    const int top = 6 - n / 2;
    const int left = 12 - w / 2;
    // A frame and a blank margin surround the text: three lines of at most 10 characters give
    // columns 5 to 18 and rows 3 to 9. The longest line, 18, gives 1 to 22.
    const int x1 = left - 2, y1 = top - 2, x2 = left + w + 1, y2 = top + n + 1;
    DrawBox(x1, y1, x2, y2);
    for (int h = 1; h <= n; ++h) {
        const auto& line = lines[static_cast<std::size_t>(h - 1)];
        DrawText(line, 11 - static_cast<int>(line.size()) / 2, top + h - 1);
    }

    if (G.ActiveSpecial == kPaintBrush) Delay(1.0f);  // while painting, every panel stays a second
    if (waitForKey == 1) {
        // Keys pressed before the panel appeared would otherwise dismiss it at once.
        FlushKeys();
        text = WaitForKey();
    } else {
        Delay(0.1f);
    }
    if (restore == 1) RedrawRegion(x1, y1, x2, y2);
}

}  // namespace torveld3
