// The command tail, the current directory, the directory search and the
// command interpreter, which is never started: the only commands the
// program hands it (changing directory or drive) are carried out here and
// anything else is refused.
#include <cctype>
#include <string>

#include "platform/pc/call_site.h"
#include "platform/pc/dos_names.h"
#include "platform/pc/drive.h"
#include "platform/pc/runtime.h"
#include "platform/sys.h"

namespace platform {
namespace {

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

std::string Trim(std::string_view s) {
    std::size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
    return std::string(s.substr(a, b - a));
}

// The drive letter a name starts with ("A:..."), or 0.
char DriveOf(std::string_view s) {
    if (s.size() >= 2 && s[1] == ':' && std::isalpha(static_cast<unsigned char>(s[0]))) {
        return static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    }
    return 0;
}

// The current directory as DOS shows it.
std::string DosCurrentDirectory() {
    std::string s = Rt().current_dir.string();
    for (char& c : s) {
        if (c == '/') c = '\\';
    }
    return "C:" + Upper(s);
}

// Whether the folder a search starts at holds an entry for it.
bool FoundIn(const std::filesystem::path& start, const std::string& name, int attributes) {
    std::string pattern;
    const auto dir = ResolveDirectoryFrom(start, name, pattern);
    if (!dir || pattern.empty()) return false;
    // Plain, read-only and archived files are always found; directories and
    // hidden entries (dot files here) only when the mask asks for them.
    const bool wantDirectories = (attributes & 0x10) != 0;
    const bool wantHidden = (attributes & 0x02) != 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(*dir, ec)) {
        const std::string file = entry.path().filename().string();
        if (!MatchesDosPattern(pattern, file)) continue;
        if (file.starts_with(".") && !wantHidden) continue;
        std::error_code e2;
        if (entry.is_directory(e2) && !wantDirectories) continue;
        if (!entry.is_directory(e2) && !entry.is_regular_file(e2)) continue;
        return true;
    }
    return false;
}

}  // namespace
}  // namespace platform

std::string SysCommandLine() {
    using namespace platform;
    NoteWork();
    const std::string& tail = Rt().command_tail;
    std::size_t start = 0;
    while (start < tail.size() && tail[start] == ' ') ++start;
    std::string line = Upper(std::string_view(tail).substr(start));
    if (const auto end = line.find_first_of("\r\n"); end != std::string::npos) line.erase(end);
    return line;
}

void SysChangeDir(std::string_view path, std::source_location caller) {
    const platform::CallSite site(caller, path);
    using namespace platform;
    NoteWork();
    const std::string p = Trim(path);
    if (DriveOf(p) != 0 && DriveOf(p) != 'C') SysFail("Path not found");
    const auto dir = FindEntry(p);
    std::error_code ec;
    if (!dir || !std::filesystem::is_directory(*dir, ec)) SysFail("Path not found");
    Rt().current_dir = std::filesystem::weakly_canonical(*dir, ec);
    if (ec) Rt().current_dir = *dir;
}

void SysShell(std::string_view command) {
    using namespace platform;
    NoteWork();
    const std::string cmd = Trim(command);
    const std::string upper = Upper(cmd);
    // A drive alone selects it; only the current drive C: exists.
    if (cmd.size() == 2 && DriveOf(cmd) != 0) {
        if (DriveOf(cmd) != 'C') SysPrint("Invalid drive", true);
        return;
    }
    if (upper == "CD" || upper.starts_with("CD ") || upper.starts_with("CD\\") || upper.starts_with("CD.")) {
        const std::string arg = Trim(std::string_view(cmd).substr(2));
        if (arg.empty()) {
            SysPrint(DosCurrentDirectory(), true);
            return;
        }
        const char drive = DriveOf(arg);
        // "CD A:\" sets the directory of another drive; none exists here.
        if (drive != 0 && drive != 'C') return;
        const auto dir = FindEntry(arg);
        std::error_code ec;
        if (!dir || !std::filesystem::is_directory(*dir, ec)) {
            SysPrint("Invalid directory", true);
            return;
        }
        SysChangeDir(arg);
        return;
    }
    SysPrint("This command cannot be run from here: " + cmd, true);
}

bool SysFindFirst(std::string_view name, int attributes, std::source_location caller) {
    const platform::CallSite site(caller, name);
    using namespace platform;
    NoteWork();
    const std::string n = Trim(name);
    if (n.empty()) return false;
    if (DriveOf(n) != 0 && DriveOf(n) != 'C') return false;
    // Both layers of the drive hold its files (platform/pc/drive.h).
    for (const auto& start : LayerStarts()) {
        if (FoundIn(start, n, attributes)) return true;
    }
    return false;
}
