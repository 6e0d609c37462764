// The speaker's samples for the page, block by block: from where the last
// block ended up to the program's clock. A tone starts at the clock or
// later, so what lies before the clock is final and nothing is lost.
#pragma once

#include <span>
#include <vector>

#include "platform/pc/speaker.h"

namespace platform {

class SpeakerFeed {
public:
    // The next block up to `clock_s`, `rate` samples a second; empty when
    // nothing is due or the block is silent. A gap longer than `resync_s`
    // (a busy stretch, a hidden tab) starts afresh at the clock.
    std::span<const float> Next(const Speaker& speaker, double clock_s, int rate, double resync_s);

private:
    double position_s_ = -1e9;  // program time the blocks so far reach
    std::vector<float> samples_;
};

}  // namespace platform
