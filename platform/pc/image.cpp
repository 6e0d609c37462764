// Capturing and drawing pixel rectangles in the adapters' own packings, and
// loading memory-image files into word buffers.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/host/host_files.h"
#include "platform/pc/call_site.h"
#include "platform/pc/drive.h"
#include "platform/pc/image_cache.h"
#include "platform/pc/palette.h"
#include "platform/pc/runtime.h"
#include "platform/pc/undone_drawing.h"
#include "platform/screen_modes.h"
#include "platform/sys.h"

namespace platform {
namespace {

// A memory-image file: the marker byte, then segment, offset and length.
constexpr std::size_t kImageHeaderBytes = 7;
constexpr unsigned char kImageMarker = 0xFD;

// How the current mode packs one image; the text screen has no images.
using Layout = PixelPacking;
using torveld3::packing::RowBytes;

const Layout& LayoutOf(int mode) {
    const PixelPacking* packing = ModeFacts(mode).packing;
    if (packing == nullptr) SysFail("Illegal function call");
    return *packing;
}

std::size_t ImageWords(const Layout& l, int width, int height) {
    const auto bytes = static_cast<std::size_t>(RowBytes(l, width)) * l.planes * height;
    return 2 + (bytes + 1) / 2;
}

// Byte k of the image data (after the two header words), low byte first.
std::uint8_t GetByte(std::span<const int16_t> data, std::size_t k) {
    const auto w = static_cast<std::uint16_t>(data[k / 2]);
    return static_cast<std::uint8_t>(k % 2 ? w >> 8 : w & 0xFF);
}

void SetByte(std::span<int16_t> data, std::size_t k, std::uint8_t b) {
    auto w = static_cast<std::uint16_t>(data[k / 2]);
    w = k % 2 ? static_cast<std::uint16_t>((w & 0x00FF) | (b << 8))
              : static_cast<std::uint16_t>((w & 0xFF00) | b);
    data[k / 2] = static_cast<int16_t>(w);
}

// The colour number of pixel x of row y of an image, read from its bytes.
std::uint8_t ImagePixel(const Layout& l, std::span<const int16_t> data, int width, int x, int y) {
    const std::size_t rowBytes = static_cast<std::size_t>(RowBytes(l, width));
    const std::size_t row = static_cast<std::size_t>(y) * rowBytes * l.planes;
    const auto ux = static_cast<std::size_t>(x);
    if (l.bits_per_pixel == 8) return GetByte(data, row + ux);
    if (l.bits_per_pixel == 2) {
        const std::uint8_t b = GetByte(data, row + ux / 4);
        return static_cast<std::uint8_t>((b >> (6 - 2 * (ux % 4))) & 3);
    }
    std::uint8_t c = 0;
    for (int p = 0; p < 4; ++p) {
        const std::uint8_t b = GetByte(data, row + static_cast<std::size_t>(p) * rowBytes + ux / 8);
        if (b & (0x80 >> (ux % 8))) c = static_cast<std::uint8_t>(c | (1 << p));
    }
    return c;
}

void StoreImagePixel(const Layout& l, std::span<int16_t> data, int width, int x, int y, std::uint8_t c) {
    const std::size_t rowBytes = static_cast<std::size_t>(RowBytes(l, width));
    const std::size_t row = static_cast<std::size_t>(y) * rowBytes * l.planes;
    const auto ux = static_cast<std::size_t>(x);
    if (l.bits_per_pixel == 8) {
        SetByte(data, row + ux, c);
        return;
    }
    if (l.bits_per_pixel == 2) {
        const std::size_t k = row + ux / 4;
        const int shift = 6 - 2 * static_cast<int>(ux % 4);
        const auto b = static_cast<std::uint8_t>((GetByte(data, k) & ~(3 << shift)) | ((c & 3) << shift));
        SetByte(data, k, b);
        return;
    }
    for (int p = 0; p < 4; ++p) {
        const std::size_t k = row + static_cast<std::size_t>(p) * rowBytes + ux / 8;
        const auto bit = static_cast<std::uint8_t>(0x80 >> (ux % 8));
        const std::uint8_t old = GetByte(data, k);
        SetByte(data, k,
                (c >> p) & 1 ? static_cast<std::uint8_t>(old | bit) : static_cast<std::uint8_t>(old & ~bit));
    }
}

// The four pixels of a byte of the four-colour packing, leftmost first.
constexpr auto kFourPixels = [] {
    std::array<std::array<std::uint8_t, 4>, 256> t{};
    for (int b = 0; b < 256; ++b) {
        for (int i = 0; i < 4; ++i)
            t[static_cast<std::size_t>(b)][static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>((b >> (6 - 2 * i)) & 3);
    }
    return t;
}();

// Row `y` of an image as colour numbers, masked with `mask`, into `out`
// (width of them): the rows of the two packed layouts a byte at a time.
void DecodeRow(const Layout& l, std::span<const int16_t> data, int width, int y, int mask,
               std::uint8_t* out) {
    const auto rowBytes = static_cast<std::size_t>(RowBytes(l, width));
    const std::size_t row = static_cast<std::size_t>(y) * rowBytes * l.planes;
    const auto w = static_cast<std::size_t>(width);
    if (l.bits_per_pixel == 8) {
        // Byte k is the low byte of word k / 2 first: on a little-endian host
        // the words' own memory.
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(out, reinterpret_cast<const std::uint8_t*>(data.data()) + row, w);
            if (mask != 0xFF) {
                for (std::size_t x = 0; x < w; ++x) out[x] = static_cast<std::uint8_t>(out[x] & mask);
            }
            return;
        }
        for (std::size_t x = 0; x < w; ++x) out[x] = static_cast<std::uint8_t>(GetByte(data, row + x) & mask);
        return;
    }
    if (l.bits_per_pixel == 2) {
        if constexpr (std::endian::native == std::endian::little) {
            // Four pixels a byte from a table; the last byte's pixels beyond
            // the width are left out.
            const std::uint8_t* bytes = reinterpret_cast<const std::uint8_t*>(data.data()) + row;
            const std::size_t whole = w / 4;
            for (std::size_t b = 0; b < whole; ++b) std::memcpy(out + 4 * b, kFourPixels[bytes[b]].data(), 4);
            for (std::size_t x = 4 * whole; x < w; ++x) out[x] = kFourPixels[bytes[whole]][x % 4];
            if ((mask & 3) != 3) {
                for (std::size_t x = 0; x < w; ++x) out[x] = static_cast<std::uint8_t>(out[x] & mask);
            }
            return;
        }
        for (std::size_t b = 0, x = 0; b < rowBytes; ++b) {
            const std::uint8_t v = GetByte(data, row + b);
            for (int shift = 6; shift >= 0 && x < w; shift -= 2, ++x)
                out[x] = static_cast<std::uint8_t>((v >> shift) & 3 & mask);
        }
        return;
    }
    for (int x = 0; x < width; ++x)
        out[x] = static_cast<std::uint8_t>(ImagePixel(l, data, width, x, y) & mask);
}

// The bytes of row `y` of an image made from `pixels` (width of them), as
// StoreImagePixel would set them one by one in a zeroed image.
void EncodeRow(const Layout& l, std::span<int16_t> data, int width, int y, const std::uint8_t* pixels) {
    const auto rowBytes = static_cast<std::size_t>(RowBytes(l, width));
    const std::size_t row = static_cast<std::size_t>(y) * rowBytes * l.planes;
    const auto w = static_cast<std::size_t>(width);
    if (l.bits_per_pixel == 8) {
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(reinterpret_cast<std::uint8_t*>(data.data()) + row, pixels, w);
            return;
        }
        for (std::size_t x = 0; x < w; ++x) SetByte(data, row + x, pixels[x]);
        return;
    }
    if (l.bits_per_pixel == 2) {
        for (std::size_t b = 0, x = 0; b < rowBytes; ++b) {
            int v = 0;
            for (int shift = 6; shift >= 0; shift -= 2, ++x) {
                if (x < w) v |= (pixels[x] & 3) << shift;
            }
            if constexpr (std::endian::native == std::endian::little) {
                reinterpret_cast<std::uint8_t*>(data.data())[row + b] = static_cast<std::uint8_t>(v);
            } else {
                SetByte(data, row + b, static_cast<std::uint8_t>(v));
            }
        }
        return;
    }
    for (int x = 0; x < width; ++x) StoreImagePixel(l, data, width, x, y, pixels[x]);
}

}  // namespace
}  // namespace platform

