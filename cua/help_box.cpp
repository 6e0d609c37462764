/*
 * Shows topics of the help file in a scrolling box and follows the links between them. HelpBox
 * saves the screen, then loops: ShowTopic loads a topic when one is due, DrawHelpView paints it,
 * and a key or click goes through TakeKey, which moves the cursor, names the next topic or ends
 * the loop. The toolkit state TS ties the steps together: DrawTextWindow leaves the scroll origin
 * and cursor cell there, WaitInput shows the cursor from it, and TakeClick uses the origin to turn
 * a screen cell into a text position. The saved screen page must stay intact while help is open,
 * because each topic is drawn over a fresh copy of it.
 */
#include "cua/help_box.h"

#include <cstddef>
#include <cstdint>

#include "cua/argument_error.h"
#include "cua/colours_boxes.h"
#include "cua/dialog.h"
#include "cua/help_cursor.h"
#include "cua/help_layout.h"
#include "cua/help_topic.h"
#include "cua/message_box.h"
#include "cua/number_text.h"
#include "cua/scroll_bar.h"
#include "cua/toolkit_state.h"
#include "general/general.h"
#include "platform/sys.h"

namespace cua {

namespace {

// Appended by ShowTopic to lines that hold a link and taken off again by DrawTextWindow before
// printing.
constexpr char kLinkLineMark = '~';

}  // namespace

void DrawTextWindow(int left, int top, int right, int bottom, const HelpLines& lines, int cursorColumn,
                    int cursorLine, int textWidth, int lineCount, int textFg, int linkFg, int bg) {
    ToolkitState& s = TS;
    const int windowWidth = right - left + 1;
    const int windowHeight = bottom - top + 1;
    int firstCol = cursorColumn - windowWidth / 2;
    if (firstCol > textWidth - windowWidth + 1) firstCol = textWidth - windowWidth + 1;
    if (firstCol < 1) firstCol = 1;
    int firstLine = cursorLine - windowHeight / 2;
    if (firstLine > lineCount - windowHeight + 1) firstLine = lineCount - windowHeight + 1;
    // The lower limit comes last: 4 lines in a window of 10 rows give -5 above, which must end as
    // 1.
    if (firstLine < 1) firstLine = 1;
    // TakeClick needs this origin to find the text position under the pointer.
    s.ScrollColumn = I16(firstCol);
    s.ScrollLine = I16(firstLine);

    // Blanks added to each line overwrite what a longer line left in the same row at the previous
    // scroll position.
    const std::string padding(static_cast<std::size_t>(textWidth < 0 ? 0 : textWidth), ' ');
    const auto from = static_cast<std::size_t>(firstCol - 1);
    const auto width = static_cast<std::size_t>(windowWidth < 0 ? 0 : windowWidth);
    for (int i = 0; i < windowHeight && firstLine + i <= lineCount; ++i) {
        std::string line = lines(firstLine + i);
        SysLocate(top + i, left, /*visible=*/0);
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
        // Starts at the line's first character even when the window begins further right, so that
        // a link opened left of the window still has its colour inside it. Both link delimiters
        // are printed in the link's colour.
        for (std::size_t p = 0; p < end; ++p) {
            const char c = line[p];
            if (c == kLinkStart) SelectColours(linkFg, bg);
            if (p >= from) SysPrint(std::string(1, c), false);
            if (c == kLinkEnd) SelectColours(textFg, bg);
        }
    }
    // Turns the text position into a screen cell, where WaitInput puts the cursor.
    s.CursorColumn = I16(left + cursorColumn - firstCol);
    s.CursorRow = I16(top + cursorLine - firstLine);
}

namespace {

// A topic on the screen and the cursor in it.
struct HelpView {
    HelpGeometry box;
    HelpLines lines;
    int text_top = 0;  // the frame's row above the text
    int text_width = 0;
    int line_count = 0;
    int cursor_line = 1;
    int cursor_column = 1;
};

// Finds helpCode in the help file, draws its box and lays its text out;
// false, after an error box, when it cannot be shown.
bool ShowTopic(const std::string& helpCode, const std::string& boxTitle, const HelpGeometry& given,
               HelpView& v) {
    const ToolkitState& s = TS;
    int32_t position = 1;
    // Topics are looked up by their upper-cased code in braces: err1 is searched as {ERR1}.
    FindTopic(position, s.HelpFile, "{" + general::UpperCase(helpCode) + "}");
    if (position == kTopicNotFound) {
        RestoreSavedScreen();
        ErrorBox(/*title=*/"", "HELP for '" + helpCode + "' is not available.", /*helpCode=*/"",
                 v.box.text_fg, v.box.frame_fg, v.box.bg);
        return false;
    }
    SysOpen(s.HelpFile, OpenMode::kInput, kHelpChannel);
    SysSeek(kHelpChannel, position);
    const std::string topicLine = SysReadLine(kHelpChannel);
    // Reading the topic's line has moved the file position to the text below it, which is where
    // the layout starts.
    const int32_t textStart = SysSeek(kHelpChannel);
    HelpGeometry& box = v.box;
    // The caller's box wins over the one in the topic's line; x1 of 0 means that none was given,
    // and if the topic has none either, the default below applies. On a screen of 80 by 25 that is
    // column 17, row 5 to column 63, row 21.
    box = given.x1 > 0 ? given : ReadTopicGeometry(topicLine);
    if (box.x1 == 0) {
        box.x1 = 17;
        box.y1 = 5;
        box.x2 = s.ScreenXMax - 17;
        box.y2 = s.ScreenYMax - 4;
    }
    if (box.x1 < 1 || box.y1 < 1 || box.x2 > s.ScreenXMax || box.y2 > s.ScreenYMax) {
        ArgumentError("HelpBox", "Co-ordinates for box invalid");
    }
    // The row of the separator under the title; text starts one row below it.
    v.text_top = box.y1 + 2;
    // Exactly the columns of the text window, x1 + 1 to x2 - 3, the rest being frame and scroll
    // bar: 43 for a box from 17 to 63.
    v.text_width = box.x2 - box.x1 - 3;
    // Takes the previous topic's box away first, as the new one may be smaller or lie elsewhere.
    RestoreSavedScreen();
    SelectColours(box.frame_fg, box.bg);
    ShadowBox(box.x1, box.y1, box.x2, box.y2, boxTitle, box.text_fg, box.frame_fg, box.bg);
    if (!LayOutTopicText(textStart, v.text_width, v.lines, v.line_count)) {
        RestoreSavedScreen();
        ErrorBox(/*title=*/"", "Helpcode '" + helpCode + "' box too small or text invalid.", /*helpCode=*/"",
                 box.text_fg, box.frame_fg, box.bg);
        return false;
    }
    SysClose(kHelpChannel);
    // Lines with a link are marked, so drawing them looks for the link's colours.
    for (int i = 1; i <= v.lines.Count(); ++i) {
        if (v.lines(i).find(kLinkStart) != std::string::npos) v.lines(i) += kLinkLineMark;
    }
    // The view is reused when a link is followed, so the cursor has to return to the start.
    v.cursor_line = 1;
    v.cursor_column = 1;
    return true;
}

void DrawHelpView(const HelpView& v) {
    const HelpGeometry& box = v.box;
    SelectColours(box.frame_fg, box.bg);
    DrawVScrollBar(box.x2 - 2, v.text_top, box.x2, box.y2, v.cursor_line, v.line_count);
    DrawHScrollBar(box.x1, box.y2 - 2, box.x2 - 2, box.y2, v.cursor_column, v.text_width);
    SelectColours(box.text_fg, box.bg);
    // The text takes what the two scroll bars leave free, and links appear in the frame's colour.
    DrawTextWindow(box.x1 + 1, v.text_top + 1, box.x2 - 3, box.y2 - 3, v.lines, v.cursor_column,
                   v.cursor_line, v.text_width, v.line_count, box.text_fg, box.frame_fg, box.bg);
    TS.CursorStyle = kBlockCursor;
}

// A click on an arrow becomes its key, one on a track moves there, one on
// the text follows the link there.
void TakeClick(HelpView& v, std::string& key) {
    ToolkitState& s = TS;
    const HelpGeometry& box = v.box;
    // Cleared at once, or HelpBox would take the same click again in its next pass instead of
    // waiting.
    s.MouseEvent = kNoMouseEvent;
    const int column = s.MouseColumn;
    const int row = s.MouseRow;
    if (column == box.x2 - 1 && row == box.y2 - 1) {
        key = s.KeyDown;
    } else if (column == box.x2 - 1 && row == v.text_top + 1) {
        key = s.KeyUp;
    } else if (column == box.x1 + 1 && row == box.y2 - 1) {
        key = s.KeyLeft;
    } else if (column == box.x2 - 3 && row == box.y2 - 1) {
        key = s.KeyRight;
    } else if (row == box.y2 - 1 && column >= box.x1 + 3 && column <= box.x2 - 5) {
        // Passes the cell's number within the track, counted from 1, and the track's length. In a
        // box from 17 to 63 the track is columns 20 to 58, so column 20 is cell 1 of 39.
        v.cursor_column = TrackPosition(column - box.x1 - 2, box.x2 - box.x1 - 7, v.text_width);
    } else if (column == box.x2 - 1 && row >= v.text_top + 3 && row <= box.y2 - 3) {
        v.cursor_line = TrackPosition(row - v.text_top - 2, box.y2 - v.text_top - 5, v.line_count);
    } else if (column >= box.x1 + 1 && column <= box.x2 - 3 && row >= v.text_top + 1 && row <= box.y2 - 3) {
        // The reverse of the cursor placement in DrawTextWindow, whose window starts at x1 + 1 and
        // text_top + 1.
        v.cursor_column = s.ScrollColumn + column - box.x1 - 1;
        v.cursor_line = s.ScrollLine + row - v.text_top - 1;
        // Lets TakeKey look for a link at the new cursor position.
        key = s.HelpKey;
        if (v.cursor_line > v.line_count) {
            v.cursor_line = v.line_count;
            // Below the last line there is nothing to follow; Down has no effect on the last line,
            // so the cursor just rests there.
            key = s.KeyDown;
        }
    }
}

// Moves the cursor or follows a link (into `next`); true when the key, or a
// click outside the box, closes help.
bool TakeKey(HelpView& v, std::string& key, std::string& next) {
    const ToolkitState& s = TS;
    const HelpGeometry& box = v.box;
    int& cursorLine = v.cursor_line;
    int& cursorColumn = v.cursor_column;
    if (IsHelpKey(key) || key == s.KeyEnter || key == " ") {
        next = LinkAt(v.lines(cursorLine), cursorColumn);
        key.clear();
    } else if (key == s.KeyUp) {
        if (cursorLine > 1) --cursorLine;
    } else if (key == s.KeyDown) {
        if (cursorLine < v.line_count) ++cursorLine;
    } else if (key == s.KeyLeft) {
        if (cursorColumn > 1) --cursorColumn;
    } else if (key == s.KeyRight) {
        if (cursorColumn < v.text_width - 1 && cursorColumn < static_cast<int>(v.lines(cursorLine).size()))
            ++cursorColumn;
    } else if (key == s.KeyPgDn) {
        // A box from row 5 to row 21 moves 12 lines at a time, held at the last line.
        cursorLine += box.y2 - v.text_top - 2;
        if (cursorLine > v.line_count) cursorLine = v.line_count;
    } else if (key == s.KeyPgUp) {
        cursorLine -= box.y2 - v.text_top - 2;
        if (cursorLine < 1) cursorLine = 1;
    } else if (key == s.KeyEnd) {
        cursorColumn = static_cast<int>(v.lines(cursorLine).size());
        // An empty line has size 0, but columns count from 1.
        if (cursorColumn < 1) cursorColumn = 1;
        if (cursorColumn > v.text_width) cursorColumn = v.text_width;
    } else if (key == s.KeyHome) {
        cursorColumn = 1;
    } else if (key == s.KeyTab) {
        NextLink(v.lines, v.line_count, cursorLine, cursorColumn);
    } else if (key == s.KeyShiftTab) {
        PreviousLink(v.lines, v.line_count, cursorLine, cursorColumn);
    } else if (key.empty()) {
        // An empty key is a click. WaitInput's click comes here first, before TakeClick has seen
        // it: outside the box it closes help, inside it stays pending for the next pass. A track
        // click comes back here with the key still empty and keeps help open.
        return s.MouseRow < box.y1 || s.MouseRow > box.y2 || s.MouseColumn < box.x1 || s.MouseColumn > box.x2;
    } else {
        return true;
    }
    return false;
}

}  // namespace

// helpCode is also a result: it ends up holding the code of the last topic requested.
void HelpBox(int x1, int y1, int x2, int y2, const std::string& title, std::string& helpCode, int textFg,
             int frameFg, int bg) {
    const ToolkitState& s = TS;
    if (helpCode.empty() || s.HelpFile.empty()) {
        ErrorBox(/*title=*/"HELP", "Sorry, help is not available for this topic.", /*helpCode=*/"", textFg,
                 frameFg, bg);
        return;
    }
    if (FileExists(s.HelpFile) == 0) {
        ErrorBox(/*title=*/"HelpBox ERROR", "Help file " + s.HelpFile + " not found.", /*helpCode=*/"",
                 textFg, frameFg, bg);
        return;
    }
    SysCopyPage(kShownPage, kSavedScreenPage);
    // Kept apart from v.box, which ShowTopic overwrites, so that each topic chooses its box anew.
    const HelpGeometry given{x1, y1, x2, y2, textFg, frameFg, bg};
    HelpView v;
    v.box = given;
    std::string current = helpCode;
    // One step of history. After links from A to B to C this holds B, so BACK on C shows B; BACK
    // itself leaves it unchanged.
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
            // Empty means no topic is due; otherwise the topic would be loaded again and the
            // cursor reset in each pass.
            current.clear();
            if (!ShowTopic(helpCode, boxTitle, given, v)) return;
        }
        DrawHelpView(v);
        if (s.MouseEvent != kNoMouseEvent) {
            TakeClick(v, key);
        } else {
            WaitInput(key);
        }
        done = TakeKey(v, key, current);
    }
    RestoreSavedScreen();
    SelectColours(v.box.text_fg, v.box.bg);
}

// Works on a copy of the code, as HelpBox writes to its argument; the zero coordinates leave the
// box to the topic.
void WidgetHelp(const std::string& helpCode, int textFg, int frameFg, int bg) {
    std::string topic = helpCode;
    HelpBox(/*x1=*/0, /*y1=*/0, /*x2=*/0, /*y2=*/0, /*title=*/"", topic, textFg, frameFg, bg);
}

}  // namespace cua
