#include "platform/headless/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <sstream>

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
    std::size_t used = 0;
    try {
        v = std::stod(std::string(s), &used);
    } catch (const std::exception&) {
        return false;
    }
    return used == s.size() && std::isfinite(v) && v >= 0;
}

std::vector<std::string> Words(std::string_view s) {
    std::vector<std::string> w;
    for (std::string_view x = NextWord(s); !x.empty(); x = NextWord(s)) w.emplace_back(x);
    return w;
}

int Button(const std::string& s) { return s == "left" ? 0 : s == "right" ? 1 : -1; }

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
    std::istringstream in{std::string(text)};
    std::string raw;
    bool firstCommand = true;
    for (int line = 1; std::getline(in, raw); ++line) {
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::size_t start = raw.find_first_not_of(" \t");
        if (start == std::string::npos || raw[start] == '#') continue;
        const std::string body = raw.substr(start);
        const std::size_t space = body.find(' ');
        const std::string name = body.substr(0, space);
        const std::string rest = space == std::string::npos ? "" : body.substr(space + 1);
        const auto words = Words(rest);
        ScriptCommand c;
        c.line = line;
        const auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(line) + ": " + why;
            return false;
        };
        const bool wasFirst = firstCommand;
        firstCommand = false;
        if (name == "version") {
            int version = 0;
            if (!wasFirst) return fail("version must come before every other command");
            if (words.size() != 1 || !ParseInt(words[0], version)) return fail("version needs a NUMBER");
            if (version != kScriptVersion)
                return fail("unknown script version " + words[0] + " (this program reads version " +
                            std::to_string(kScriptVersion) + ")");
            continue;
        }
        if (name == "clock") {
            c.op = ScriptOp::kClock;
            if (words.size() != 1 || (c.seconds = ParseClockTime(words[0])) < 0)
                return fail("clock needs HH:MM:SS");
        } else if (name == "key") {
            c.op = ScriptOp::kKey;
            std::string cp437;
            std::optional<std::string> key;
            if (words.size() == 1) key = KeyFromName(words[0]);
            if (!key && words.size() == 1 && Utf8ToCp437(words[0], cp437) && cp437.size() == 1) key = cp437;
            if (!key) return fail("unknown key: " + rest);
            c.keys.push_back(*key);
        } else if (name == "type") {
            c.op = ScriptOp::kType;
            std::string cp437;
            if (rest.empty() || !Utf8ToCp437(rest, cp437))
                return fail("type needs text of code page 437 characters");
            for (char ch : cp437) c.keys.emplace_back(1, ch);
        } else if (name == "wait") {
            c.op = ScriptOp::kWait;
            if (words.size() != 1 || !ParseSeconds(words[0], c.seconds) || c.seconds > kLongestWait_s)
                return fail("wait needs SECONDS from 0 to 1000000");
        } else if (name == "mouse" || name == "click") {
            c.op = name == "mouse" ? ScriptOp::kMouse : ScriptOp::kClick;
            if (words.size() != 2 || !ParseInt(words[0], c.column) || !ParseInt(words[1], c.row) ||
                c.column < 1 || c.column > 80 || c.row < 1 || c.row > 25) {
                return fail(name + " needs COLUMN 1..80 and ROW 1..25");
            }
        } else if (name == "press" || name == "release") {
            c.op = name == "press" ? ScriptOp::kPress : ScriptOp::kRelease;
            if (words.size() != 1 || (c.button = Button(words[0])) < 0)
                return fail(name + " needs left or right");
        } else if (name == "shot" || name == "text" || name == "state") {
            c.op = name == "shot" ? ScriptOp::kShot : name == "text" ? ScriptOp::kText : ScriptOp::kState;
            if (words.size() != 1) return fail(name + " needs one FILE");
            c.argument = words[0];
        } else if (name == "poke") {
            c.op = ScriptOp::kPoke;
            if (words.size() < 2) return fail("poke needs NAME [INDEX ...] VALUE");
            c.argument = rest;
        } else if (name == "button") {
            c.op = ScriptOp::kButton;
            const auto& names = kGamepadButtons;
            if (words.size() != 1 ||
                std::find(std::begin(names), std::end(names), words[0]) == std::end(names))
                return fail("button needs a gamepad button name (a, b, x, y, back, start, ...)");
            c.argument = words[0];
        } else if (name == "quit") {
            c.op = ScriptOp::kQuit;
            if (!words.empty()) return fail("quit takes nothing");
        } else {
            return fail("unknown command: " + name);
        }
        commands.push_back(std::move(c));
    }
    return true;
}

}  // namespace platform
