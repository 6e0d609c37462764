#include "platform/headless/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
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

bool ParseInt(std::string_view s, int& v) {
    return !s.empty() && std::from_chars(s.data(), s.data() + s.size(), v).ptr == s.data() + s.size();
}

bool ParseSeconds(std::string_view s, double& v) {
    if (s.empty()) return false;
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

}  // namespace

double ParseClockTime(std::string_view t) {
    int h = 0, m = 0;
    double s = 0;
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
        const Words words(rest);
        const auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(line) + ": " + why;
            return false;
        };
        const bool wasFirst = firstCommand;
        firstCommand = false;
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
        // The commonest first.
        if (name == "poke") {
            c.op = ScriptOp::kPoke;
            if (words.Size() < 2) return fail("poke needs NAME [INDEX ...] VALUE");
            c.argument = std::string(rest);
        } else if (name == "wait") {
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
            c.keys.push_back(*key);
        } else if (name == "type") {
            c.op = ScriptOp::kType;
            std::string cp437;
            if (rest.empty() || !Utf8ToCp437(rest, cp437))
                return fail("type needs text of code page 437 characters");
            for (char ch : cp437) c.keys.emplace_back(1, ch);
        } else if (name == "mouse" || name == "click") {
            c.op = name == "mouse" ? ScriptOp::kMouse : ScriptOp::kClick;
            if (words.Size() != 2 || !ParseInt(words[0], c.column) || !ParseInt(words[1], c.row) ||
                c.column < 1 || c.column > 80 || c.row < 1 || c.row > 25) {
                return fail(std::string(name) + " needs COLUMN 1..80 and ROW 1..25");
            }
        } else if (name == "press" || name == "release") {
            c.op = name == "press" ? ScriptOp::kPress : ScriptOp::kRelease;
            if (words.Size() != 1 || (c.button = Button(words[0])) < 0)
                return fail(std::string(name) + " needs left or right");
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
