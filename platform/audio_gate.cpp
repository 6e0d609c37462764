/*
 * Keeps a gate open from the first sound until kHold_s seconds have passed without any.
 */
#include "platform/audio_gate.h"

namespace platform {

namespace {
constexpr double kNothingDue_s = 3600.0;
}

bool AudioGate::Update(double steady_s, bool has_sound) {
    if (has_sound) {
        open_ = true;
        last_sound_s_ = steady_s;
    } else if (open_ && steady_s - last_sound_s_ >= kHold_s) {
        open_ = false;
    }
    return open_;
}

double AudioGate::SecondsToClose(double steady_s) const {
    // A closed gate has no deadline, so the caller gets an hour instead.
    if (!open_) return kNothingDue_s;
    const double left = last_sound_s_ + kHold_s - steady_s;
    return left > 0 ? left : 0;
}

}  // namespace platform
