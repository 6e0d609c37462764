// The settings file's line syntax (see ini_lines.h).
#include "platform/host/ini_lines.h"

#include <algorithm>
#include <optional>

namespace platform::ini {

namespace {

constexpr std::string_view kBlanks = " \t";

// A name or value that would not read back as it is goes in double quotes,
// with \" and \\ inside.
bool NeedsQuotes(std::string_view s) {
    // A backslash alone calls for no quotes, since it has a meaning only inside them: a\b is
    // written plain and read back as a\b.
    return s.empty() || kBlanks.find(s.front()) != std::string_view::npos ||
           kBlanks.find(s.back()) != std::string_view::npos || s.front() == '[' ||
           s.find_first_of("=;#\"") != std::string_view::npos;
}

// A quoted token at the start of `s` (which begins with '"'): its text, and
// `s` is left after it; nothing when the quote has no end.
std::optional<std::string> TakeQuoted(std::string_view& s) {
    std::string out;
    for (std::size_t i = 1; i < s.size(); ++i) {
        // The character after a backslash is taken as it stands, so \" does not end the token and
        // \n is just n. A backslash at the very end is kept as text, but the token then has no
        // closing quote and is refused.
        if (s[i] == '\\' && i + 1 < s.size()) {
            out += s[++i];
        } else if (s[i] == '"') {
            s.remove_prefix(i + 1);
            return out;
        } else {
            out += s[i];
        }
    }
    return std::nullopt;
}

bool IsCommentOrEmpty(std::string_view s) { return s.empty() || s.front() == ';' || s.front() == '#'; }

LineMeaning Bad(std::string problem) { return {LineMeaning::kBad, {}, {}, std::move(problem)}; }

LineMeaning SectionLine(std::string_view s) {
    // The first ] ends the name, so a section name cannot hold one. "[ window ] ; note" gives
    // "window".
    const auto close = s.find(']');
    if (close == std::string_view::npos) return Bad("a section name without its ]");
    if (!IsCommentOrEmpty(Trim(s.substr(close + 1)))) return Bad("text after the section name");
    return {LineMeaning::kSection, std::string(Trim(s.substr(1, close - 1))), {}, {}};
}

// The value after "=": quoted, or up to a comment (";" or "#" after a blank,
// or at its start).
std::optional<std::string> ValueOf(std::string_view s) {
    s = Trim(s);
    if (!s.empty() && s.front() == '"') {
        auto value = TakeQuoted(s);
        if (!value || !IsCommentOrEmpty(Trim(s))) return std::nullopt;
        return value;
    }
    // A comment sign at the start leaves an empty value, which still counts as a value; nullopt is
    // kept for quoted ones that are malformed.
    if (IsCommentOrEmpty(s)) return std::string();
    // Starts at 1 because each sign is judged by the character before it: "a;b" stays whole, "a
    // ;b" becomes "a".
    for (std::size_t i = 1; i < s.size(); ++i)
        if ((s[i] == ';' || s[i] == '#') && kBlanks.find(s[i - 1]) != std::string_view::npos)
            return std::string(Trim(s.substr(0, i)));
    return std::string(s);
}

}  // namespace

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

bool IsOneLine(std::string_view s) {
    // The length is given because a view made from the bare literal would stop before the zero
    // byte.
    return s.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

std::string Quoted(std::string_view s) {
    if (!NeedsQuotes(s)) return std::string(s);
    std::string out = "\"";
    for (const char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + '"';
}

LineMeaning Understand(std::string_view line) {
    std::string_view s = Trim(line);
    // Tested before comments are passed over, so a comment holding a zero byte is bad too.
    if (line.find('\0') != std::string_view::npos) return Bad("a zero byte in the line");
    if (IsCommentOrEmpty(s)) return {};
    if (s.front() == '[') return SectionLine(s);
    std::string name;
    if (s.front() == '"') {
        auto quoted = TakeQuoted(s);
        if (!quoted) return Bad("a quote without its end");
        name = std::move(*quoted);
        s = Trim(s);
        if (s.empty() || s.front() != '=') return Bad("not a setting (name = value)");
    } else {
        const auto equals = s.find('=');
        if (equals == std::string_view::npos) return Bad("not a setting (name = value)");
        name = std::string(Trim(s.substr(0, equals)));
        s.remove_prefix(equals);
    }
    // Both branches leave `s` at the equals sign, so the value starts one character on. A quoted
    // name may hold an = of its own; a plain one ends at the first.
    auto value = ValueOf(s.substr(1));
    if (!value) return Bad("a quote without its end");
    return {LineMeaning::kEntry, std::move(name), std::move(*value), {}};
}

// The pieces are views into `text`, which must outlive them. Joined in order they give the input
// back unchanged, as the merge in settings_text.cpp needs. Empty text gives no lines, and a final
// line end adds no empty line.
std::vector<TextLine> SplitLines(std::string_view text) {
    std::vector<TextLine> lines;
    while (!text.empty()) {
        const auto at = std::min(text.find_first_of("\r\n"), text.size());
        std::size_t endSize = at < text.size() ? 1 : 0;
        // CR LF is one end, not two: "a\r\nb" gives "a" with "\r\n", then "b" with "".
        if (at + 1 < text.size() && text[at] == '\r' && text[at + 1] == '\n') endSize = 2;
        lines.push_back({text.substr(0, at), text.substr(at, endSize)});
        text.remove_prefix(at + endSize);
    }
    return lines;
}

}  // namespace platform::ini
