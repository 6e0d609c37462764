#include "bench_measure.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "torveld3/start_up.h"

namespace bench {

namespace {

// The time on a CPU of every thread of a process (/proc/PID/task/*/schedstat,
// nanoseconds): finer than the 10 ms steps of /proc/PID/stat, which matters
// for a process that uses a thousandth of a core. A thread that ended takes
// its share with it; the window's threads live for the whole run.
double CpuSecondsOf(const std::string& pid) {
    double ns = 0;
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + pid + "/task", ec)) {
        std::ifstream in(task.path() / "schedstat");
        double onCpu = 0;
        if (in >> onCpu) ns += onCpu;
    }
    return ns / 1e9;
}

// The process id of the Xvfb that serves $DISPLAY, or empty.
std::string XServerPid() {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr) return {};
    const std::string wanted(display);
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string pid = entry.path().filename().string();
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream in(entry.path() / "cmdline", std::ios::binary);
        std::string cmdline((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::string> args;
        for (std::size_t at = 0; at < cmdline.size();) {
            const std::size_t end = cmdline.find('\0', at);
            args.push_back(cmdline.substr(at, end - at));
            at = end == std::string::npos ? cmdline.size() : end + 1;
        }
        if (args.empty() || args[0].find("Xvfb") == std::string::npos) continue;
        for (const auto& a : args) {
            if (a == wanted) return pid;
        }
    }
    return {};
}

}  // namespace

double ProcessCpuSeconds() { return CpuSecondsOf(std::to_string(getpid())); }

double XServerCpuSeconds() {
    static const std::string pid = XServerPid();
    return pid.empty() ? 0.0 : CpuSecondsOf(pid);
}

double PeakRssMegabytes() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        // The kernel gives this figure in kB; stod skips the leading blanks and stops before the
        // unit.
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::filesystem::path EnterGameCopy(const std::string& name) {
    // The process id keeps runs side by side (and the tests' files) apart.
    const auto dir = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(getpid()));
    // A process id can come round again, and copying onto leftover files would fail.
    std::filesystem::remove_all(dir);
    std::filesystem::copy(TORVELD_GAME_DIR, dir, std::filesystem::copy_options::recursive);
    std::filesystem::current_path(dir);
    torveld3::SetProgramFile((dir / "torveld3").string());
    return dir;
}

}  // namespace bench
