// The picture resampled to the size of its place in the window, one axis at
// a time, and only over the rectangles that changed. Colours are packed as
// 0xAARRGGBB with the alpha byte set.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/present/scale_filter.h"

namespace platform {

// Half-open: x0 <= x < x1, y0 <= y < y1.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
    bool operator==(const PixelRect&) const = default;
};

// One output pixel of an axis reads `count` source pixels from `first`,
// with weights out of kWeightOne.
constexpr int kWeightOne = 256;
struct AxisSample {
    int first = 0;
    int count = 1;
    int weight_offset = 0;  // into AxisTaps::weights
};

struct AxisTaps {
    std::vector<AxisSample> samples;            // one per output pixel
    std::vector<int> weights;                   // count per sample, summing to kWeightOne
    std::vector<int> output_begin, output_end;  // per source pixel: the output pixels reading it
};

// The taps for `source` pixels shown across `output` pixels.
AxisTaps MakeAxisTaps(int source, int output, ScaleFilter filter);

class Scaler {
public:
    // Sets the sizes and filter; a change rebuilds the taps.
    void Configure(int sourceW, int sourceH, int outputW, int outputH, ScaleFilter filter);
    int OutputW() const { return output_w_; }
    int OutputH() const { return output_h_; }

    // The output pixels that depend on the source pixels of `source`.
    PixelRect Affected(PixelRect source) const;

    // Draws the output pixels of `out` from the source's colour numbers;
    // `target` is the output's pixel (0, 0), `pitch` its row length in pixels.
    void Draw(const std::uint8_t* source, const std::array<std::uint32_t, 256>& colours, PixelRect out,
              std::uint32_t* target, int pitch);

private:
    int source_w_ = 0, source_h_ = 0, output_w_ = 0, output_h_ = 0;
    ScaleFilter filter_ = ScaleFilter::kSharp;
    AxisTaps columns_, rows_;
    int most_row_taps_ = 1;                 // the most source rows an output row reads
    std::vector<std::uint32_t> resampled_;  // Draw: the source rows resampled across, in turn
    std::vector<bool> repeats_above_;       // Draw: which of them repeat the row above
};

}  // namespace platform
