#include "cua/help_layout.h"

#include <cstddef>

namespace cua {

namespace {

bool StartsWithTwoBlanks(const std::string& s) { return s.size() >= 2 && s[0] == ' ' && s[1] == ' '; }

// The position (from 1) of the last blank at or before `limit` that lies
// outside every link, scanning from the end; 0 when there is none.
std::size_t BreakPosition(const std::string& held, std::size_t limit) {
    bool inLink = false;
    for (std::size_t i = held.size(); i >= 1; --i) {
        const char c = held[i - 1];
        if (c == kLinkEnd) inLink = true;  // scanning backwards: a link end enters it
        else if (c == kLinkStart) inLink = false;
        else if (c == ' ' && !inLink && i <= limit) return i;
    }
    return 0;
}

}  // namespace

std::string MarkLinks(const std::string& line) {
    std::string out = line;
    bool opening = true;
    for (char& c : out) {
        if (c != '|') continue;
        c = opening ? kLinkStart : kLinkEnd;
        opening = !opening;
    }
    return out;
}

namespace {

// Puts one line in hand into the paragraph; false when a piece does not fit.
bool LayLine(const std::string& line, int width, std::string& para,
             const std::function<void(const std::string&)>& emit) {
    std::string held = MarkLinks(line);
    if (held.empty()) held = "  ";
    if (StartsWithTwoBlanks(held) && !para.empty()) {
        emit(para);
        para.clear();
    }
    const std::size_t w = static_cast<std::size_t>(width < 0 ? 0 : width);
    // Each round emits at least one character of what is in hand, so it
    // ends within that many rounds (and a few for the blanks it adds).
    std::size_t roundsLeft = para.size() + held.size() + 4;
    do {
        if (roundsLeft-- == 0) return false;
        if (!para.empty() && para.back() == '.') para += "  ";
        if (StartsWithTwoBlanks(para)) para.erase(0, 2);
        else if (!para.empty() && para[0] == ' ') para.erase(0, 1);
        if (!para.empty() && para.back() != ' ' && (held.empty() || held[0] != ' ')) para += ' ';
        held = para + held;
        if (held.size() > w) {
            const std::size_t cut = BreakPosition(held, w + 1);
            if (cut == 0) return false;
            emit(held.substr(0, cut - 1));
            para = held.substr(cut);
            held.clear();
        } else {
            para = held;
            held.clear();
        }
    } while (para.size() > w + 1);
    return true;
}

}  // namespace

LayoutEnd LayoutTopic(int width, const std::function<bool(std::string&)>& next,
                      const std::function<void(const std::string&)>& emit, bool emitLast) {
    std::string para;
    const std::string navigation = std::string(kHelpNavigation) +
                                   std::string(static_cast<std::size_t>(2 * (width < 0 ? 0 : width)), ' ');
    if (!LayLine(navigation, width, para, emit)) return LayoutEnd::kTooNarrow;
    para.clear();
    std::string line;
    while (next(line)) {
        if (!line.empty() && line[0] == '{') {
            if (emitLast) emit(para);
            return LayoutEnd::kTopicEnd;
        }
        if (!LayLine(line, width, para, emit)) return LayoutEnd::kTooNarrow;
    }
    return LayoutEnd::kFileEnd;
}

}  // namespace cua
