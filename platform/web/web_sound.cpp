/*
 * Renders the speaker in consecutive blocks up to the program's clock; the span returned views
 * samples_, which the next call may overwrite.
 */
#include "platform/web/web_sound.h"

#include <algorithm>

namespace platform {

std::span<const float> SpeakerFeed::Next(const Speaker& speaker, double clock_s, int rate, double resync_s) {
    if (position_s_ < clock_s - resync_s || position_s_ > clock_s) position_s_ = clock_s;
    // Rounds down; position_s_ advances by whole samples, so the fraction left over falls into the
    // next block.
    const auto count = static_cast<std::size_t>((clock_s - position_s_) * rate);
    if (count == 0) return {};
    if (speaker.QueueEnd() <= position_s_) {  // every tone has ended: silence, not worth rendering
        position_s_ += static_cast<double>(count) / rate;
        return {};
    }
    samples_.resize(count);
    speaker.Render(samples_, rate, position_s_);
    position_s_ += static_cast<double>(count) / rate;
    if (std::all_of(samples_.begin(), samples_.end(), [](float s) { return s == 0.0f; })) return {};
    return samples_;
}

}  // namespace platform
