/*
 * Maps a DOS name to a host path one part at a time. Split checks the name and cuts it up,
 * ResolveDirectoryFrom walks the directories before the last part, and FindInDirectory matches a
 * single part against what is on the disk. The public functions add the last step and differ in
 * what a missing entry means: a failure, an empty result or a path to create. The code after a
 * SysFail relies on it not returning.
 */
#include "platform/pc/dos_names.h"

#include <cctype>
#include <string>
#include <vector>

#include "platform/pc/runtime.h"
#include "platform/sys.h"

namespace platform {
namespace {

// Compares byte by byte. The casts matter because toupper is undefined for negative char values.
bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

bool BadNameChar(unsigned char c) {
    return c < 32 || c == '"' || c == '<' || c == '>' || c == '|' || c == '+' || c == '=' || c == ';' ||
           c == ',' || c == '[' || c == ']';
}

// "\GAMES\A.DAT" becomes absolute with the parts GAMES and A.DAT; "\" alone is absolute with no
// parts.
struct SplitName {
    bool absolute = false;
    std::vector<std::string> parts;
};

// Breaks a DOS name into its directory parts; fails on what DOS refuses.
SplitName Split(std::string_view name, bool allowWildcards) {
    SplitName out;
    std::string s(name);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    // Only the prefix is dropped, so "C:A.DAT" stays relative while "C:\A.DAT" is absolute. "C:"
    // alone leaves nothing and is refused below.
    if (s.size() >= 2 && s[1] == ':') {
        const char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
        if (drive < 'A' || drive > 'Z') SysFail("Bad file name");
        // Only the current drive exists here.
        if (drive != 'C') SysFail("Path not found");
        s.erase(0, 2);
    }
    if (s.empty()) SysFail("Bad file name");
    std::string part;
    // Runs one step past the end, where a made-up separator pushes the last part. Empty parts are
    // skipped, so "A\\B" equals "A\B" and a trailing separator changes nothing.
    for (std::size_t i = 0; i <= s.size(); ++i) {
        const char c = i < s.size() ? s[i] : '\\';
        if (c == '\\' || c == '/') {
            if (i == 0) out.absolute = true;
            else if (!part.empty()) out.parts.push_back(part);
            part.clear();
            continue;
        }
        if (BadNameChar(static_cast<unsigned char>(c))) SysFail("Bad file name");
        if (!allowWildcards && (c == '*' || c == '?')) SysFail("Bad file name");
        part += c;
    }
    return out;
}

// The exact spelling wins; otherwise the first entry that differs only in case is taken, in the
// order the host lists them. A directory that cannot be read counts as having no match, since the
// error code keeps the iterator from throwing.
std::optional<std::filesystem::path> FindInDirectory(const std::filesystem::path& dir,
                                                     std::string_view part) {
    if (part == ".") return dir;
    if (part == "..") return dir.parent_path();
    std::error_code ec;
    const auto exact = dir / std::string(part);
    if (std::filesystem::exists(exact, ec)) return exact;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (SameLetters(entry.path().filename().string(), part)) return entry.path();
    }
    return std::nullopt;
}

std::filesystem::path StartDirectory(const SplitName& n, const std::filesystem::path& start) {
    return n.absolute ? std::filesystem::path("/") : start;
}

}  // namespace

std::optional<std::filesystem::path> ResolveDirectoryOf(std::string_view name, std::string& lastPart) {
    return ResolveDirectoryFrom(Rt().current_dir, name, lastPart);
}

// The last part is handed back without being looked up, so it may be missing or a wildcard
// pattern. It comes back empty when the name is just the root, and callers then take the directory
// itself as the result.
std::optional<std::filesystem::path> ResolveDirectoryFrom(const std::filesystem::path& start,
                                                          std::string_view name, std::string& lastPart) {
    const SplitName n = Split(name, true);
    if (n.parts.empty()) {
        lastPart.clear();
        return StartDirectory(n, start);
    }
    std::filesystem::path dir = StartDirectory(n, start);
    // Stops before the last part; each earlier one must be an existing directory.
    for (std::size_t i = 0; i + 1 < n.parts.size(); ++i) {
        const auto next = FindInDirectory(dir, n.parts[i]);
        std::error_code ec;
        if (!next || !std::filesystem::is_directory(*next, ec)) return std::nullopt;
        dir = *next;
    }
    lastPart = n.parts.back();
    return dir;
}

std::optional<std::filesystem::path> FindEntry(std::string_view name) {
    return FindEntryFrom(Rt().current_dir, name);
}

// Split runs here only for its check: ResolveDirectoryFrom lets wildcards through, so "*.DAT" has
// to be refused first.
std::optional<std::filesystem::path> FindEntryFrom(const std::filesystem::path& start,
                                                   std::string_view name) {
    (void)Split(name, false);
    std::string last;
    const auto dir = ResolveDirectoryFrom(start, name, last);
    if (!dir) return std::nullopt;
    if (last.empty()) return dir;
    return FindInDirectory(*dir, last);
}

std::filesystem::path ResolveExisting(std::string_view name) {
    (void)Split(name, false);
    std::string last;
    const auto dir = ResolveDirectoryOf(name, last);
    // A missing directory and a missing last part give different DOS messages.
    if (!dir) SysFail("Path not found");
    if (last.empty()) return *dir;
    const auto found = FindInDirectory(*dir, last);
    if (!found) SysFail("File not found");
    return *found;
}

std::filesystem::path ResolveForCreate(std::string_view name) {
    (void)Split(name, false);
    std::string last;
    const auto dir = ResolveDirectoryOf(name, last);
    if (!dir) SysFail("Path not found");
    // Creating needs a real file name, so "\" and ".." are refused.
    if (last.empty() || last == "." || last == "..") SysFail("Bad file name");
    // With "save.dat" on disk, "SAVE.DAT" yields the existing file rather than a second one beside
    // it.
    const auto found = FindInDirectory(*dir, last);
    return found ? *found : *dir / last;
}

// For "*" each possible length is tried, from nothing to the whole rest of the name: in "*.DAT"
// against "a.dat" it takes "a", and the remaining characters match one to one. "?" needs exactly
// one character, and a dot is matched like any other.
bool MatchesDosPattern(std::string_view pattern, std::string_view name) {
    if (pattern.empty()) return name.empty();
    if (pattern[0] == '*') {
        for (std::size_t i = 0; i <= name.size(); ++i) {
            if (MatchesDosPattern(pattern.substr(1), name.substr(i))) return true;
        }
        return false;
    }
    if (name.empty()) return false;
    if (pattern[0] != '?' && std::toupper(static_cast<unsigned char>(pattern[0])) !=
                                 std::toupper(static_cast<unsigned char>(name[0]))) {
        return false;
    }
    return MatchesDosPattern(pattern.substr(1), name.substr(1));
}

}  // namespace platform
