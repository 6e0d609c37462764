// The scaler: sharp pixels of one size at every window size, for the
// graphics and text screens; a shrunken text screen keeps its strokes.
#include "platform/present/scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace platform {
namespace {

// How many output pixels each source pixel covers along an axis, as the
// sum of its weights.
std::vector<double> Coverage(const AxisTaps& axis, int source) {
    std::vector<double> cover(static_cast<std::size_t>(source));
    for (const AxisSample& s : axis.samples) {
        for (int i = 0; i < s.count; ++i)
            cover[static_cast<std::size_t>(s.first + i)] +=
                axis.weights[static_cast<std::size_t>(s.weight_offset + i)] / double{kWeightOne};
    }
    return cover;
}

// How many output pixels show the source pixel alone.
std::vector<int> SolidCore(const AxisTaps& axis, int source) {
    std::vector<int> core(static_cast<std::size_t>(source));
    for (const AxisSample& s : axis.samples) {
        if (s.count == 1) ++core[static_cast<std::size_t>(s.first)];
    }
    return core;
}

struct Screen {
    int w, h;
};
constexpr Screen kScreens[] = {{320, 200}, {640, 200}, {720, 400}};
// 4:3 places in a window: --scale 1..4, the default window, odd sizes.
constexpr Screen kViews[] = {{320, 240},  {640, 480},   {960, 720}, {1280, 960},
                             {1024, 768}, {1440, 1080}, {800, 600}, {1067, 800}};

TEST(Scaler, SharpGivesEverySourcePixelTheSameSizeWithinOnePixel) {
    for (const Screen& screen : kScreens) {
        for (const Screen& view : kViews) {
            for (const auto& [source, output] : {std::pair{screen.w, view.w}, std::pair{screen.h, view.h}}) {
                if (output < source) continue;  // shrinking: see below
                const AxisTaps axis = MakeAxisTaps(source, output, ScaleFilter::kSharp);
                const double size = static_cast<double>(output) / source;
                const std::vector<double> cover = Coverage(axis, source);
                const std::vector<int> core = SolidCore(axis, source);
                const auto [low, high] = std::minmax_element(cover.begin(), cover.end());
                EXPECT_LE(*high - *low, 1.0) << source << " -> " << output;
                EXPECT_NEAR(*low, size, 0.5) << source << " -> " << output;
                EXPECT_NEAR(*high, size, 0.5) << source << " -> " << output;
                // Sharp: at least the whole multiple less one edge pixel
                // shows each source pixel unmixed.
                const int whole = output / source;
                EXPECT_GE(*std::min_element(core.begin(), core.end()), whole - 1)
                    << source << " -> " << output;
            }
        }
    }
}

TEST(Scaler, NearestIsUnevenWhereTheSizeIsNotWhole) {
    // The fault sharp scaling removes: 720 columns across 960 pixels are
    // one or two pixels wide.
    const std::vector<double> cover = Coverage(MakeAxisTaps(720, 960, ScaleFilter::kNearest), 720);
    EXPECT_EQ(*std::min_element(cover.begin(), cover.end()), 1.0);
    EXPECT_EQ(*std::max_element(cover.begin(), cover.end()), 2.0);
}

TEST(Scaler, LinearMixesWhereSharpKeepsPixelsWhole) {
    const std::vector<int> sharp = SolidCore(MakeAxisTaps(200, 720, ScaleFilter::kSharp), 200);
    const std::vector<int> linear = SolidCore(MakeAxisTaps(200, 720, ScaleFilter::kLinear), 200);
    EXPECT_GE(*std::min_element(sharp.begin(), sharp.end()), 2);
    EXPECT_LT(*std::min_element(linear.begin(), linear.end()), 2);
}

// Sharp softens only the output pixel that a source pixel's edge crosses,
// and mixes just the two pixels on its sides: at the text screen's 720 x
// 400 in the usual windows, as few pixels as any even scaling can.
TEST(Scaler, SharpBlendsOnlyWhereAnEdgeCrossesAnOutputPixel) {
    const struct {
        int source, output, most_blended;
    } cases[] = {
        {720, 960, 480},  // 3 source pixels to 4: two of their three edges cross one
        {400, 720, 320},  // 5 to 9: four of five
        {720, 640, 640},  // shrinking: every output pixel may mix
        {200, 800, 0},    // a whole multiple: none
        {320, 1280, 0},
    };
    for (const auto& c : cases) {
        const AxisTaps taps = MakeAxisTaps(c.source, c.output, ScaleFilter::kSharp);
        int blended = 0;
        for (const AxisSample& s : taps.samples) {
            if (s.count == 1) continue;
            ++blended;
            if (c.output > c.source) {
                EXPECT_EQ(s.count, 2) << c.source << " to " << c.output;
            }
        }
        EXPECT_LE(blended, c.most_blended) << c.source << " to " << c.output;
    }
}

// A picture of colour numbers through the scaler into packed colours.
std::vector<std::uint32_t> Scale(const std::vector<std::uint8_t>& pixels, int w, int h, int outW, int outH,
                                 ScaleFilter filter) {
    std::array<std::uint32_t, 256> colours{};
    for (int i = 0; i < 256; ++i)
        colours[static_cast<std::size_t>(i)] = 0xFF000000u | static_cast<std::uint32_t>(i * 0x010101);
    Scaler scaler;
    scaler.Configure(w, h, outW, outH, filter);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(outW * outH));
    scaler.Draw(pixels.data(), colours, {0, 0, outW, outH}, out.data(), outW);
    return out;
}

