// The settings file's text: the settings read from its lines, the lines
// written for settings, and a run's changes merged into the text on disk.
// Everything follows the list in settings.h; no file is touched here.
#include <algorithm>
#include <iterator>

#include "platform/host/ini_lines.h"
#include "platform/host/settings.h"
#include "platform/pc/keyboard.h"

namespace platform {

namespace {

using ini::IsOneLine;
using ini::LineMeaning;
using ini::Quoted;
using ini::SplitLines;
using ini::TextLine;
using ini::Trim;
using ini::Understand;

// Longer lines are cut in messages (the file itself keeps them whole).
constexpr std::size_t kShownLine = 60;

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
    // Where a value is tried before it is written: each try sets one
    // setting, which no later try reads, so one copy serves them all.
    Settings check = d;
    std::vector<Entry> out;
    for (const SettingRow& row : kSettingList) {
        const std::string text = ValueText(row, s);
        if (text != ValueText(row, d) && SetFromText(row, check, text))
            out.push_back({row.section, row.key, text});
    }
    for (const BindingSection& b : kBindingSections) {
        const auto& now = s.*b.map;
        const auto& defaults = d.*b.map;
        for (const auto& [name, pc] : now) {
            const auto it = defaults.find(name);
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
