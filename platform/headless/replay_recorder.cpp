#include "platform/headless/replay_recorder.h"

#include <cmath>
#include <cstdio>

#include "platform/headless/script.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/machine.h"

namespace platform {

std::string ClockOfTick(std::uint32_t tick) {
    const auto centis =
        static_cast<long long>(std::llround((tick + 0.5) / kTicksPerSecond * 100.0)) % 8640000;
    char text[16];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld.%02lld", centis / 360000, centis / 6000 % 60,
                  centis / 100 % 60, centis % 100);
    return text;
}

ReplayRecorder::ReplayRecorder(const std::string& path, std::uint32_t startTick) : out_(path) {
    out_ << "version " << kScriptVersion << "\n";
    out_ << "# Recorded in the window; replay with --headless --script\n";
    out_ << "clock " << ClockOfTick(startTick) << "\n";
    out_.flush();
}

void ReplayRecorder::WaitUntil(std::uint64_t tick) {
    if (tick <= tick_) return;
    // A wait of k ticks is written half a tick short, so that rounding to
    // the script's decimals cannot make it k + 1.
    const double seconds = (static_cast<double>(tick - tick_) - 0.5) / kTicksPerSecond;
    char text[32];
    std::snprintf(text, sizeof text, "wait %.4f\n", seconds);
    out_ << text;
    tick_ = tick;
}

void ReplayRecorder::Key(std::uint64_t tick, const std::string& key) {
    const std::string name = NameOfKey(key);
    if (name.empty()) return;
    WaitUntil(tick);
    out_ << "key " << name << "\n";
    out_.flush();
}

void ReplayRecorder::MouseCell(std::uint64_t tick, int column, int row) {
    if (column == column_ && row == row_) return;
    column_ = column;
    row_ = row;
    WaitUntil(tick);
    out_ << "mouse " << column << " " << row << "\n";
    out_.flush();
}

void ReplayRecorder::Button(std::uint64_t tick, MouseButton button, bool down) {
    WaitUntil(tick);
    out_ << (down ? "press " : "release ") << (button == MouseButton::kLeft ? "left" : "right") << "\n";
    out_.flush();
}

void ReplayRecorder::Shot(std::uint64_t tick, const std::string& file) {
    WaitUntil(tick);
    out_ << "shot " << file << "\n";
    out_.flush();
}

}  // namespace platform
