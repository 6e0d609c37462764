// The speaker through an SDL audio device, open only while there is
// something to play. Without a device the program plays silently; that is
// not an error.
#pragma once

#include <SDL.h>

#include <memory>

#include "platform/pc/speaker.h"
#include "platform/present/audio_gate.h"
#include "platform/present/sound_shaping.h"

namespace platform {

class SdlAudio {
public:
    SdlAudio(int volume, bool muted, bool lowPass);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // At an idle point: opens the device when the speaker has something to
    // play (and `silenced` is false: paused or muted), closes it after a
    // second without. `steady_s` runs while paused too.
    void Update(double steady_s, bool silenced);
    // Seconds until Update should run again to close the device.
    double SecondsToClose(double steady_s) const { return gate_.SecondsToClose(steady_s); }
    // Takes effect at the next Update.
    void SetVolume(int volume, bool muted);
    bool IsOpen() const { return device_ != 0; }

private:
    void Open();
    void Close();
    static void Callback(void* self, Uint8* stream, int bytes);

    AudioGate gate_;
    SoundShaper shaper_;
    int volume_;
    bool muted_;
    bool low_pass_;
    bool unavailable_ = false;  // opening failed once: the program plays silently
    SDL_AudioDeviceID device_ = 0;
    std::unique_ptr<SpeakerStream> stream_;
};

}  // namespace platform
