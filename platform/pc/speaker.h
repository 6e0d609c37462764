// The PC speaker: a timeline of tones that the program schedules and that
// the outputs (the audio device, --wav) render as a band-limited square wave.
// Times are seconds since the run began (ElapsedSeconds), so the timeline
// follows the machine's clock in real and in virtual time alike.
// Thread-safe: the audio device renders on its own thread.
#pragma once

#include <atomic>
#include <deque>
#include <limits>
#include <mutex>
#include <span>

namespace platform {

struct Tone {
    double start_s = 0;
    double end_s = 0;
    double frequency_hz = 0;  // 0 is silence
};

class Speaker {
public:
    // Appends a tone at the end of what is queued, or at `now_s` when the
    // queue has run out. Returns the time the tone ends.
    double Append(double now_s, double frequency_hz, double duration_s);
    // When the last queued tone ends (or an earlier time when none is queued).
    double QueueEnd() const;
    // Forgets tones that ended before `before_s`.
    void Prune(double before_s);
    void Clear();

    // Fills `out` with the samples from `start_s` on, `sampleRate` a second.
    void Render(std::span<float> out, int sampleRate, double start_s) const;

    // The program's clock as last read, for an output that runs on its own
    // timer (the audio device).
    void SetClock(double now_s);
    double Clock() const;

private:
    mutable std::mutex mutex_;
    std::deque<Tone> tones_;
    double queue_end_s_ = 0;
    // Read on every poll, so without the lock: the clock, and when the first
    // queued tone ends (infinity when none is queued) so that a prune with
    // nothing to forget does not lock.
    std::atomic<double> clock_s_ = 0;
    std::atomic<double> first_end_s_ = std::numeric_limits<double>::infinity();
};

// The speaker of the current run.
Speaker& TheSpeaker();

// A continuous stream for an audio device's callback: it renders the speaker
// a little behind the program's clock and follows that clock when it drifts.
class SpeakerStream {
public:
    explicit SpeakerStream(int sampleRate) : sample_rate_(sampleRate) {}
    void Pull(std::span<float> out);

private:
    int sample_rate_;
    double position_s_ = -1;
};

// One sample of a band-limited square wave of `frequency_hz` at phase time
// `t_s` since the tone began (exposed for tests).
float SquareSample(double frequency_hz, double t_s, int sampleRate);

}  // namespace platform
