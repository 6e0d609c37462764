// The settings file's text: reading it line by line, writing it, and
// merging a run's changes into the text on disk. Everything follows the
// list in settings.h; no file is touched here.
#include <algorithm>
#include <charconv>
#include <iterator>

#include "platform/host/settings.h"
#include "platform/pc/keyboard.h"

namespace platform {

namespace {

constexpr std::string_view kBlanks = " \t";
// Longer lines are cut in messages (the file itself keeps them whole).
constexpr std::size_t kShownLine = 60;

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

std::optional<int> ToInt(std::string_view text, int low, int high) {
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc{} || end != text.data() + text.size() || v < low || v > high) return std::nullopt;
    return v;
}

std::optional<bool> ToBool(std::string_view text) {
    for (const char* yes : {"true", "yes", "on", "1"})
        if (text == yes) return true;
    for (const char* no : {"false", "no", "off", "0"})
        if (text == no) return false;
    return std::nullopt;
}

bool IsButton(std::string_view name) {
    return std::any_of(std::begin(kGamepadButtons), std::end(kGamepadButtons),
                       [&](const char* b) { return name == b; });
}

// A PC key name, or nothing for "none" (an unbound button or key).
bool IsPcKey(std::string_view name) {
    return name.empty() || name == "none" || KeyFromName(name).has_value();
}

const SettingRow* FindRow(std::string_view section, std::string_view key) {
    for (const SettingRow& row : kSettingList)
        if (section == row.section && key == row.key) return &row;
    return nullptr;
}

const BindingSection* FindBindings(std::string_view section) {
    for (const BindingSection& b : kBindingSections)
        if (section == b.section) return &b;
    return nullptr;
}

bool IsSection(std::string_view section) {
    return FindBindings(section) != nullptr ||
           std::any_of(std::begin(kSettingList), std::end(kSettingList),
                       [&](const SettingRow& row) { return section == row.section; });
}

// A name or value that would not read back as it is goes in double quotes,
// with \" and \\ inside.
bool NeedsQuotes(std::string_view s) {
    return s.empty() || kBlanks.find(s.front()) != std::string_view::npos ||
           kBlanks.find(s.back()) != std::string_view::npos || s.front() == '[' ||
           s.find_first_of("=;#\"") != std::string_view::npos;
}

// A line end or a zero byte cannot be in a line, quoted or not.
bool IsOneLine(std::string_view s) {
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

// A quoted token at the start of `s` (which begins with '"'): its text, and
// `s` is left after it; nothing when the quote has no end.
std::optional<std::string> TakeQuoted(std::string_view& s) {
    std::string out;
    for (std::size_t i = 1; i < s.size(); ++i) {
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

// What one line says.
struct LineMeaning {
    enum Kind { kNothing, kSection, kEntry, kBad } kind = kNothing;
    std::string name;  // the section's or the entry's
    std::string value;
    std::string problem;
};

LineMeaning Bad(std::string problem) { return {LineMeaning::kBad, {}, {}, std::move(problem)}; }

LineMeaning SectionLine(std::string_view s) {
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
    if (IsCommentOrEmpty(s)) return std::string();
    for (std::size_t i = 1; i < s.size(); ++i)
        if ((s[i] == ';' || s[i] == '#') && kBlanks.find(s[i - 1]) != std::string_view::npos)
            return std::string(Trim(s.substr(0, i)));
    return std::string(s);
}

LineMeaning Understand(std::string_view line) {
    std::string_view s = Trim(line);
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
    auto value = ValueOf(s.substr(1));
    if (!value) return Bad("a quote without its end");
    return {LineMeaning::kEntry, std::move(name), std::move(*value), {}};
}

// One `name = value` of `section` into `s`; what is wrong with it, or "".
std::string Take(Settings& s, std::string_view section, const std::string& name, const std::string& value) {
    if (const SettingRow* row = FindRow(section, name))
        return SetFromText(*row, s, value) ? "" : "it wants " + WantedValue(*row);
    const BindingSection* bindings = FindBindings(section);
    if (bindings == nullptr || name.empty()) return "no such setting in [" + std::string(section) + "]";
    if (bindings->buttons_only && !IsButton(name)) return "no such gamepad button";
    if (!IsPcKey(value)) return "no such PC key";
    (s.*bindings->map)[name] = value == "none" ? std::string() : value;
    return "";
}

// A file's lines with their ends ("\n", "\r\n", "\r", or "" at the end).
struct TextLine {
    std::string_view text;
    std::string_view end;
};

std::vector<TextLine> SplitLines(std::string_view text) {
    std::vector<TextLine> lines;
    while (!text.empty()) {
        const auto at = std::min(text.find_first_of("\r\n"), text.size());
        std::size_t endSize = at < text.size() ? 1 : 0;
        if (at + 1 < text.size() && text[at] == '\r' && text[at + 1] == '\n') endSize = 2;
        lines.push_back({text.substr(0, at), text.substr(at, endSize)});
        text.remove_prefix(at + endSize);
    }
    return lines;
}

std::string Shown(std::string_view line) {
    line = Trim(line);
    if (line.size() <= kShownLine) return std::string(line);
    return std::string(line.substr(0, kShownLine)) + "...";
}

// One line of the file for a setting.
struct Entry {
    std::string section;
    std::string name;
    std::optional<std::string> value;  // nothing: not written (the default)

    bool SamePlace(const Entry& other) const { return section == other.section && name == other.name; }
};

// What the file holds for `s`: the values that differ from the defaults, in
// the list's order. A value the reader would refuse is never written.
std::vector<Entry> Written(const Settings& s) {
    const Settings d = DefaultSettings();
    std::vector<Entry> out;
    for (const SettingRow& row : kSettingList) {
        const std::string text = ValueText(row, s);
        Settings check = d;
        if (text != ValueText(row, d) && SetFromText(row, check, text))
            out.push_back({row.section, row.key, text});
    }
    for (const BindingSection& b : kBindingSections) {
        const auto& now = s.*b.map;
        const auto& defaults = d.*b.map;
        for (const auto& [name, pc] : now) {
            const auto it = defaults.find(name);
            Settings check = d;
            const std::string text = pc.empty() ? "none" : pc;
            if ((it == defaults.end() || it->second != pc) && IsOneLine(name) && IsOneLine(text) &&
                Take(check, b.section, name, text).empty())
                out.push_back({b.section, name, text});
        }
        // A default binding the player removed stays removed.
        for (const auto& [name, pc] : defaults)
            if (!now.contains(name)) out.push_back({b.section, name, "none"});
    }
    return out;
}

// The entries whose text differs between `before` and `after`.
std::vector<Entry> Changes(const Settings& before, const Settings& after) {
    const auto was = Written(before);
    const auto now = Written(after);
    const auto find = [](const std::vector<Entry>& in, const Entry& e) {
        return std::find_if(in.begin(), in.end(), [&](const Entry& x) { return x.SamePlace(e); });
    };
    std::vector<Entry> changes;
    for (const Entry& e : now) {
        const auto old = find(was, e);
        if (old == was.end() || old->value != e.value) changes.push_back(e);
    }
    for (const Entry& e : was)
        if (find(now, e) == now.end()) changes.push_back({e.section, e.name, std::nullopt});
    return changes;
}

// A file's lines as the merge sees them: the text kept as it is, with the
// section each line is in and the name it sets, if any.
struct KeptLine {
    std::string text;
    std::string end;
    std::optional<std::string> section;  // the header's own for a header
    std::optional<std::string> name;     // an entry's
    bool header = false;
};

std::vector<KeptLine> KeptLines(std::string_view text) {
    std::vector<KeptLine> lines;
    std::optional<std::string> section;
    for (const TextLine& line : SplitLines(text)) {
        const LineMeaning m = Understand(line.text);
        KeptLine kept{std::string(line.text), std::string(line.end), section, std::nullopt, false};
        if (m.kind == LineMeaning::kSection) {
            section = m.name;
            kept.section = m.name;
            kept.header = true;
        } else if (m.kind == LineMeaning::kEntry) {
            kept.name = m.name;
        } else if (m.kind == LineMeaning::kBad && Trim(line.text).starts_with('[')) {
            section.reset();  // a broken header: what follows is in no section
            kept.section.reset();
        }
        lines.push_back(std::move(kept));
    }
    return lines;
}

// Where a new line of `section` goes: after its last entry (or its header);
// nothing when the file has no such section.
std::optional<std::size_t> PlaceInSection(const std::vector<KeptLine>& lines, const std::string& section) {
    std::optional<std::size_t> place;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].section == section && (lines[i].header || lines[i].name)) place = i + 1;
    return place;
}

void Apply(std::vector<KeptLine>& lines, const Entry& change, const std::string& end) {
    std::optional<std::size_t> at;
    for (std::size_t i = lines.size(); i-- > 0;) {
        if (lines[i].header || lines[i].section != change.section || lines[i].name != change.name) continue;
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
        at = at ? *at - 1 : i;
    }
    if (!change.value) return;
    KeptLine line{Quoted(change.name) + " = " + Quoted(*change.value), end, change.section, change.name,
                  false};
    if (!at) at = PlaceInSection(lines, change.section);
    if (!at) {
        if (!lines.empty() && lines.back().end.empty()) lines.back().end = end;
        if (!lines.empty() && !Trim(lines.back().text).empty())
            lines.push_back({"", end, std::nullopt, {}, false});
        lines.push_back({"[" + change.section + "]", end, change.section, std::nullopt, true});
        at = lines.size();
    }
    if (*at > 0 && lines[*at - 1].end.empty()) lines[*at - 1].end = end;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*at), std::move(line));
}

