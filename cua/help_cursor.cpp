/*
 * Finds links by scanning display lines for their start and end markers, with lines and columns
 * counted from 1. Both searches leave the cursor one column after a start marker, a place where
 * LinkAt recognises the link. They visit the rest of the cursor line, then the other lines, then
 * the remainder of the cursor line, so a lone link is found again.
 */
#include "cua/help_cursor.h"

#include "cua/help_layout.h"
#include "general/general.h"

namespace cua {

std::string LinkAt(const std::string& line, int cursorColumn) {
    bool inside = false;
    bool taken = false;
    std::string code;
    const int length = static_cast<int>(line.size());
    // Once the cursor's link is recognised, the scan goes on to its end marker to collect the
    // whole code.
    for (int pos = 1; pos <= length && (!taken || inside); ++pos) {
        const char c = line[static_cast<std::size_t>(pos - 1)];
        if (c == kLinkStart || c == kLinkEnd) {
            inside = !inside;
            if (inside) code.clear();
        } else if (inside) {
            code += general::UpperCase(std::string(1, c));
        }
        // With the start marker at column 2, text at 3 and 4 and the end marker at 5, cursor
        // columns 2 to 5 match; the pos + 1 test adds column 5.
        if (inside && !taken && (cursorColumn == pos || cursorColumn == pos + 1)) taken = true;
    }
    return taken ? code : std::string();
}

namespace {

int LineLength(const HelpLines& lines, int k) { return static_cast<int>(lines(k).size()); }

bool IsLinkStart(const HelpLines& lines, int k, int pos) {
    return lines(k)[static_cast<std::size_t>(pos - 1)] == kLinkStart;
}

}  // namespace

void NextLink(const HelpLines& lines, int lineCount, int& cursorLine, int& cursorColumn) {
    if (lineCount < 1) return;
    // Rest of the cursor line, the other lines in order, then the start of
    // the cursor line up to the cursor.
    for (int pos = cursorColumn + 1; pos <= LineLength(lines, cursorLine); ++pos) {
        if (pos >= 1 && IsLinkStart(lines, cursorLine, pos)) {
            cursorColumn = pos + 1;
            return;
        }
    }
    for (int step = 1; step < lineCount; ++step) {
        const int k = (cursorLine - 1 + step) % lineCount + 1;
        for (int pos = 1; pos <= LineLength(lines, k); ++pos) {
            if (IsLinkStart(lines, k, pos)) {
                cursorLine = k;
                cursorColumn = pos + 1;
                return;
            }
        }
    }
    for (int pos = 1; pos <= cursorColumn && pos <= LineLength(lines, cursorLine); ++pos) {
        if (IsLinkStart(lines, cursorLine, pos)) {
            cursorColumn = pos + 1;
            return;
        }
    }
}

void PreviousLink(const HelpLines& lines, int lineCount, int& cursorLine, int& cursorColumn) {
    if (lineCount < 1) return;
    for (int pos = cursorColumn - 2; pos >= 1; --pos) {
        // The cursor may stand beyond the end of a short line, so the length is tested before the
        // character is read.
        if (pos <= LineLength(lines, cursorLine) && IsLinkStart(lines, cursorLine, pos)) {
            cursorColumn = pos + 1;
            return;
        }
    }
    for (int step = 1; step < lineCount; ++step) {
        const int k = ((cursorLine - 1 - step) % lineCount + lineCount) % lineCount + 1;
        for (int pos = LineLength(lines, k); pos >= 1; --pos) {
            if (IsLinkStart(lines, k, pos)) {
                cursorLine = k;
                cursorColumn = pos + 1;
                return;
            }
        }
    }
    for (int pos = LineLength(lines, cursorLine); pos >= cursorColumn - 1 && pos >= 1; --pos) {
        if (IsLinkStart(lines, cursorLine, pos)) {
            cursorColumn = pos + 1;
            return;
        }
    }
}

}  // namespace cua
