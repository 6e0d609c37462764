/*
 * Turns float samples into 16-bit little-endian data on disk. The constructor writes a header that
 * counts zero bytes, Write appends behind it and keeps the running count, and Close goes back to
 * the start to put the final count in. Failures end in Lost, which clears written_; after that
 * Write does nothing, while Close still tries to complete the header and releases the file.
 */
#include "platform/host/wav_writer.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <vector>
#include "platform/identity.h"

#include <sys/stat.h>
#include <unistd.h>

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
    // The RIFF size leaves out its own 8 leading bytes: 44 - 8 = 36, plus the samples.
    Put32(b, 36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    Put32(b, 16);
    Put16(b, 1);  // PCM
    Put16(b, 1);  // mono
    Put32(b, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second, two for each mono sample: 44100 Hz gives 88200.
    Put32(b, static_cast<std::uint32_t>(sampleRate) * 2);
    Put16(b, 2);
    Put16(b, 16);
    tag("data");
    Put32(b, dataBytes);
    return b;
}
}  // namespace

// The limit is rounded down to an even number so that the cut never splits a sample: 5 becomes 4,
// which is two samples.
WavWriter::WavWriter(const std::string& path, int sampleRate, std::uint32_t dataLimit)
    : path_(path), sample_rate_(sampleRate), data_limit_(dataLimit & ~1u) {
    errno = 0;
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        Lost(std::strerror(errno));
        return;
    }
    const auto h = Header(sample_rate_, 0);
    if (std::fwrite(h.data(), 1, h.size(), file_) != h.size()) Lost(std::strerror(errno));
}

WavWriter::~WavWriter() { Close(); }

// Only the first failure is reported; Close can run into several.
void WavWriter::Lost(const std::string& why) {
    if (!written_) return;
    written_ = false;
    Complain("cannot write %s: %s; the sound stops here\n", path_.c_str(), why.c_str());
}

void WavWriter::Write(std::span<const float> samples) {
    if (!file_ || !written_) return;
    std::vector<unsigned char> b;
    b.reserve(samples.size() * 2);
    for (float s : samples) {
        // The scale is symmetric: 1.0 gives 32767 and -1.0 gives -32767. Negative values are then
        // stored as two's complement, so -1 becomes 0xFFFF.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        Put16(b, static_cast<unsigned>(v) & 0xFFFF);
    }
    // What the header can still count is written, and no more.
    const std::size_t room = data_limit_ - data_bytes_;
    const std::size_t size = std::min(b.size(), room);
    // Cleared first, so that a short write that sets no error is not reported with a stale one.
    errno = 0;
    const std::size_t put = std::fwrite(b.data(), 1, size, file_);
    // Only whole samples count: 7 bytes put add 6. The short write also ends further writing, so
    // nothing is appended after the odd byte.
    data_bytes_ += static_cast<std::uint32_t>(put & ~std::size_t{1});
    if (put != size) Lost(errno == 0 ? "disk full" : std::strerror(errno));
    else if (size < b.size()) Lost("a WAV file holds at most 4 GiB");
}

void WavWriter::Close() {
    // Makes a second call harmless, as when the destructor follows an explicit Close.
    if (!file_) return;
    const auto h = Header(sample_rate_, data_bytes_);
    errno = 0;
    if (std::fflush(file_) != 0 || std::fseek(file_, 0, SEEK_SET) != 0 ||
        std::fwrite(h.data(), 1, h.size(), file_) != h.size() || std::fflush(file_) != 0)
        Lost(errno == 0 ? "disk full" : std::strerror(errno));
    // A regular file is on the disk when the run ends; a device has nothing
    // to flush.
    struct stat st {};
    if (::fstat(::fileno(file_), &st) == 0 && S_ISREG(st.st_mode) && ::fsync(::fileno(file_)) != 0)
        Lost(std::strerror(errno));
    if (std::fclose(file_) != 0) Lost(std::strerror(errno));
    file_ = nullptr;
}

}  // namespace platform