std::string MergeEntries(std::string_view onDisk, const std::vector<Entry>& changes) {
    std::vector<KeptLine> lines = KeptLines(onDisk);
    // New lines end as the file's first line does.
    std::string end = "\n";
    for (const KeptLine& l : lines)
        if (!l.end.empty()) {
            end = l.end;
            break;
        }
    for (const Entry& change : changes) Apply(lines, change, end);
    std::string out;
    for (const KeptLine& l : lines) out += l.text + l.end;
    return out;
}

}  // namespace

std::string ValueText(const SettingRow& row, const Settings& s) {
    return std::visit(Overloaded{
                          [&](bool Settings::*f) -> std::string { return s.*f ? "true" : "false"; },
                          [&](int Settings::*f) { return std::to_string(s.*f); },
                          [&](std::optional<int> Settings::*f) {
                              return s.*f ? std::to_string(*(s.*f)) : std::string("centred");
                          },
                          [&](std::string Settings::*f) { return s.*f; },
                      },
                      row.field);
}

bool SetFromText(const SettingRow& row, Settings& s, std::string_view text) {
    return std::visit(Overloaded{
                          [&](bool Settings::*f) {
                              const auto v = ToBool(text);
                              if (v) s.*f = *v;
                              return v.has_value();
                          },
                          [&](int Settings::*f) {
                              const auto v = ToInt(text, row.low, row.high);
                              if (v) s.*f = *v;
                              return v.has_value();
                          },
                          [&](std::optional<int> Settings::*f) {
                              const auto v = ToInt(text, row.low, row.high);
                              if (v || text == "centred") s.*f = v;
                              return v || text == "centred";
                          },
                          [&](std::string Settings::*f) {
                              const bool known = std::any_of(row.names.begin(), row.names.end(),
                                                             [&](const char* n) { return text == n; });
                              if (known) s.*f = std::string(text);
                              return known;
                          },
                      },
                      row.field);
}

