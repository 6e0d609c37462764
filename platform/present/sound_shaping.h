// What the window's audio device does to the speaker's square wave on its
// way out: the volume, a mute, and a gentle low-pass like a small PC
// speaker's. The --wav output and headless runs never pass through here.
#pragma once

#include <atomic>
#include <span>

namespace platform {

class SoundShaper {
public:
    // The cut-off of the low-pass: a one-pole roll-off (6 dB an octave), so
    // that the tones keep their edge but lose the harsh top.
    static constexpr double kLowPassCutoff_hz = 5000.0;

    // Volume 0..100; the gain follows it squared (closer to how loud it
    // sounds). Safe to call while Shape runs on the audio thread.
    void SetVolume(int volume, bool muted);
    // Starts again from silence (a device just opened) at `sampleRate`.
    void Restart(int sampleRate, bool lowPass);
    // Filters and scales `samples` in place; the gain glides to a new
    // volume within a few milliseconds, so no change clicks.
    void Shape(std::span<float> samples);

    // The gain a volume gives, for tests.
    static float GainOf(int volume, bool muted);

private:
    std::atomic<float> target_gain_{1.0f};
    float gain_ = 0.0f;
    float glide_ = 1.0f;
    bool low_pass_ = true;
    float low_pass_step_ = 1.0f;
    float low_passed_ = 0.0f;
};

}  // namespace platform