TEST(Scaler, AWholeMultipleIsExactlyNearest) {
    std::vector<std::uint8_t> pixels(320 * 200);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>((i * 37) % 251);
    EXPECT_EQ(Scale(pixels, 320, 200, 960, 600, ScaleFilter::kSharp),
              Scale(pixels, 320, 200, 960, 600, ScaleFilter::kNearest));
}

// --scale 1 shows the 720 x 400 text screen in 320 x 240: every one-pixel
// stroke, wherever it stands, still shows (at least a fifth as bright)
// instead of dropping out between samples.
TEST(Scaler, ShrunkenTextKeepsEveryOnePixelStroke) {
    for (const auto& [source, output] : {std::pair{720, 320}, std::pair{400, 240}}) {
        std::vector<int> strongest(static_cast<std::size_t>(source), 0);
        const AxisTaps axis = MakeAxisTaps(source, output, ScaleFilter::kSharp);
        for (const AxisSample& s : axis.samples) {
            for (int i = 0; i < s.count; ++i) {
                int& w = strongest[static_cast<std::size_t>(s.first + i)];
                w = std::max(w, axis.weights[static_cast<std::size_t>(s.weight_offset + i)]);
            }
        }
        for (int at = 0; at < source; ++at)
            ASSERT_GE(strongest[static_cast<std::size_t>(at)], kWeightOne / 5)
                << source << " -> " << output << " at " << at;
    }
    // And through the scaler: a one-pixel column of white shows.
    std::vector<std::uint8_t> pixels(720 * 400, 0);
    for (int y = 0; y < 400; ++y) pixels[static_cast<std::size_t>(y * 720 + 359)] = 255;
    const std::vector<std::uint32_t> out = Scale(pixels, 720, 400, 320, 240, ScaleFilter::kSharp);
    EXPECT_GE(*std::max_element(out.begin(), out.end()) & 0xFF, 255u / 5);
}

// Each output pixel straight from the taps: across, then down, every
// channel mixed to whole units as the scaler does.
std::uint32_t Mixed(const AxisTaps& axis, int at, const auto& colourOf) {
    const AxisSample& s = axis.samples[static_cast<std::size_t>(at)];
    if (s.count == 1) return colourOf(s.first);
    std::uint32_t redBlue = 0, green = 0;
    for (int i = 0; i < s.count; ++i) {
        const auto w =
            static_cast<std::uint32_t>(axis.weights[static_cast<std::size_t>(s.weight_offset + i)]);
        redBlue += (colourOf(s.first + i) & 0xFF00FFu) * w;
        green += (colourOf(s.first + i) & 0x00FF00u) * w;
    }
    return 0xFF000000u | ((redBlue >> 8) & 0xFF00FFu) | ((green >> 8) & 0x00FF00u);
}

std::vector<std::uint32_t> ScaleByTaps(const std::vector<std::uint8_t>& pixels, int w, int h, int outW,
                                       int outH, ScaleFilter filter) {
    const AxisTaps columns = MakeAxisTaps(w, outW, filter), rows = MakeAxisTaps(h, outH, filter);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(outW * outH));
    for (int y = 0; y < outH; ++y) {
        for (int x = 0; x < outW; ++x) {
            out[static_cast<std::size_t>(y * outW + x)] = Mixed(rows, y, [&](int row) {
                return Mixed(columns, x, [&](int column) {
                    return 0xFF000000u | pixels[static_cast<std::size_t>(row * w + column)] * 0x010101u;
                });
            });
        }
    }
    return out;
}