std::string ValuesShown(const SettingRow& row) {
    if (row.names.empty()) return std::to_string(row.low) + ".." + std::to_string(row.high);
    const std::string byDefault = ValueText(row, Settings{});
    std::string out;
    for (std::size_t i = 0; i < row.names.size(); ++i) {
        if (i > 0) out += i + 1 == row.names.size() ? " or " : ", ";
        out += row.names[i];
        if (row.names[i] == byDefault) out += " (the default)";
    }
    return out;
}

std::string WantedValue(const SettingRow& row) {
    if (std::holds_alternative<bool Settings::*>(row.field)) return "true or false";
    if (!row.names.empty()) {
        std::string out;
        for (std::size_t i = 0; i < row.names.size(); ++i)
            out += (i == 0 ? "" : i + 1 == row.names.size() ? " or " : ", ") + std::string(row.names[i]);
        return out;
    }
    const std::string number = "a whole number " + ValuesShown(row);
    return std::holds_alternative<std::optional<int> Settings::*>(row.field) ? number + " or centred"
                                                                             : number;
}

Settings ParseSettings(std::string_view text, std::vector<std::string>* problems) {
    Settings s = DefaultSettings();
    std::optional<std::string> section;
    int number = 0;
    const auto problem = [&](std::string_view line, const std::string& what) {
        if (problems)
            problems->push_back("line " + std::to_string(number) + " (" + Shown(line) + "): " + what);
    };
    for (const TextLine& line : SplitLines(text)) {
        ++number;
        const LineMeaning m = Understand(line.text);
        if (m.kind == LineMeaning::kBad) {
            if (Trim(line.text).starts_with('[')) section.reset();
            problem(line.text, m.problem);
        } else if (m.kind == LineMeaning::kSection) {
            section = m.name;
            if (!IsSection(m.name)) problem(line.text, "no such section (its lines are skipped)");
        } else if (m.kind == LineMeaning::kEntry) {
            if (!section) problem(line.text, "in no section");
            else if (IsSection(*section))
                if (const std::string wrong = Take(s, *section, m.name, m.value); !wrong.empty())
                    problem(line.text, wrong);
        }
    }
    return s;
}

std::string SettingsText(const Settings& settings) {
    return MergeEntries("; Torveld III: the port's own settings (the game's are in TORVELD3.CFG).\n",
                        Written(settings));
}

std::string MergeChanges(std::string_view onDisk, const Settings& before, const Settings& after) {
    return MergeEntries(onDisk, Changes(before, after));
}

}  // namespace platform
