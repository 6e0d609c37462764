/*
 * Scales samples by a gain that glides toward the squared volume, after an optional one-pole
 * low-pass. Restart turns the sample rate into per-sample steps, so it must precede Shape whenever
 * the rate changes.
 */
#include "platform/present/sound_shaping.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// The gain's glide: a time constant short enough to follow a key press.
constexpr double kGlide_s = 0.004;
constexpr double kTwoPi = 6.283185307179586;
}  // namespace

float SoundShaper::GainOf(int volume, bool muted) {
    if (muted) return 0.0f;
    const float v = static_cast<float>(std::clamp(volume, 0, 100)) / 100.0f;
    return v * v;
}

void SoundShaper::SetVolume(int volume, bool muted) { target_gain_ = GainOf(volume, muted); }

void SoundShaper::Restart(int sampleRate, bool lowPass) {
    const double rate = sampleRate > 0 ? sampleRate : 48000;
    gain_ = 0.0f;
    // The share of the remaining distance covered per sample: at 48000 Hz the time constant is 192
    // samples, so about 0.0052.
    glide_ = static_cast<float>(1.0 - std::exp(-1.0 / (kGlide_s * rate)));
    low_pass_ = lowPass;
    low_pass_step_ = static_cast<float>(1.0 - std::exp(-kTwoPi * kLowPassCutoff_hz / rate));
    low_passed_ = 0.0f;
}

void SoundShaper::Shape(std::span<float> samples) {
    // Read once, so a block glides toward one target even if SetVolume runs meanwhile.
    const float target = target_gain_;
    for (float& s : samples) {
        if (low_pass_) {
            low_passed_ += low_pass_step_ * (s - low_passed_);
            s = low_passed_;
        }
        gain_ += glide_ * (target - gain_);
        s *= gain_;
    }
}

}  // namespace platform
