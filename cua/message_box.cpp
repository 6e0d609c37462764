/*
 * Lays out, draws and runs a message box with a row of push buttons. LayOut wraps the text, cuts
 * the button labels and works out every position before DrawBox touches the screen. DialogBox2
 * only draws unless called in focus mode; then it saves the screen, runs the buttons as a dialog
 * loop and restores the screen at the end. Asking for help takes the box down and afterwards
 * starts the whole round again.
 */
#include "cua/message_box.h"

#include "cua/argument_error.h"
#include "cua/colours_boxes.h"
#include "cua/dialog.h"
#include "cua/help_box.h"
#include "cua/push_button.h"
#include "cua/toolkit_state.h"
#include "general/general.h"
#include "platform/sys.h"
#include "platform/table.h"

namespace cua {

namespace {

constexpr int kMaxLines = 15;
constexpr int kMaxButtons = 10;

std::string Mid(const std::string& s, int start, int count) {
    // Counts start from 1; a start beyond the end gives an empty string, while a count that is too
    // large is cut by substr.
    if (start > static_cast<int>(s.size()) || count <= 0) return {};
    return s.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(count));
}

struct Layout {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int width = 0, centre = 0;
    platform::Table1<std::string, 1, kMaxLines> lines;
    int line_count = 0;
    platform::Table1<std::string, 1, kMaxButtons> labels;
    platform::Table1<int, 1, kMaxButtons> columns;
    int button_count = 0;
    int total = 0;  // columns the buttons need
};

// Breaks the text into at most maxLines lines of about width - 3 characters.
void Wrap(const std::string& text, int maxLines, Layout& box) {
    const int limit = box.width - 3;
    const int length = static_cast<int>(text.size());
    int start = 1;
    int lastBlank = 1;
    for (int i = 1; i <= length && box.line_count < maxLines; ++i) {
        if (text[static_cast<std::size_t>(i - 1)] == ' ') lastBlank = i;
        // A line is cut only when it exceeds the limit, at the last blank seen. The next line
        // starts on that blank, which TrimBlanks removes if the line is cut in turn.
        if (i - start <= limit) continue;
        const std::string piece = general::TrimBlanks(Mid(text, start, lastBlank - start));
        // No blank since start means a word longer than the limit, which keeps growing until one
        // comes.
        if (piece.empty()) continue;
        box.lines(++box.line_count) = piece;
        start = lastBlank;
    }
    // The rest becomes the last line, so even empty text yields one line; once maxLines is
    // reached, any further text is dropped.
    if (box.line_count < maxLines) box.lines(++box.line_count) = Mid(text, start, length);
}

// Cuts "A|B|C" into labels while they fit; an empty piece is no label.
void CutButtons(const std::string& buttons, bool givenBox, Layout& box) {
    if (buttons.empty()) return;
    if (!general::Contains(buttons, "|")) {
        box.labels(1) = buttons;
        box.button_count = 1;
        box.total = static_cast<int>(buttons.size()) + 2;
        return;
    }
    // The added blank lets the last label end at size - 1 without a bar: "Yes|No" gives "Yes" and
    // then "No".
    const std::string s = buttons + " ";
    std::size_t pos = 0;
    while (pos < s.size() && box.button_count < kMaxButtons) {
        std::size_t end = s.find('|', pos);
        if (end == std::string::npos) end = s.size() - 1;
        const std::string piece = s.substr(pos, end - pos);
        pos = end + 1;
        if (piece.empty()) continue;
        // The same 4 extra columns separate the buttons when LayOut places them; "Yes|No" costs 7
        // + 6 = 13.
        const int cost = static_cast<int>(piece.size()) + 4;
        if (box.total + cost > 50 || (givenBox && box.total + cost > box.width)) break;
        box.labels(++box.button_count) = piece;
        box.total += cost;
    }
}

Layout LayOut(int x1, int y1, int x2, int y2, const std::string& title, const std::string& text,
              const std::string& buttons) {
    Layout box;
    const bool automatic = x1 == 0;
    int maxLines = 14;
    if (automatic) {
        box.width = 30;
        box.centre = 39;
        int previous = 1;
        for (int i = 1; i <= static_cast<int>(text.size()); ++i) {
            if (text[static_cast<std::size_t>(i - 1)] != ' ') continue;
            // Widens the box to the longest stretch between two blanks, plus 2.
            if (i - previous + 2 > box.width) box.width = i - previous + 2;
            previous = i;
        }
    } else {
        box.x1 = x1;
        box.y1 = y1;
        box.x2 = x2;
        box.y2 = y2;
        box.width = x2 - x1 - 1;
        box.centre = box.width / 2 + x1 + 1;
        // Leaves room for the frame, the rule and the button row, and two more rows for a title:
        // y1 = 5 and y2 = 15 allow 5 lines, or 3 with a title.
        maxLines = y2 - y1 - 5 - (title.empty() ? 0 : 2);
        if (maxLines <= 0) ArgumentError("DialogBox2", "Box height too small");
        // The lines table holds no more than this.
        if (maxLines > kMaxLines) maxLines = kMaxLines;
    }
    if (box.width > 78) ArgumentError("DialogBox2", "Passed word too long");
    Wrap(text, maxLines, box);
    CutButtons(buttons, !automatic, box);
    if (automatic) {
        // Three lines without a title give height 7, so y1 = 9 and y2 = 17: text in rows 11 to 13,
        // the rule in 15 and the buttons in 16.
        const int height = box.line_count + 4 + (title.empty() ? 0 : 2);
        if (box.total > box.width) box.width = box.total + 4;
        box.x1 = 39 - box.width / 2;
        box.x2 = 39 + box.width / 2;
        box.y1 = 12 - height / 2;
        box.y2 = box.y1 + height + 1;
    }
    // Centres the row of buttons: "Yes|No" around column 39 starts at 39 - 6 + 1 = 34, and the
    // second button at 34 + 3 + 4 = 41.
    for (int i = 1; i <= box.button_count; ++i)
        box.columns(i) = i == 1 ? box.centre - box.total / 2 + 1
                                : box.columns(i - 1) + static_cast<int>(box.labels(i - 1).size()) + 4;
    return box;
}

void DrawBox(const Layout& box, const std::string& title, int textFg, int frameFg, int bg) {
    ShadowBox(box.x1, box.y1, box.x2, box.y2, title, textFg, frameFg, bg);
    SelectColours(frameFg, bg);
    PutAt(box.x1, box.y2 - 2, TS.LeftTee + Repeat(TS.MidLine, box.x2 - box.x1 - 1) + TS.RightTee);
    SelectColours(textFg, bg);
    const int firstRow = box.y1 + (title.empty() ? 1 : 3);
    for (int i = 1; i <= box.line_count; ++i) {
        const std::string& line = box.lines(i);
        PutAt(box.centre - static_cast<int>(line.size()) / 2, firstRow + i, line);
    }
}

}  // namespace

