#include "cua/help_box.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "cua/argument_error.h"
#include "cua/colours_boxes.h"
#include "cua/dialog.h"
#include "cua/help_cursor.h"
#include "cua/help_layout.h"
#include "cua/message_box.h"
#include "cua/number_text.h"
#include "cua/scroll_bar.h"
#include "cua/toolkit_state.h"
#include "general/general.h"
#include "platform/sys.h"

namespace cua {

namespace {

constexpr int kChannel = 1;
constexpr char kLinkLineMark = '~';

struct HelpGeometry {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int textFg = 0, frameFg = 0, bg = 0;
};

// The seven numbers after the topic code: box corners and colours.
HelpGeometry ReadGeometry(const std::string& topicLine) {
    std::string rest = general::TextAfterLast(topicLine, "}");
    int values[7] = {};
    for (int& v : values) {
        v = RoundNumber(TextNumber(general::TextBeforeFirst(rest, ",")));
        const std::size_t comma = rest.find(',');
        rest = comma == std::string::npos ? std::string() : rest.substr(comma + 1);
    }
    return {values[0], values[1], values[2], values[3], values[4], values[5], values[6]};
}

// Lays the topic out from `start` (the byte after its topic line); false,
// with the file closed, when it does not fit the width.
bool LayOut(int32_t start, int width, HelpLines& lines, int& Q) {
    auto reader = [](std::string& line) {
        if (SysEof(kChannel)) return false;
        line = SysReadLine(kChannel);
        return true;
    };
    int count = 0;
    SysSeek(kChannel, start);
    if (LayoutTopic(width, reader, [&](const std::string&) { ++count; }, false) == LayoutEnd::TooNarrow) {
        SysClose(kChannel);
        return false;
    }
    lines.Resize(count + 3);
    Q = 0;
    SysSeek(kChannel, start);
    LayoutTopic(width, reader, [&](const std::string& line) { lines(++Q) = line; }, true);
    return true;
}

}  // namespace

void DrawTextWindow(int left, int top, int right, int bottom, const HelpLines& lines, int O, int K,
                    int R, int Q, int textFg, int linkFg, int bg) {
    ToolkitState& s = TS;
    const int W = right - left + 1;
    const int H = bottom - top + 1;
    int firstCol = O - W / 2;
    if (firstCol > R - W + 1) firstCol = R - W + 1;
    if (firstCol < 1) firstCol = 1;
    int firstLine = K - H / 2;
    if (firstLine > Q - H + 1) firstLine = Q - H + 1;
    if (firstLine < 1) firstLine = 1;
    s.ScrollColumn = I16(firstCol);
    s.ScrollLine = I16(firstLine);

    const std::string padding(static_cast<std::size_t>(R < 0 ? 0 : R), ' ');
    const auto from = static_cast<std::size_t>(firstCol - 1);
    const auto width = static_cast<std::size_t>(W < 0 ? 0 : W);
    for (int i = 0; i < H && firstLine + i <= Q; ++i) {
        std::string line = lines(firstLine + i);
        SysLocate(top + i, left, 0);
        const bool marked = !line.empty() && line.back() == kLinkLineMark;
        if (!marked) {
            SelectColours(textFg, bg);
            line += padding;
            SysPrint(from < line.size() ? line.substr(from, width) : std::string(), false);
            continue;
        }
        line.pop_back();
        line += padding;
        SelectColours(textFg, bg);
        const std::size_t end = from + width < line.size() ? from + width : line.size();
        for (std::size_t p = 0; p < end; ++p) {
            const char c = line[p];
            if (c == kLinkStart) SelectColours(linkFg, bg);
            if (p >= from) SysPrint(std::string(1, c), false);
            if (c == kLinkEnd) SelectColours(textFg, bg);
        }
    }
    s.CursorColumn = I16(left + O - firstCol);
    s.CursorRow = I16(top + K - firstLine);
}

void HelpBox(int x1, int y1, int x2, int y2, const std::string& title, std::string& helpCode,
             int textFg, int frameFg, int bg) {
    ToolkitState& s = TS;
    if (helpCode.empty() || s.HelpFile.empty()) {
        ErrorBox("HELP", "Sorry, help is not available for this topic.", "", textFg, frameFg, bg);
        return;
    }
    if (FileExists(s.HelpFile) == 0) {
        ErrorBox("HelpBox ERROR", "Help file " + s.HelpFile + " not found.", "", textFg, frameFg, bg);
        return;
    }
    SysCopyPage(0, 3);
    const HelpGeometry given{x1, y1, x2, y2, textFg, frameFg, bg};
    HelpGeometry box = given;
    std::string current = helpCode;
    std::string previous = helpCode;
    std::string boxTitle = title;
    HelpLines lines;
    int J = 0, R = 0, Q = 0, K = 1, O = 1;
    std::string key;
    bool done = false;

    while (!done) {
        if (!current.empty()) {
            if (current == "BACK") current = previous;
            else previous = helpCode;
            if (title.empty()) boxTitle = "HELP: " + current;
            helpCode = current;
            current.clear();

            int32_t position = 1;
            FindTopic(position, s.HelpFile, "{" + general::UpperCase(helpCode) + "}");
            if (position == -1) {
                RestoreSavedScreen();
                ErrorBox("", "HELP for '" + helpCode + "' is not available.", "", box.textFg, box.frameFg, box.bg);
                return;
            }
            SysOpen(s.HelpFile, OpenMode::Input, kChannel);
            SysSeek(kChannel, position);
            const std::string topicLine = SysReadLine(kChannel);
            const int32_t textStart = SysSeek(kChannel);
            box = given.x1 > 0 ? given : ReadGeometry(topicLine);
            if (box.x1 == 0) {
                box.x1 = 17;
                box.y1 = 5;
                box.x2 = s.ScreenXMax - 17;
                box.y2 = s.ScreenYMax - 4;
            }
            if (box.x1 < 1 || box.y1 < 1 || box.x2 > s.ScreenXMax || box.y2 > s.ScreenYMax) {
                ArgumentError("HelpBox", "Co-ordinates for box invalid");
            }
            J = box.y1 + 2;
            R = box.x2 - box.x1 - 3;
            RestoreSavedScreen();
            SelectColours(box.frameFg, box.bg);
            ShadowBox(box.x1, box.y1, box.x2, box.y2, boxTitle, box.textFg, box.frameFg, box.bg);
            if (!LayOut(textStart, R, lines, Q)) {
                RestoreSavedScreen();
                ErrorBox("", "Helpcode '" + helpCode + "' box too small or text invalid.", "", box.textFg,
                         box.frameFg, box.bg);
                return;
            }
            SysClose(kChannel);
            for (int i = 1; i <= lines.Count(); ++i) {
                if (lines(i).find(kLinkStart) != std::string::npos) lines(i) += kLinkLineMark;
            }
            K = 1;
            O = 1;
        }

        SelectColours(box.frameFg, box.bg);
        DrawVScrollBar(box.x2 - 2, J, box.x2, box.y2, K, Q);
        DrawHScrollBar(box.x1, box.y2 - 2, box.x2 - 2, box.y2, O, R);
        SelectColours(box.textFg, box.bg);
        DrawTextWindow(box.x1 + 1, J + 1, box.x2 - 3, box.y2 - 3, lines, O, K, R, Q, box.textFg, box.frameFg,
                       box.bg);
        s.CursorStyle = 2;

        if (s.MouseEvent != 0) {
            s.MouseEvent = 0;
            const int column = s.MouseColumn;
            const int row = s.MouseRow;
            if (column == box.x2 - 1 && row == box.y2 - 1) {
                key = s.KeyDown;
            } else if (column == box.x2 - 1 && row == J + 1) {
                key = s.KeyUp;
            } else if (column == box.x1 + 1 && row == box.y2 - 1) {
                key = s.KeyLeft;
            } else if (column == box.x2 - 3 && row == box.y2 - 1) {
                key = s.KeyRight;
            } else if (row == box.y2 - 1 && column >= box.x1 + 3 && column <= box.x2 - 5) {
                const int d = column - box.x1 - 2;
                const int n = box.x2 - box.x1 - 7;
                O = static_cast<int>(std::nearbyint(static_cast<float>(d) * static_cast<float>(R) / static_cast<float>(n)));
                if (d == 1 || O < 1) O = 1;
                else if (d == n || O > R) O = R;
            } else if (column == box.x2 - 1 && row >= J + 3 && row <= box.y2 - 3) {
                const int d = row - J - 2;
                const int n = box.y2 - J - 5;
                K = static_cast<int>(std::nearbyint(static_cast<float>(d) * static_cast<float>(Q) / static_cast<float>(n)));
                if (d == 1 || K < 1) K = 1;
                else if (d == n || K > Q) K = Q;
            } else if (column >= box.x1 + 1 && column <= box.x2 - 3 && row >= J + 1 && row <= box.y2 - 3) {
                O = s.ScrollColumn + column - box.x1 - 1;
                K = s.ScrollLine + row - J - 1;
                key = s.HelpKey;
                if (K > Q) {
                    K = Q;
                    key = s.KeyDown;
                }
            }
        } else {
            WaitInput(key);
        }

        if (IsHelpKey(key) || key == s.KeyEnter || key == " ") {
            current = LinkAt(lines(K), O);
            key.clear();
        } else if (key == s.KeyUp) {
            if (K > 1) --K;
        } else if (key == s.KeyDown) {
            if (K < Q) ++K;
        } else if (key == s.KeyLeft) {
            if (O > 1) --O;
        } else if (key == s.KeyRight) {
            if (O < R - 1 && O < static_cast<int>(lines(K).size())) ++O;
        } else if (key == s.KeyPgDn) {
            K += box.y2 - J - 2;
            if (K > Q) K = Q;
        } else if (key == s.KeyPgUp) {
            K -= box.y2 - J - 2;
            if (K < 1) K = 1;
        } else if (key == s.KeyEnd) {
            O = static_cast<int>(lines(K).size());
            if (O < 1) O = 1;
            if (O > R) O = R;
        } else if (key == s.KeyHome) {
            O = 1;
        } else if (key == s.KeyTab) {
            NextLink(lines, Q, K, O);
        } else if (key == s.KeyShiftTab) {
            PreviousLink(lines, Q, K, O);
        } else if (key.empty()) {
            if (s.MouseRow < box.y1 || s.MouseRow > box.y2 || s.MouseColumn < box.x1 || s.MouseColumn > box.x2) {
                done = true;
            }
        } else {
            done = true;
        }
    }
    RestoreSavedScreen();
    SelectColours(box.textFg, box.bg);
}

}  // namespace cua
