#include "platform/headless/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "platform/host/settings.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/words.h"
#include "platform/utf8.h"

namespace platform {
namespace {

// The longest wait a script may ask for (over eleven days of virtual time):
// checked before it becomes a count of ticks.
constexpr double kLongestWait_s = 1e6;

// The number must run to the end of the text: "12x" stops at the x and fails, as does an empty
// string.
bool ParseInt(std::string_view s, int& v) {
    return !s.empty() && std::from_chars(s.data(), s.data() + s.size(), v).ptr == s.data() + s.size();
}

// Digits with a point among them or none, as from_chars reads them: a
// whole number of up to 15 digits and a power of ten up to 1e15 are both
// exact, so their quotient is the nearest double, as from_chars gives.
bool PlainDecimal(std::string_view s, double& v) {
    static constexpr double kTens[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::uint64_t whole = 0;
    int digits = 0, decimals = -1;
    for (const char ch : s) {
        if (ch == '.' && decimals < 0) {
            decimals = 0;
            continue;
        }
        if (ch < '0' || ch > '9' || ++digits > 15) return false;
        whole = whole * 10 + static_cast<std::uint64_t>(ch - '0');
        if (decimals >= 0) ++decimals;
    }
    if (digits == 0) return false;
    v = static_cast<double>(whole) / kTens[decimals < 0 ? 0 : decimals];
    return true;
}

bool ParseSeconds(std::string_view s, double& v) {
    if (s.empty()) return false;
    if (PlainDecimal(s, v)) return true;
        // Most numbers are plain decimals, which from_chars reads as stod does;
        // the rest (a sign, hexadecimal, out of range) go the long way.
#if __cpp_lib_to_chars >= 201611L  // a library that reads floating point
    double quick = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), quick);
    if (ec == std::errc() && end == s.data() + s.size()) {
        v = quick;
        return std::isfinite(v) && v >= 0;
    }
#endif
    std::size_t used = 0;
    try {
        v = std::stod(std::string(s), &used);
    } catch (const std::exception&) {
        return false;
    }
    return used == s.size() && std::isfinite(v) && v >= 0;
}

// The first words of a command's arguments, and how many there are (up to
// one more than it keeps): no command takes more than two.
class Words {
public:
    explicit Words(std::string_view s) {
        for (std::string_view x = NextWord(s); !x.empty() && count_ <= kKept; x = NextWord(s)) {
            if (count_ < kKept) words_[count_] = x;
            ++count_;
        }
    }
    std::size_t Size() const { return count_; }
    bool Empty() const { return count_ == 0; }
    std::string_view operator[](std::size_t i) const { return words_[i]; }

private:
    static constexpr std::size_t kKept = 2;
    std::string_view words_[kKept];
    std::size_t count_ = 0;
};

int Button(std::string_view s) { return s == "left" ? 0 : s == "right" ? 1 : -1; }

// A poke's NAME and VALUE at least, the indices between them checked when it runs.
bool TwoWords(std::string_view s) {
    std::string_view rest = s;
    return !NextWord(rest).empty() && !NextWord(rest).empty();
}

}  // namespace

std::size_t ScriptCommand::KeyCount() const {
    if (op == ScriptOp::kKey) return 1;
    return op == ScriptOp::kType ? argument.size() : 0;
}

std::string ScriptCommand::Key(std::size_t i) const {
    return op == ScriptOp::kKey ? argument : argument.substr(i, 1);
}

std::vector<std::string> ScriptCommand::Keys() const {
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < KeyCount(); ++i) keys.push_back(Key(i));
    return keys;
}

// "08:30:15.5" gives 8 x 3600 + 30 x 60 + 15.5 = 30615.5.
double ParseClockTime(std::string_view t) {
    int h = 0, m = 0;
    double s = 0;
    // The length test comes first, so that both colon positions exist.
    if (t.size() < 8 || t[2] != ':' || t[5] != ':') return -1;
    if (!ParseInt(t.substr(0, 2), h) || !ParseInt(t.substr(3, 2), m)) return -1;
    if (!ParseSeconds(t.substr(6), s) || t.substr(6).size() < 2) return -1;
    if (h > 23 || m > 59 || s >= 60) return -1;
    return h * 3600.0 + m * 60.0 + s;
}

