// The speaker through an SDL audio device. Without a device the program
// plays silently; that is not an error.
#pragma once

#include <SDL.h>

#include <memory>

#include "platform/speaker.h"

namespace platform {

class SdlAudio {
public:
    SdlAudio();
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Runs the device only while the speaker has something to play, so
    // that a silent program costs no audio thread wake-ups.
    void Update(double now_s);

private:
    static void Callback(void* self, Uint8* stream, int bytes);
    SDL_AudioDeviceID device_ = 0;
    std::unique_ptr<SpeakerStream> stream_;
    bool playing_ = false;
};

}  // namespace platform
