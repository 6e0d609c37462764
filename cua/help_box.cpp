#include "cua/help_box.h"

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
    if (LayoutTopic(
            width, reader, [&](const std::string&) { ++count; }, false) == LayoutEnd::TooNarrow) {
        SysClose(kChannel);
        return false;
    }
    lines.Resize(count + 3);
    Q = 0;
    SysSeek(kChannel, start);
    LayoutTopic(
        width, reader, [&](const std::string& line) { lines(++Q) = line; }, true);
    return true;
}

}  // namespace

void DrawTextWindow(int left, int top, int right, int bottom, const HelpLines& lines, int O, int K, int R,
                    int Q, int textFg, int linkFg, int bg) {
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

namespace {

// A topic on the screen and the cursor in it.
struct HelpView {
    HelpGeometry box;
    HelpLines lines;
    int J = 0;  // frame row above the text
    int R = 0;  // text width
    int Q = 0;  // lines of text
    int K = 1;  // cursor line
    int O = 1;  // cursor column
};

// Finds helpCode in the help file, draws its box and lays its text out;
// false, after an error box, when it cannot be shown.
bool ShowTopic(const std::string& helpCode, const std::string& boxTitle, const HelpGeometry& given,
               HelpView& v) {
    const ToolkitState& s = TS;
    int32_t position = 1;
    FindTopic(position, s.HelpFile, "{" + general::UpperCase(helpCode) + "}");
    if (position == -1) {
        RestoreSavedScreen();
        ErrorBox("", "HELP for '" + helpCode + "' is not available.", "", v.box.textFg, v.box.frameFg,
                 v.box.bg);
        return false;
    }
    SysOpen(s.HelpFile, OpenMode::Input, kChannel);
    SysSeek(kChannel, position);
    const std::string topicLine = SysReadLine(kChannel);
    const int32_t textStart = SysSeek(kChannel);
    HelpGeometry& box = v.box;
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
    v.J = box.y1 + 2;
    v.R = box.x2 - box.x1 - 3;
    RestoreSavedScreen();
    SelectColours(box.frameFg, box.bg);
    ShadowBox(box.x1, box.y1, box.x2, box.y2, boxTitle, box.textFg, box.frameFg, box.bg);
    if (!LayOut(textStart, v.R, v.lines, v.Q)) {
        RestoreSavedScreen();
        ErrorBox("", "Helpcode '" + helpCode + "' box too small or text invalid.", "", box.textFg,
                 box.frameFg, box.bg);
        return false;
    }
    SysClose(kChannel);
    // Lines with a link are marked, so drawing them looks for the link's colours.
    for (int i = 1; i <= v.lines.Count(); ++i) {
        if (v.lines(i).find(kLinkStart) != std::string::npos) v.lines(i) += kLinkLineMark;
    }
    v.K = 1;
    v.O = 1;
    return true;
}

void DrawHelpView(const HelpView& v) {
    const HelpGeometry& box = v.box;
    SelectColours(box.frameFg, box.bg);
    DrawVScrollBar(box.x2 - 2, v.J, box.x2, box.y2, v.K, v.Q);
    DrawHScrollBar(box.x1, box.y2 - 2, box.x2 - 2, box.y2, v.O, v.R);
    SelectColours(box.textFg, box.bg);
    DrawTextWindow(box.x1 + 1, v.J + 1, box.x2 - 3, box.y2 - 3, v.lines, v.O, v.K, v.R, v.Q, box.textFg,
                   box.frameFg, box.bg);
    TS.CursorStyle = 2;
}

// A click on an arrow becomes its key, one on a track moves there, one on
// the text follows the link there.
void TakeClick(HelpView& v, std::string& key) {
    ToolkitState& s = TS;
    const HelpGeometry& box = v.box;
    s.MouseEvent = 0;
    const int column = s.MouseColumn;
    const int row = s.MouseRow;
    if (column == box.x2 - 1 && row == box.y2 - 1) {
        key = s.KeyDown;
    } else if (column == box.x2 - 1 && row == v.J + 1) {
        key = s.KeyUp;
    } else if (column == box.x1 + 1 && row == box.y2 - 1) {
        key = s.KeyLeft;
    } else if (column == box.x2 - 3 && row == box.y2 - 1) {
        key = s.KeyRight;
    } else if (row == box.y2 - 1 && column >= box.x1 + 3 && column <= box.x2 - 5) {
        v.O = TrackPosition(column - box.x1 - 2, box.x2 - box.x1 - 7, v.R);
    } else if (column == box.x2 - 1 && row >= v.J + 3 && row <= box.y2 - 3) {
        v.K = TrackPosition(row - v.J - 2, box.y2 - v.J - 5, v.Q);
    } else if (column >= box.x1 + 1 && column <= box.x2 - 3 && row >= v.J + 1 && row <= box.y2 - 3) {
        v.O = s.ScrollColumn + column - box.x1 - 1;
        v.K = s.ScrollLine + row - v.J - 1;
        key = s.HelpKey;
        if (v.K > v.Q) {
            v.K = v.Q;
            key = s.KeyDown;
        }
    }
}

// Moves the cursor or follows a link (into `next`); true when the key, or a
// click outside the box, closes help.
bool TakeKey(HelpView& v, std::string& key, std::string& next) {
    const ToolkitState& s = TS;
    const HelpGeometry& box = v.box;
    int& K = v.K;
    int& O = v.O;
    if (IsHelpKey(key) || key == s.KeyEnter || key == " ") {
        next = LinkAt(v.lines(K), O);
        key.clear();
    } else if (key == s.KeyUp) {
        if (K > 1) --K;
    } else if (key == s.KeyDown) {
        if (K < v.Q) ++K;
    } else if (key == s.KeyLeft) {
        if (O > 1) --O;
    } else if (key == s.KeyRight) {
        if (O < v.R - 1 && O < static_cast<int>(v.lines(K).size())) ++O;
    } else if (key == s.KeyPgDn) {
        K += box.y2 - v.J - 2;
        if (K > v.Q) K = v.Q;
    } else if (key == s.KeyPgUp) {
        K -= box.y2 - v.J - 2;
        if (K < 1) K = 1;
    } else if (key == s.KeyEnd) {
        O = static_cast<int>(v.lines(K).size());
        if (O < 1) O = 1;
        if (O > v.R) O = v.R;
    } else if (key == s.KeyHome) {
        O = 1;
    } else if (key == s.KeyTab) {
        NextLink(v.lines, v.Q, K, O);
    } else if (key == s.KeyShiftTab) {
        PreviousLink(v.lines, v.Q, K, O);
    } else if (key.empty()) {
        return s.MouseRow < box.y1 || s.MouseRow > box.y2 || s.MouseColumn < box.x1 || s.MouseColumn > box.x2;
    } else {
        return true;
    }
    return false;
}

}  // namespace

void HelpBox(int x1, int y1, int x2, int y2, const std::string& title, std::string& helpCode, int textFg,
             int frameFg, int bg) {
    const ToolkitState& s = TS;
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
    HelpView v;
    v.box = given;
    std::string current = helpCode;
    std::string previous = helpCode;
    std::string boxTitle = title;
    std::string key;
    bool done = false;

    while (!done) {
        if (!current.empty()) {
            // "BACK" goes to the topic the last link was followed from.
            if (current == "BACK") current = previous;
            else previous = helpCode;
            if (title.empty()) boxTitle = "HELP: " + current;
            helpCode = current;
            current.clear();
            if (!ShowTopic(helpCode, boxTitle, given, v)) return;
        }
        DrawHelpView(v);
        if (s.MouseEvent != 0) {
            TakeClick(v, key);
        } else {
            WaitInput(key);
        }
        done = TakeKey(v, key, current);
    }
    RestoreSavedScreen();
    SelectColours(v.box.textFg, v.box.bg);
}

void WidgetHelp(const std::string& helpCode, int textFg, int frameFg, int bg) {
    std::string topic = helpCode;
    HelpBox(0, 0, 0, 0, "", topic, textFg, frameFg, bg);
}

}  // namespace cua