bool ParseScript(std::string_view text, std::vector<ScriptCommand>& commands, std::string& error) {
    bool firstCommand = true;
    std::size_t next = 0;
    // Room for every line at once: a long script's commands are not moved
    // again and again as they grow.
    std::size_t lines = 1;
    for (std::size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1))
        ++lines;
    commands.reserve(commands.size() + lines);
    for (int line = 1; next < text.size(); ++line) {
        const std::size_t end = std::min(text.find('\n', next), text.size());
        std::string_view raw = text.substr(next, end - next);
        next = end + 1;
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        std::size_t start = raw.find_first_not_of(" \t");
        if (start == std::string_view::npos || raw[start] == '#') continue;
        const std::string_view body = raw.substr(start);
        const std::size_t space = body.find(' ');
        const std::string_view name = body.substr(0, space);
        const std::string_view rest = space == std::string_view::npos ? "" : body.substr(space + 1);
        const auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(line) + ": " + why;
            return false;
        };
        const bool wasFirst = firstCommand;
        firstCommand = false;
        // The commonest first, before its words are counted: a script that
        // keeps a state up pokes on nearly every line.
        if (name == "poke") {
            ScriptCommand& c = commands.emplace_back();
            c.line = line;
            c.op = ScriptOp::kPoke;
            if (!TwoWords(rest)) return fail("poke needs NAME [INDEX ...] VALUE");
            c.argument.assign(rest);
            continue;
        }
        const Words words(rest);
        if (name == "version") {
            int version = 0;
            if (!wasFirst) return fail("version must come before every other command");
            if (words.Size() != 1 || !ParseInt(words[0], version)) return fail("version needs a NUMBER");
            if (version != kScriptVersion)
                return fail("unknown script version " + std::string(words[0]) +
                            " (this program reads version " + std::to_string(kScriptVersion) + ")");
            continue;
        }
        // Made in its place; a line refused leaves it half made, and the
        // commands then count for nothing.
        ScriptCommand& c = commands.emplace_back();
        c.line = line;
        if (name == "wait") {
            c.op = ScriptOp::kWait;
            if (words.Size() != 1 || !ParseSeconds(words[0], c.seconds) || c.seconds > kLongestWait_s)
                return fail("wait needs SECONDS from 0 to 1000000");
        } else if (name == "clock") {
            c.op = ScriptOp::kClock;
            if (words.Size() != 1 || (c.seconds = ParseClockTime(words[0])) < 0)
                return fail("clock needs HH:MM:SS");
        } else if (name == "key") {
            c.op = ScriptOp::kKey;
            std::string cp437;
            std::optional<std::string> key;
            if (words.Size() == 1) key = KeyFromName(words[0]);
            if (!key && words.Size() == 1 && Utf8ToCp437(words[0], cp437) && cp437.size() == 1) key = cp437;
            if (!key) return fail("unknown key: " + std::string(rest));
            c.argument = std::move(*key);
        } else if (name == "type") {
            c.op = ScriptOp::kType;
            std::string cp437;
            if (rest.empty() || !Utf8ToCp437(rest, cp437))
                return fail("type needs text of code page 437 characters");
            c.argument = std::move(cp437);
        } else if (name == "mouse" || name == "click") {
            c.op = name == "mouse" ? ScriptOp::kMouse : ScriptOp::kClick;
            if (words.Size() != 2 || !ParseInt(words[0], c.column) || !ParseInt(words[1], c.row) ||
                c.column < 1 || c.column > 80 || c.row < 1 || c.row > 25) {
                return fail(std::string(name) + " needs COLUMN 1..80 and ROW 1..25");
            }
        } else if (name == "press" || name == "release") {
            c.op = name == "press" ? ScriptOp::kPress : ScriptOp::kRelease;
            const int button = words.Size() == 1 ? Button(words[0]) : -1;
            if (button < 0) return fail(std::string(name) + " needs left or right");
            c.button = static_cast<unsigned char>(button);
        } else if (name == "shot" || name == "text" || name == "state") {
            c.op = name == "shot" ? ScriptOp::kShot : name == "text" ? ScriptOp::kText : ScriptOp::kState;
            if (words.Size() != 1) return fail(std::string(name) + " needs one FILE");
            c.argument = std::string(words[0]);
        } else if (name == "button") {
            c.op = ScriptOp::kButton;
            const auto& names = kGamepadButtons;
            if (words.Size() != 1 ||
                std::find(std::begin(names), std::end(names), words[0]) == std::end(names))
                return fail("button needs a gamepad button name (a, b, x, y, back, start, ...)");
            c.argument = std::string(words[0]);
        } else if (name == "quit") {
            c.op = ScriptOp::kQuit;
            if (!words.Empty()) return fail("quit takes nothing");
        } else {
            return fail("unknown command: " + std::string(name));
        }
    }
    return true;
}

}  // namespace platform
