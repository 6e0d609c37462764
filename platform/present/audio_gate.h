// When the window's audio device is open: only while the speaker has
// something to play and for a second after, so that a run of notes keeps one
// device and a silent program holds none (no audio thread waking for
// nothing). Kept apart from the device so that it can be tested alone.
#pragma once

namespace platform {

class Speaker;

// Whether the speaker has something to play at `now_s` (its clock): a tone
// queued that has not ended, or ended so lately that its tail is still due.
bool HasSoundToPlay(const Speaker& speaker, double now_s);

class AudioGate {
public:
    static constexpr double kHold_s = 1.0;

    // At an idle point: `steady_s` on a clock that runs while the program is
    // paused too; `hasSound` whether the speaker has something to play now
    // (and it is not silenced). Returns whether the device should be open.
    bool Update(double steady_s, bool hasSound);
    bool IsOpen() const { return open_; }
    // Seconds until an open device should close if no sound comes, for the
    // idle wait; a large value when nothing is due.
    double SecondsToClose(double steady_s) const;

private:
    bool open_ = false;
    double last_sound_s_ = 0;
};

}  // namespace platform