void SysGetImage(int x1, int y1, int x2, int y2, std::span<int16_t> buffer, int index,
                 std::source_location caller) {
    const platform::CallSite site(caller);
    using namespace platform;
    NoteWork();
    Machine& m = M();
    const Layout& l = LayoutOf(m.mode);
    const int left = std::min(x1, x2), right = std::max(x1, x2);
    const int top = std::min(y1, y2), bottom = std::max(y1, y2);
    if (left < 0 || top < 0 || right >= m.width || bottom >= m.height) SysFail("Illegal function call");
    if (index < 0 || static_cast<std::size_t>(index) >= buffer.size()) SysFail("Subscript out of range");
    const int width = right - left + 1, height = bottom - top + 1;
    const auto words = ImageWords(l, width, height);
    if (buffer.size() - static_cast<std::size_t>(index) < words) SysFail("Illegal function call");
    auto image = buffer.subspan(static_cast<std::size_t>(index), words);
    image[0] = static_cast<int16_t>(width * l.header_scale);
    image[1] = static_cast<int16_t>(height);
    auto data = image.subspan(2);
    std::fill(data.begin(), data.end(), int16_t{0});
    for (int y = 0; y < height; ++y) {
        EncodeRow(l, data, width, y, m.pixels.data() + static_cast<std::size_t>((top + y) * m.width + left));
    }
}

