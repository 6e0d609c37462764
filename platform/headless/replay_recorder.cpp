/*
 * Turns input events into the lines of a replay script. The constructor writes the version and
 * start clock; each event then passes through WaitUntil, which closes the gap since the previous
 * command, and Put, which writes and flushes it. The first failure goes to Lost, after which Put
 * writes nothing, and Finish closes the file and gives the verdict.
 */
#include "platform/headless/replay_recorder.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/headless/script.h"
#include "platform/identity.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/machine.h"

namespace platform {

std::string ClockOfTick(std::uint32_t tick) {
    // The remainder by a day's 8640000 centiseconds wraps a tick past midnight back to 00:00:00.
    const auto centis =
        static_cast<long long>(std::llround((tick + 0.5) / kTicksPerSecond * 100.0)) % 8640000;
    char text[16];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld.%02lld", centis / 360000, centis / 6000 % 60,
                  centis / 100 % 60, centis % 100);
    return text;
}

ReplayRecorder::ReplayRecorder(const std::string& path, std::uint32_t startTick)
    : path_(path), out_(std::fopen(path.c_str(), "wb")) {
    if (out_ == nullptr) {
        Lost(errno);
        return;
    }
    Put("version " + std::to_string(kScriptVersion) + "\n" +
        "# Recorded in the window; replay with --headless --script\n" + "clock " + ClockOfTick(startTick) +
        "\n");
}

ReplayRecorder::~ReplayRecorder() { Finish(); }

void ReplayRecorder::Lost(int error) {
    if (!whole_) return;
    whole_ = false;
    // An errno of 0 means the failing call gave no reason; it is reported as a full disk.
    Complain("cannot write %s: %s; the recording stops here\n", path_.c_str(),
             std::strerror(error == 0 ? ENOSPC : error));
}

void ReplayRecorder::Put(const std::string& text) {
    if (!whole_) return;
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), out_) != text.size() || std::fflush(out_) != 0) Lost(errno);
}

// A second call, such as the destructor's after an explicit one, finds out_ null and only repeats
// the verdict.
bool ReplayRecorder::Finish() {
    if (out_ == nullptr) return whole_;
    // A regular file is on the disk when the run ends; a device or a pipe
    // has nothing to flush.
    struct stat st {};
    if (::fstat(::fileno(out_), &st) == 0 && S_ISREG(st.st_mode) && ::fsync(::fileno(out_)) != 0) Lost(errno);
    if (std::fclose(out_) != 0) Lost(errno);
    out_ = nullptr;
    return whole_;
}

// Events in one tick share one wait. For 3 ticks it writes the seconds of 2.5, which the headless
// side rounds up to 3 again.
void ReplayRecorder::WaitUntil(std::uint64_t tick) {
    if (tick <= tick_) return;
    // A wait of k ticks is written half a tick short, so that rounding to
    // the script's decimals cannot make it k + 1.
    const double seconds = (static_cast<double>(tick - tick_) - 0.5) / kTicksPerSecond;
    char text[32];
    std::snprintf(text, sizeof text, "wait %.4f\n", seconds);
    Put(text);
    tick_ = tick;
}

void ReplayRecorder::Key(std::uint64_t tick, const std::string& key) {
    const std::string name = NameOfKey(key);
    // Dropped before WaitUntil, so tick_ stays put and the next command's wait covers this time
    // too.
    if (name.empty()) return;
    WaitUntil(tick);
    Put("key " + name + "\n");
}

void ReplayRecorder::MouseCell(std::uint64_t tick, int column, int row) {
    if (column == column_ && row == row_) return;
    column_ = column;
    row_ = row;
    WaitUntil(tick);
    Put("mouse " + std::to_string(column) + " " + std::to_string(row) + "\n");
}

void ReplayRecorder::Button(std::uint64_t tick, MouseButton button, bool down) {
    WaitUntil(tick);
    Put(std::string(down ? "press " : "release ") + (button == MouseButton::kLeft ? "left" : "right") + "\n");
}

void ReplayRecorder::Shot(std::uint64_t tick, const std::string& file) {
    WaitUntil(tick);
    Put("shot " + file + "\n");
}

}  // namespace platform
