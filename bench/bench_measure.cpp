/*
 * Reads the benchmark's own CPU time and peak memory from /proc, takes wall time from a steady
 * clock, and sets up a private run directory.
 */
#include "bench_measure.h"

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "torveld3/start_up.h"

namespace bench {

double ProcessCpuSeconds() {
    std::ifstream in("/proc/self/stat");
    // A command name may itself hold spaces or parentheses, so the search is for the last one;
    // skipping two characters lands on field 3, where the count below starts.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Fields after the command name in parentheses; utime and stime are 14 and 15.
    std::istringstream rest(text.substr(text.rfind(')') + 2));
    std::string field;
    double utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::stod(field);
        if (i == 15) stime = std::stod(field);
    }
    return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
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