namespace platform {
namespace {

bool cacheOn = true;

// An image as colour numbers, decoded from its words; kept with a copy of
// those words, so that a put whose words differ in any way decodes again.
struct DecodedImage {
    std::vector<int16_t> words;        // header included
    std::vector<std::uint8_t> pixels;  // width x height, already masked to the mode's colours
};

// Keyed by where the image starts in memory and the mode it is drawn in.
struct ImageKey {
    const int16_t* address;
    int mode;
    bool operator==(const ImageKey&) const = default;
};
struct ImageKeyHash {
    std::size_t operator()(const ImageKey& k) const {
        return std::hash<const void*>()(k.address) ^ static_cast<std::size_t>(k.mode);
    }
};

// The game draws from a few dozen images; a program that puts from ever new
// places starts the cache afresh rather than growing it without end.
constexpr std::size_t kMaxCachedBytes = std::size_t{4} << 20;
std::unordered_map<ImageKey, DecodedImage, ImageKeyHash> decodedImages;
std::size_t cachedBytes = 0;

std::size_t BytesOf(const DecodedImage& d) { return d.words.size() * sizeof(int16_t) + d.pixels.size(); }

// The images put last, by a hash of where they start: most puts find
// theirs here without a look into the map (whose entries stay where they
// are until it is cleared).
struct RecentImage {
    ImageKey key{nullptr, -1};
    DecodedImage* image = nullptr;
};
std::array<RecentImage, 256> recentImages;

RecentImage& RecentSlot(const int16_t* address) {
    const auto a = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(address) >> 1);
    return recentImages[(a * 0x9E3779B1u) >> 24];
}

void ClearDecodedImages() {
    decodedImages.clear();
    cachedBytes = 0;
    recentImages.fill({});
}

const std::vector<std::uint8_t>& Decoded(const Layout& l, int mode, std::span<const int16_t> image, int width,
                                         int height) {
    const ImageKey key{image.data(), mode};
    RecentImage& recent = RecentSlot(image.data());
    if (!(recent.key == key)) recent = {key, &decodedImages[key]};
    DecodedImage& d = *recent.image;
    if (d.words.size() == image.size() &&
        std::memcmp(d.words.data(), image.data(), image.size_bytes()) == 0) {
        return d.pixels;
    }
    const std::size_t others = cachedBytes - BytesOf(d);
    const std::size_t wanted =
        image.size_bytes() + static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (others > 0 && others + wanted > kMaxCachedBytes) {
        ClearDecodedImages();
        return Decoded(l, mode, image, width, height);
    }
    d.words.assign(image.begin(), image.end());
    d.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    cachedBytes = others + BytesOf(d);
    const auto data = image.subspan(2);
    const int mask = HighestColour(mode);
    for (int row = 0; row < height; ++row) {
        DecodeRow(l, data, width, row, mask, d.pixels.data() + static_cast<std::size_t>(row * width));
    }
    return d.pixels;
}

std::uint8_t Combine(PutAction action, int c, int screen, int mask) {
    switch (action) {
        case PutAction::kCopy:
            break;
        case PutAction::kInvert:
            return static_cast<std::uint8_t>((c ^ mask) & mask);
        case PutAction::kAnd:
            return static_cast<std::uint8_t>(c & screen & mask);
        case PutAction::kOr:
            return static_cast<std::uint8_t>((c | screen) & mask);
        case PutAction::kXor:
            return static_cast<std::uint8_t>((c ^ screen) & mask);
    }
    return static_cast<std::uint8_t>(c & mask);
}

// Decodes every pixel from the image's bytes as it draws.
void PutDecodingEachPixel(Machine& m, const Layout& l, int x, int y, std::span<const int16_t> data, int width,
                          int height, PutAction action) {
    const int mask = HighestColour(m.mode);
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            std::uint8_t& screen = m.pixels[static_cast<std::size_t>((y + row) * m.width + x + col)];
            screen = Combine(action, ImagePixel(l, data, width, col, row), screen, mask);
        }
    }
}

