// A mono 16-bit PCM WAV file, written as samples arrive; the header's sizes
// are filled in when the file is closed. Every write is checked: the first
// that fails, or the first that would take the file past what the header's
// 32-bit sizes can say (4 GiB, some 13.5 hours), ends the sound there with
// a message, and the file stays a valid WAV of the sound up to that point.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

namespace platform {

// The most sample bytes a WAV file's header can count: the RIFF size,
// 36 bytes more, must fit 32 bits too.
inline constexpr std::uint32_t kWavDataLimit = 0xFFFFFFFFu - 36u - 1u;

class WavWriter {
public:
    // `dataLimit` lowers the limit, for tests only.
    WavWriter(const std::string& path, int sampleRate, std::uint32_t dataLimit = kWavDataLimit);
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // Every sample so far reached the file (false after a full disk, say).
    bool Written() const { return written_; }
    int SampleRate() const { return sample_rate_; }
    void Write(std::span<const float> samples);
    void Close();

private:
    void Lost(const std::string& why);
    std::string path_;
    std::FILE* file_ = nullptr;
    int sample_rate_;
    std::uint32_t data_limit_;
    std::uint32_t data_bytes_ = 0;
    bool written_ = true;
};

}  // namespace platform
