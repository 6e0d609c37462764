#include "platform/pc/speaker.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {
constexpr float kAmplitude = 0.25f;
// Up to this many odd harmonics a tone is summed from sines.
constexpr int kMaxAdditiveHarmonics = 16;
// How far the device stream stays behind the program's clock, and how far it
// may wander from that before it jumps back.
constexpr double kStreamLag_s = 0.015;  // above one device buffer (10.7 ms)
constexpr double kStreamResync_s = 0.2;

// The polynomial correction that takes the step out of a naive square wave
// around each edge (t: phase 0..1, dt: phase per sample).
double EdgeCorrection(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
}  // namespace

float SquareSample(double frequency_hz, double t_s, int sampleRate) {
    if (frequency_hz <= 0 || sampleRate <= 0) return 0.0f;
    const double nyquist = sampleRate / 2.0;
    if (frequency_hz >= nyquist) return 0.0f;
    const double cycles = frequency_hz * t_s;
    const int harmonicsBelowNyquist = static_cast<int>((nyquist / frequency_hz + 1) / 2);
    if (harmonicsBelowNyquist <= kMaxAdditiveHarmonics) {
        // Few odd harmonics fit: sum exactly those, so nothing folds back.
        const double phase = 2 * std::numbers::pi * (cycles - std::floor(cycles));
        double v = 0;
        for (int n = 0; n < harmonicsBelowNyquist; ++n) {
            const int k = 2 * n + 1;
            v += std::sin(k * phase) / k;
        }
        return kAmplitude * static_cast<float>(4.0 / std::numbers::pi * v);
    }
    // Low notes: a square wave with its edges smoothed; what little folds
    // back comes from weak high harmonics.
    const double phase = cycles - std::floor(cycles);
    const double dt = frequency_hz / sampleRate;
    double v = phase < 0.5 ? 1.0 : -1.0;
    v += EdgeCorrection(phase, dt);
    double half = phase + 0.5;
    half -= std::floor(half);
    v -= EdgeCorrection(half, dt);
    return kAmplitude * static_cast<float>(v);
}

double Speaker::Append(double now_s, double frequency_hz, double duration_s) {
    std::lock_guard lock(mutex_);
    const double start = std::max(queue_end_s_, now_s);
    const double end = start + std::max(0.0, duration_s);
    if (end > start) tones_.push_back({start, end, frequency_hz});
    if (!tones_.empty()) first_end_s_ = tones_.front().end_s;
    queue_end_s_ = end;
    return end;
}

double Speaker::QueueEnd() const {
    std::lock_guard lock(mutex_);
    return queue_end_s_;
}

void Speaker::Prune(double before_s) {
    if (first_end_s_ >= before_s) return;
    std::lock_guard lock(mutex_);
    while (!tones_.empty() && tones_.front().end_s < before_s) tones_.pop_front();
    first_end_s_ = tones_.empty() ? std::numeric_limits<double>::infinity() : tones_.front().end_s;
}

void Speaker::Clear() {
    std::lock_guard lock(mutex_);
    tones_.clear();
    first_end_s_ = std::numeric_limits<double>::infinity();
    queue_end_s_ = 0;
    clock_s_ = 0;
}

void Speaker::Render(std::span<float> out, int sampleRate, double start_s) const {
    std::lock_guard lock(mutex_);
    auto tone = tones_.begin();
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = start_s + static_cast<double>(i) / sampleRate;
        while (tone != tones_.end() && tone->end_s <= t) ++tone;
        if (tone == tones_.end() || tone->start_s > t) {
            out[i] = 0.0f;
            continue;
        }
        out[i] = SquareSample(tone->frequency_hz, t - tone->start_s, sampleRate);
    }
}

void Speaker::SetClock(double now_s) { clock_s_ = now_s; }

double Speaker::Clock() const { return clock_s_; }

Speaker& TheSpeaker() {
    static Speaker speaker;
    return speaker;
}

void SpeakerStream::Pull(std::span<float> out) {
    Speaker& speaker = TheSpeaker();
    const double target = speaker.Clock() - kStreamLag_s;
    if (position_s_ < 0 || std::abs(position_s_ - target) > kStreamResync_s) position_s_ = target;
    speaker.Render(out, sample_rate_, position_s_);
    position_s_ += static_cast<double>(out.size()) / sample_rate_;
}

}  // namespace platform