// Draws from the decoded copy; the decoded colours are already masked, so a
// copy is a copy of rows. A tile's row of 8 to 16 pixels goes as two copies
// of eight bytes that overlap: cheaper than a call of memcpy for each row.
void PutDecoded(Machine& m, int x, int y, const std::vector<std::uint8_t>& pixels, int width, int height,
                PutAction action) {
    const auto w = static_cast<std::size_t>(width);
    const auto stride = static_cast<std::size_t>(m.width);
    const std::uint8_t* from = pixels.data();
    std::uint8_t* to = m.pixels.data() + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x);
    if (action == PutAction::kCopy && w >= 8 && w <= 16) {
        for (int row = 0; row < height; ++row, from += w, to += stride) {
            std::memcpy(to, from, 8);
            std::memcpy(to + w - 8, from + w - 8, 8);
        }
        return;
    }
    if (action == PutAction::kCopy) {
        for (int row = 0; row < height; ++row, from += w, to += stride) std::memcpy(to, from, w);
        return;
    }
    const int mask = HighestColour(m.mode);
    for (int row = 0; row < height; ++row, from += w, to += stride) {
        for (std::size_t col = 0; col < w; ++col) to[col] = Combine(action, from[col], to[col], mask);
    }
}

}  // namespace

void SetImageCache(bool on) {
    cacheOn = on;
    ClearDecodedImages();
}

