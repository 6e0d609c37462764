#include "platform/present/audio_gate.h"

#include "platform/pc/speaker.h"

namespace platform {

namespace {
constexpr double kNothingDue_s = 3600.0;
// The device runs a little past the queue's end: the stream plays behind the
// program's clock, and the last note's tail is heard.
constexpr double kRunOn_s = 0.25;
}  // namespace

bool HasSoundToPlay(const Speaker& speaker, double now_s) {
    // A queue that ends at 0 never held a tone.
    const double end = speaker.QueueEnd();
    return end > 0 && end + kRunOn_s > now_s;
}

bool AudioGate::Update(double steady_s, bool hasSound) {
    if (hasSound) {
        open_ = true;
        last_sound_s_ = steady_s;
    } else if (open_ && steady_s - last_sound_s_ >= kHold_s) {
        open_ = false;
    }
    return open_;
}

double AudioGate::SecondsToClose(double steady_s) const {
    if (!open_) return kNothingDue_s;
    const double left = last_sound_s_ + kHold_s - steady_s;
    return left > 0 ? left : 0;
}

}  // namespace platform
