#include "cua/help_cursor.h"

#include "cua/help_layout.h"
#include "general/general.h"

namespace cua {

std::string LinkAt(const std::string& line, int O) {
    bool inside = false;
    bool taken = false;
    std::string code;
    const int length = static_cast<int>(line.size());
    for (int pos = 1; pos <= length && (!taken || inside); ++pos) {
        const char c = line[static_cast<std::size_t>(pos - 1)];
        if (c == kLinkStart || c == kLinkEnd) {
            inside = !inside;
            if (inside) code.clear();
        } else if (inside) {
            code += general::UpperCase(std::string(1, c));
        }
        if (inside && !taken && (O == pos || O == pos + 1)) taken = true;
    }
    return taken ? code : std::string();
}

namespace {

int LineLength(const HelpLines& lines, int k) { return static_cast<int>(lines(k).size()); }

bool IsLinkStart(const HelpLines& lines, int k, int pos) {
    return lines(k)[static_cast<std::size_t>(pos - 1)] == kLinkStart;
}

}  // namespace

void NextLink(const HelpLines& lines, int Q, int& K, int& O) {
    if (Q < 1) return;
    // Rest of the cursor line, the other lines in order, then the start of
    // the cursor line up to the cursor.
    for (int pos = O + 1; pos <= LineLength(lines, K); ++pos) {
        if (pos >= 1 && IsLinkStart(lines, K, pos)) {
            O = pos + 1;
            return;
        }
    }
    for (int step = 1; step < Q; ++step) {
        const int k = (K - 1 + step) % Q + 1;
        for (int pos = 1; pos <= LineLength(lines, k); ++pos) {
            if (IsLinkStart(lines, k, pos)) {
                K = k;
                O = pos + 1;
                return;
            }
        }
    }
    for (int pos = 1; pos <= O && pos <= LineLength(lines, K); ++pos) {
        if (IsLinkStart(lines, K, pos)) {
            O = pos + 1;
            return;
        }
    }
}

void PreviousLink(const HelpLines& lines, int Q, int& K, int& O) {
    if (Q < 1) return;
    for (int pos = O - 2; pos >= 1; --pos) {
        if (pos <= LineLength(lines, K) && IsLinkStart(lines, K, pos)) {
            O = pos + 1;
            return;
        }
    }
    for (int step = 1; step < Q; ++step) {
        const int k = ((K - 1 - step) % Q + Q) % Q + 1;
        for (int pos = LineLength(lines, k); pos >= 1; --pos) {
            if (IsLinkStart(lines, k, pos)) {
                K = k;
                O = pos + 1;
                return;
            }
        }
    }
    for (int pos = LineLength(lines, K); pos >= O - 1 && pos >= 1; --pos) {
        if (IsLinkStart(lines, K, pos)) {
            O = pos + 1;
            return;
        }
    }
}

}  // namespace cua