// Pictures the scaler's short cuts meet: rows repeating the row above (a
// text screen), runs of one colour, a repeat broken by one pixel, noise.
std::vector<std::uint8_t> TestPicture(int kind, int w, int h) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w * h), 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            auto& p = pixels[static_cast<std::size_t>(y * w + x)];
            const unsigned noise = static_cast<unsigned>(x * 7919 + y * 104729) % 251;
            if (kind == 0) p = (y / 16) % 3 == 1 && x % 9 < 7 && (x / 9) % 2 == 0 ? 200 : 10;
            if (kind == 1) p = static_cast<std::uint8_t>(x / 40 * 30 + y / 50 * 7);
            if (kind == 2) p = (x == w / 2 && y % 5 == 3) ? 255 : 0;
            if (kind == 3) p = static_cast<std::uint8_t>(noise);
        }
    }
    return pixels;
}

TEST(Scaler, EveryOutputPixelIsTheMixOfItsTaps) {
    const Screen views[] = {{960, 720}, {1280, 960}, {320, 240}, {1000, 700}};
    for (const Screen& screen : kScreens) {
        for (const Screen& view : views) {
            for (const ScaleFilter filter :
                 {ScaleFilter::kNearest, ScaleFilter::kSharp, ScaleFilter::kLinear}) {
                for (int kind = 0; kind < 4; ++kind) {
                    const std::vector<std::uint8_t> pixels = TestPicture(kind, screen.w, screen.h);
                    ASSERT_EQ(Scale(pixels, screen.w, screen.h, view.w, view.h, filter),
                              ScaleByTaps(pixels, screen.w, screen.h, view.w, view.h, filter))
                        << screen.w << "x" << screen.h << " -> " << view.w << "x" << view.h << " filter "
                        << static_cast<int>(filter) << " picture " << kind;
                }
            }
        }
    }
}

TEST(Scaler, ARectangleDrawnAloneMatchesTheWholePicture) {
    const std::vector<std::uint8_t> pixels = TestPicture(0, 720, 400);
    const std::vector<std::uint32_t> whole = Scale(pixels, 720, 400, 960, 720, ScaleFilter::kSharp);
    std::array<std::uint32_t, 256> colours{};
    for (int i = 0; i < 256; ++i)
        colours[static_cast<std::size_t>(i)] = 0xFF000000u | static_cast<std::uint32_t>(i * 0x010101);
    Scaler scaler;
    scaler.Configure(720, 400, 960, 720, ScaleFilter::kSharp);
    // Pieces that start and end inside glyph rows and inside the repeats.
    for (const PixelRect r : {PixelRect{13, 17, 400, 45}, PixelRect{0, 0, 1, 1},
                              PixelRect{955, 700, 960, 720}, PixelRect{100, 30, 101, 300}}) {
        std::vector<std::uint32_t> out(whole.size(), 0);
        scaler.Draw(pixels.data(), colours, r, out.data(), 960);
        for (int y = 0; y < 720; ++y) {
            for (int x = 0; x < 960; ++x) {
                const bool inside = x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1;
                const auto at = static_cast<std::size_t>(y * 960 + x);
                ASSERT_EQ(out[at], inside ? whole[at] : 0u)
                    << "rectangle " << r.x0 << "," << r.y0 << " at " << x << "," << y;
            }
        }
    }
}

TEST(Scaler, AChangedSourceRectangleNamesEveryOutputPixelReadingIt) {
    Scaler scaler;
    scaler.Configure(320, 200, 960, 720, ScaleFilter::kSharp);
    const PixelRect out = scaler.Affected({10, 20, 11, 21});
    EXPECT_EQ(out.x0, 30);
    EXPECT_EQ(out.x1, 33);
    // 3.6 rows a pixel: its rows, and the blended edges above and below.
    EXPECT_LE(out.y0, 72);
    EXPECT_GE(out.y1, 75);
    EXPECT_LE(out.y1 - out.y0, 6);
}

TEST(Scaler, FilterNames) {
    EXPECT_EQ(ScaleFilterFromName("sharp"), ScaleFilter::kSharp);
    EXPECT_EQ(ScaleFilterFromName("nearest"), ScaleFilter::kNearest);
    EXPECT_EQ(ScaleFilterFromName("linear"), ScaleFilter::kLinear);
    EXPECT_EQ(ScaleFilterFromName("integer"), ScaleFilter::kInteger);
    EXPECT_EQ(ScaleFilterFromName("Sharp"), std::nullopt);
    EXPECT_EQ(ScaleFilterFromName(""), std::nullopt);
}

}  // namespace
}  // namespace platform
