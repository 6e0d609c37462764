// What tests and scripts read from the emulated PC after (or during) a run:
// the text screen, the mode, a pixel, a screenshot, the sound asked for.
#include <string>
#include <vector>

#include "platform/harness.h"
#include "platform/host/screenshot.h"
#include "platform/pc/render.h"
#include "platform/pc/runtime.h"
#include "platform/sys.h"
#include "platform/utf8.h"

namespace platform {

// Gives 25 lines of text followed by 25 lines of attributes, two hex digits a cell, so the default
// attribute 7 reads "07". Trailing blanks are kept. Text is UTF-8, so columns must be counted in
// characters, not bytes.
std::string TextDump() {
    const Machine& m = Rt().machine;
    std::string out;
    const auto& page = m.pages[0];
    for (int r = 0; r < kTextRows; ++r) {
        std::string row;
        for (int c = 0; c < kTextColumns; ++c)
            row += static_cast<char>(page[static_cast<std::size_t>(r * kTextColumns + c)].ch);
        out += Cp437ToUtf8(row);
        out += '\n';
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (int r = 0; r < kTextRows; ++r) {
        for (int c = 0; c < kTextColumns; ++c) {
            const std::uint8_t a = page[static_cast<std::size_t>(r * kTextColumns + c)].attr;
            out += kHex[a >> 4];
            out += kHex[a & 15];
        }
        out += '\n';
    }
    return out;
}

int ScreenMode() { return Rt().machine.mode; }

// Graphics modes read the stored colour number directly. Text mode has no such pixels, so the
// whole picture is rendered for each call, which makes scanning many points slow. Points outside
// give 0, the same as colour number 0.
std::uint8_t PixelAt(int x, int y) {
    const Machine& m = Rt().machine;
    if (m.mode != kTextScreen) {
        if (x < 0 || y < 0 || x >= m.width || y >= m.height) return 0;
        return m.pixels[static_cast<std::size_t>(y * m.width + x)];
    }
    Picture picture;
    RenderPicture(m, BlinkPhase{}, picture);
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) return 0;
    return picture.pixels[static_cast<std::size_t>(y * picture.width + x)];
}

// ShowAndWait appends to this text, so a second failure follows the first after "; then ".
std::string StopMessage() { return Rt().stop_message; }

// Returned by value: a caller's list does not grow as the run continues.
std::vector<SoundRequest> SoundRequests() { return Rt().sound_requests; }

std::vector<HeardTone> HeardTones() { return Rt().heard_tones; }

bool WriteShot(const std::string& pngPath) { return WriteScreenshot(Rt().machine, pngPath); }

}  // namespace platform
