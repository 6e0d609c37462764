#include "platform/host/wav_writer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace platform {

namespace {
void Put16(std::vector<unsigned char>& b, unsigned v) {
    b.push_back(static_cast<unsigned char>(v & 0xFF));
    b.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}
void Put32(std::vector<unsigned char>& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
std::vector<unsigned char> Header(int sampleRate, std::uint32_t dataBytes) {
    std::vector<unsigned char> b;
    b.reserve(44);  // the header's size; also keeps GCC 12 from a false overflow warning
    const auto tag = [&b](const char* t) { b.insert(b.end(), t, t + 4); };
    tag("RIFF");
    Put32(b, 36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    Put32(b, 16);
    Put16(b, 1);  // PCM
    Put16(b, 1);  // mono
    Put32(b, static_cast<std::uint32_t>(sampleRate));
    Put32(b, static_cast<std::uint32_t>(sampleRate) * 2);
    Put16(b, 2);
    Put16(b, 16);
    tag("data");
    Put32(b, dataBytes);
    return b;
}
}  // namespace

WavWriter::WavWriter(const std::string& path, int sampleRate) : sample_rate_(sampleRate) {
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        written_ = false;
        return;
    }
    const auto h = Header(sample_rate_, 0);
    if (std::fwrite(h.data(), 1, h.size(), file_) != h.size()) written_ = false;
}

WavWriter::~WavWriter() { Close(); }

void WavWriter::Write(std::span<const float> samples) {
    if (!file_) return;
    std::vector<unsigned char> b;
    b.reserve(samples.size() * 2);
    for (float s : samples) {
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        Put16(b, static_cast<unsigned>(v) & 0xFFFF);
    }
    const std::size_t put = std::fwrite(b.data(), 1, b.size(), file_);
    if (put != b.size()) written_ = false;
    data_bytes_ += static_cast<std::uint32_t>(put);
}

void WavWriter::Close() {
    if (!file_) return;
    const auto h = Header(sample_rate_, data_bytes_);
    if (std::fseek(file_, 0, SEEK_SET) != 0 || std::fwrite(h.data(), 1, h.size(), file_) != h.size())
        written_ = false;
    if (std::fclose(file_) != 0) written_ = false;
    file_ = nullptr;
}

}  // namespace platform
