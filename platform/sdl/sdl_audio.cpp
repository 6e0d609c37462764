#include "platform/sdl/sdl_audio.h"

#include <dlfcn.h>

#include <span>

#include "platform/pc/runtime.h"

namespace platform {

namespace {
constexpr int kSampleRate = 48000;
// 512 samples are 10.7 ms: with the stream's own lag the sound stays
// within 30 ms or so of the program.
constexpr Uint16 kDeviceSamples = 512;

// Without a sound server SDL falls back to the ALSA library, which reports
// every device it fails to open on standard error. The program then simply
// plays silently, so those reports are noise to the player: they go to a
// handler that drops them. SDL loads the same library later and gets this
// copy, handler and all.
void DropAlsaReport(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsaReports() {
    using SetHandler = int (*)(decltype(&DropAlsaReport));
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!alsa) return;
    if (auto* set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(&DropAlsaReport);
}
}  // namespace

SdlAudio::SdlAudio(int volume, bool muted, bool lowPass)
    : volume_(volume), muted_(muted), low_pass_(lowPass) {
    shaper_.SetVolume(volume, muted);
}

void SdlAudio::SetVolume(int volume, bool muted) {
    volume_ = volume;
    muted_ = muted;
}

SdlAudio::~SdlAudio() { Close(); }

void SdlAudio::Update(double steady_s, bool silenced) {
    const bool hasSound = !silenced && HasSoundToPlay(TheSpeaker(), ElapsedSeconds());
    const bool wanted = gate_.Update(steady_s, hasSound);
    if (wanted && device_ == 0 && !unavailable_) Open();
    if (!wanted && device_ != 0) Close();
    // Silenced (paused, muted): the sound fades out within milliseconds, so
    // without a click, and the device closes a second later.
    shaper_.SetVolume(silenced ? 0 : volume_, muted_);
}

void SdlAudio::Open() {
    SilenceAlsaReports();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        unavailable_ = true;
        return;
    }
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = kDeviceSamples;
    want.callback = &SdlAudio::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        unavailable_ = true;
        return;
    }
    // The device starts paused: the stream and the shaper are set before
    // its thread first asks; the gain rises from silence, so no click.
    stream_ = std::make_unique<SpeakerStream>(have.freq);
    shaper_.Restart(have.freq, low_pass_);
    SDL_PauseAudioDevice(device_, 0);
}

// Closed only after a second of silence, so the last samples were zeros.
void SdlAudio::Close() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    stream_.reset();
    // The subsystem goes too: some drivers keep a thread of their own.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Callback(void* self, Uint8* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    std::span<float> out(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float));
    audio->stream_->Pull(out);
    audio->shaper_.Shape(out);
}

}  // namespace platform
