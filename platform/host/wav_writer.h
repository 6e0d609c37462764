// A mono 16-bit PCM WAV file, written as samples arrive; the header's sizes
// are filled in when the file is closed.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

namespace platform {

class WavWriter {
public:
    WavWriter(const std::string& path, int sampleRate);
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    bool Ok() const { return file_ != nullptr; }
    // Every sample so far reached the file (false after a full disk, say).
    bool Written() const { return written_; }
    int SampleRate() const { return sample_rate_; }
    void Write(std::span<const float> samples);
    void Close();

private:
    std::FILE* file_ = nullptr;
    int sample_rate_;
    std::uint32_t data_bytes_ = 0;
    bool written_ = true;
};

}  // namespace platform