namespace {
// Why a put cannot be drawn, or nullptr.
const char* PutRefused(const Machine& m, int x, int y, std::span<const int16_t> buffer, int index, int& width,
                       int& height) {
    const PixelPacking* l = ModeFacts(m.mode).packing;
    if (l == nullptr) return "Illegal function call";
    if (index < 0 || buffer.size() < 2 || static_cast<std::size_t>(index) > buffer.size() - 2) {
        return "Subscript out of range";
    }
    const int header = buffer[static_cast<std::size_t>(index)];
    height = buffer[static_cast<std::size_t>(index) + 1];
    if (header < 0 || height < 0) return "Illegal function call";
    // Every mode's scale is a power of two: a mask and a shift rather than
    // two divisions, a put's dearest steps.
    const int scale = l->header_scale;
    if (scale > 0 && (scale & (scale - 1)) == 0) {
        if ((header & (scale - 1)) != 0) return "Illegal function call";
        width = header >> std::countr_zero(static_cast<unsigned>(scale));
    } else {
        if (header % scale != 0) return "Illegal function call";
        width = header / scale;
    }
    if (width == 0 || height == 0) return nullptr;
    if (x < 0 || y < 0 || x + width > m.width || y + height > m.height) return "Illegal function call";
    if (buffer.size() - static_cast<std::size_t>(index) < ImageWords(*l, width, height)) {
        return "Illegal function call";
    }
    return nullptr;
}
}  // namespace
}  // namespace platform

void SysPutImage(int x, int y, std::span<const int16_t> buffer, int index, PutAction action,
                 std::source_location caller) {
    using namespace platform;
    Machine& m = M();
    // The game puts hundreds of thousands of tiles an hour: the call is
    // marked for the failure's message only when it fails.
    int width = 0, height = 0;
    if (const char* refused = PutRefused(m, x, y, buffer, index, width, height)) {
        const CallSite site(caller);
        SysFail(refused);
    }
    if (width == 0 || height == 0) {
        NoteWork();
        return;
    }
    const Layout& l = *ModeFacts(m.mode).packing;
    const auto image = buffer.subspan(static_cast<std::size_t>(index), ImageWords(l, width, height));
    NoteDrawing(x, y, x + width, y + height);
    if (m.undone.watching) NoteOverdraw(m, x, y, x + width, y + height);  // a window or a page watches
    if (cacheOn) {
        PutDecoded(m, x, y, Decoded(l, m.mode, image, width, height), width, height, action);
    } else {
        PutDecodingEachPixel(m, l, x, y, image.subspan(2), width, height, action);
    }
    ++m.picture_version;
}

void SysLoadImage(std::string_view file, std::span<int16_t> buffer, int offset, std::source_location caller) {
    const platform::CallSite site(caller, file);
    using namespace platform;
    NoteWork();
    const std::filesystem::path path = PathToRead(file);
    std::string error;
    std::FILE* in = OpenExistingFile(path, "rb", error);
    if (!in) SysFail(error);
    // Only the announced block is read: a longer file's tail is ignored.
    std::array<unsigned char, kImageHeaderBytes> header{};
    const std::size_t got = std::fread(header.data(), 1, header.size(), in);
    if (got < header.size() || header[0] != kImageMarker) {
        std::fclose(in);
        SysFail("Bad file mode");
    }
    const std::size_t length = header[5] | (header[6] << 8);
    std::vector<unsigned char> bytes(length);
    const std::size_t read = std::fread(bytes.data(), 1, length, in);
    std::fclose(in);
    if (read < length) SysFail("Input past end of file");
    if (offset < 0 || static_cast<std::size_t>(offset) > buffer.size()) SysFail("Subscript out of range");
    if ((length + 1) / 2 > buffer.size() - static_cast<std::size_t>(offset))
        SysFail("Subscript out of range");
    auto words = buffer.subspan(static_cast<std::size_t>(offset));
    // Byte k goes into word k / 2, low byte first; an odd last byte leaves
    // its word's high byte as it was. On a little-endian host that is a copy.
    if constexpr (std::endian::native == std::endian::little) {
        if (length > 0) std::memcpy(words.data(), bytes.data(), length);
    } else {
        for (std::size_t k = 0; k < length; ++k) SetByte(words, k, bytes[k]);
    }
}
