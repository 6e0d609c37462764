// How sharp the text screens look in the window: the share of the picture's
// pixels that a filter shows blended (a colour of no source pixel), for the
// diskette question, the configuration dialog and its help, at window sizes.
// Usage: bench_text_blend [WIDTHxHEIGHT ...] (default: 640x480 960x720 1280x960
// and the default window)
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "bench_measure.h"
#include "platform/harness.h"
#include "platform/pc/render.h"
#include "platform/present/scaler.h"
#include "platform/present/view_geometry.h"
#include "tools/standard_colours.h"
#include "torveld3/program.h"

namespace {

// Each script is played from the program's start and leads to one text screen; TextScreen adds the
// closing quit, so a script here must not end with its own.
struct Screen {
    const char* name;
    const char* script;
};

constexpr Screen kScreens[] = {
    {"diskette question", "wait 1\n"},
    {"configuration dialog", "key N\nwait 1\n"},
    {"help", "key N\nwait 1\nkey F1\nwait 1\n"},
};

// The text screen the script leaves, as colour numbers.
std::vector<std::uint8_t> TextScreen(const char* script) {
    // The configuration file goes first, so that settings left by an earlier run cannot change
    // which screens the script meets.
    std::filesystem::remove("TORVELD3.CFG");
    platform::RunHeadless(std::string(script) + "quit\n", torveld3::ProgramMain);
    std::vector<std::uint8_t> pixels;
    // An empty result stands for a screen that is not in text mode; main reports it and skips the
    // measuring.
    if (platform::ScreenMode() != 0) return pixels;
    // Rows from top to bottom, each from left to right: the order in which Measure hands the
    // pixels to the scaler.
    for (int y = 0; y < platform::kTextPixelHeight; ++y)
        for (int x = 0; x < platform::kTextPixelWidth; ++x) pixels.push_back(platform::PixelAt(x, y));
    return pixels;
}

// One measurement: the blended share in percent, and the size of the picture it was taken over.
struct Blend {
    double share = 0;  // of the picture's pixels
    int width = 0, height = 0;
};

// Scales the screen as the window would and counts the output pixels whose colour is not in the
// palette. A blend that happens to equal a palette colour counts as pure.
Blend Measure(const std::vector<std::uint8_t>& pixels, int windowW, int windowH,
              platform::ScaleFilter filter) {
    std::array<std::uint32_t, 256> colours{};
    std::set<std::uint32_t> pure;
    for (std::size_t i = 0; i < torveld3::colours::kStandardColours.size(); ++i) {
        const auto c = torveld3::colours::kStandardColours[i];
        // Packed as opaque alpha, red, green, blue: 255, 255, 85 becomes 0xFFFFFF55. The scaler
        // and the set of pure colours get the same value, since the count below compares whole
        // pixels.
        colours[i] = 0xFF000000u | std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
        pure.insert(colours[i]);
    }
    // The integer filter gets a rectangle that is a whole multiple of the source; the others get
    // the ordinary picture placement.
    const platform::ViewRect view =
        filter == platform::ScaleFilter::kInteger
            ? platform::PlaceWholeMultiple(windowW, windowH, platform::kTextPixelWidth,
                                           platform::kTextPixelHeight)
            : platform::PlacePicture(windowW, windowH);
    platform::Scaler scaler;
    scaler.Configure(platform::kTextPixelWidth, platform::kTextPixelHeight, view.w, view.h, filter);
    // The buffer is as large as the picture, not the window, so margins around it do not dilute
    // the share.
    std::vector<std::uint32_t> out(static_cast<std::size_t>(view.w) * static_cast<std::size_t>(view.h));
    scaler.Draw(pixels.data(), colours, {0, 0, view.w, view.h}, out.data(), view.w);
    std::size_t blended = 0;
    for (const std::uint32_t c : out) blended += pure.contains(c) ? 0 : 1;
    // A picture without pixels gives 0 instead of a division by zero.
    return {out.empty() ? 0.0 : 100.0 * static_cast<double>(blended) / static_cast<double>(out.size()),
            view.w, view.h};
}

}  // namespace

int main(int argc, char** argv) {
    bench::EnterGameCopy("torveld_bench_text_blend");
    std::vector<std::pair<int, int>> sizes;
    for (int i = 1; i < argc; ++i) {
        int w = 0, h = 0;
        // An argument that does not give two positive numbers is skipped; if none is left, the
        // default sizes apply.
        if (std::sscanf(argv[i], "%dx%d", &w, &h) == 2 && w > 0 && h > 0) sizes.emplace_back(w, h);
    }
    if (sizes.empty()) {
        const platform::ViewRect d = platform::InitialWindowSize(0);
        sizes = {{640, 480}, {960, 720}, {1280, 960}, {d.w, d.h}};
    }
    const struct {
        const char* name;
        platform::ScaleFilter filter;
    } filters[] = {{"sharp", platform::ScaleFilter::kSharp},
                   {"linear", platform::ScaleFilter::kLinear},
                   {"nearest", platform::ScaleFilter::kNearest},
                   {"integer", platform::ScaleFilter::kInteger}};
    std::printf("%-22s %-10s %-8s %9s %s\n", "screen", "window", "filter", "blended", "picture");
    for (const Screen& screen : kScreens) {
        // Each screen is played once and its pixels serve every size and filter.
        const auto pixels = TextScreen(screen.script);
        if (pixels.empty()) {
            std::printf("%-22s not a text screen\n", screen.name);
            continue;
        }
        for (const auto& [w, h] : sizes) {
            for (const auto& f : filters) {
                const Blend b = Measure(pixels, w, h, f.filter);
                std::printf("%-22s %4dx%-5d %-8s %8.2f%% %dx%d\n", screen.name, w, h, f.name, b.share,
                            b.width, b.height);
            }
        }
    }
    return 0;
}