void DialogBox2(int x1, int y1, int x2, int y2, const std::string& title, const std::string& text,
                const std::string& buttons, std::string& result, const std::string& helpCode, int textFg,
                int frameFg, int bg, int& mode) {
    for (;;) {
        // Kept for the whole round, because mode changes once the buttons run.
        const bool interactive = mode == kFocusMode;
        const Layout box =
            LayOut(x1, y1, x2, y2, title, text, interactive && buttons.empty() ? "OK" : buttons);
        if (interactive) SysCopyPage(kShownPage, kSavedScreenPage);
        DrawBox(box, title, textFg, frameFg, bg);
        // Without buttons the box stays on the screen and nothing is waited for.
        if (box.button_count == 0) return;
        const int row = box.y2 - 1;

        if (!interactive) {
            for (int i = 1; i <= box.button_count; ++i) {
                std::string scratch;
                int drawOnly = kDrawMode;
                PushButton(scratch, box.columns(i), row, box.labels(i), helpCode, textFg, frameFg, bg,
                           drawOnly);
            }
            return;
        }

        std::string key;
        int field = 1;
        // Starts with a queued redraw pass, so that all buttons are drawn and not just the one
        // with the focus.
        mode = kDrawMode;
        Redraw(kRedrawFields);
        bool chosen = false;
        bool help = false;
        while (!chosen) {
            // The button gets no help code, because help has to wait until this box is off the
            // screen; the loop below handles the key itself.
            PushButton(key, box.columns(field), row, box.labels(field), /*helpCode=*/"", textFg, frameFg, bg,
                       mode);
            if (key == " " || key == TS.KeyEnter) {
                result = box.labels(field);
                chosen = true;
            }
            if (IsHelpKey(key) && !helpCode.empty()) {
                help = true;
                break;
            }
            ArrowsAsTabs(key);
            NextField(key, field, box.button_count, mode);
        }
        // Must precede WidgetHelp, which saves the shown screen to the same page; otherwise this
        // box would be part of what it restores.
        RestoreSavedScreen();
        if (!help) return;
        WidgetHelp(helpCode, textFg, frameFg, bg);
        // The dialog loop has changed mode, and without focus mode the next round would only draw
        // the box and return.
        mode = kFocusMode;
    }
}

void ErrorBox(const std::string& title, const std::string& text, const std::string& helpCode, int textFg,
              int frameFg, int bg) {
    std::string result;
    // Focus mode makes the box wait for its OK button; the label returned in result is not needed.
    int mode = kFocusMode;
    DialogBox2(/*x1=*/0, /*y1=*/0, /*x2=*/0, /*y2=*/0, title, text, /*buttons=*/"OK", result, helpCode,
               textFg, frameFg, bg, mode);
}

}  // namespace cua
