#include "platform/present/scaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <utility>

namespace platform {

namespace {

struct Tap {
    int source;
    double weight;
};

// Output pixel u of `output` (centre u + 0.5) as source coordinates.
double SourceCentre(int u, int source, int output) { return (u + 0.5) * source / output - 0.5; }

// Linear between the centres of the source pixels.
std::vector<Tap> LinearTaps(int u, int source, int output) {
    const double p = std::clamp(SourceCentre(u, source, output), 0.0, source - 1.0);
    const int i0 = static_cast<int>(std::floor(p));
    const int i1 = std::min(i0 + 1, source - 1);
    const double f = p - i0;
    if (i0 == i1 || f == 0.0) return {{i0, 1.0}};
    return {{i0, 1.0 - f}, {i1, f}};
}

// Enlarging, an edge that crosses an output pixel within a quarter of its
// side is moved to that side: the pixel shows one source pixel whole, and no
// source pixel's size is off by more than half an output pixel.
constexpr double kEdgeSnap = 0.25;

// Each output pixel the mean of the source it covers: shrinking, thin
// strokes fade instead of dropping out; enlarging, only the output pixels
// an edge crosses are mixed.
std::vector<Tap> AreaTaps(int u, int source, int output) {
    const double span = static_cast<double>(source) / output;
    const double lo = u * span, hi = (u + 1) * span;
    std::vector<Tap> taps;
    for (int s = static_cast<int>(std::floor(lo)); s < source && s < hi; ++s) {
        const double overlap = std::min(hi, s + 1.0) - std::max(lo, static_cast<double>(s));
        if (overlap > 0) taps.push_back({s, overlap / span});
    }
    if (output > source && taps.size() == 2) {
        if (taps[0].weight < kEdgeSnap) return {{taps[1].source, 1.0}};
        if (taps[1].weight < kEdgeSnap) return {{taps[0].source, 1.0}};
    }
    return taps;
}

std::vector<Tap> TapsFor(int u, int source, int output, ScaleFilter filter) {
    if (filter == ScaleFilter::kNearest) {
        const int s = static_cast<int>((2LL * u + 1) * source / (2LL * output));
        return {{std::min(s, source - 1), 1.0}};
    }
    if (filter == ScaleFilter::kLinear && output >= source) return LinearTaps(u, source, output);
    // Sharp (and integer, drawn at a whole multiple where this is nearest
    // pixel): an output pixel inside one source pixel shows it pure; only
    // one that a source pixel's edge crosses well inside is blended, by the
    // share each side covers. Every source pixel keeps its size within half
    // an output pixel, and no more than one output pixel per edge is soft.
    return AreaTaps(u, source, output);
}

// Weights in whole units summing to exactly kWeightOne; taps that round
// to nothing are dropped from the ends.
void AddSample(std::vector<Tap> taps, AxisTaps& axis) {
    std::vector<int> units;
    int sum = 0;
    for (const Tap& t : taps) {
        units.push_back(static_cast<int>(std::lround(t.weight * kWeightOne)));
        sum += units.back();
    }
    const auto heaviest = std::max_element(units.begin(), units.end()) - units.begin();
    units[static_cast<std::size_t>(heaviest)] += kWeightOne - sum;
    std::size_t begin = 0, end = units.size();
    while (begin + 1 < end && units[begin] == 0) ++begin;
    while (end - 1 > begin && units[end - 1] == 0) --end;
    axis.samples.push_back(
        {taps[begin].source, static_cast<int>(end - begin), static_cast<int>(axis.weights.size())});
    axis.weights.insert(axis.weights.end(), units.begin() + static_cast<long>(begin),
                        units.begin() + static_cast<long>(end));
}

constexpr std::uint32_t kOpaque = 0xFF000000u;

// Packed colours mixed by weight, two channels at a time.
struct Mix {
    std::uint32_t red_blue = 0, green = 0;
    void Add(std::uint32_t colour, int weight) {
        const auto w = static_cast<std::uint32_t>(weight);
        red_blue += (colour & 0xFF00FFu) * w;
        green += (colour & 0x00FF00u) * w;
    }
    std::uint32_t Colour() const {
        return kOpaque | ((red_blue >> 8) & 0xFF00FFu) | ((green >> 8) & 0x00FF00u);
    }
};

}  // namespace

std::optional<ScaleFilter> ScaleFilterFromName(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kScaleFilterNames); ++i)
        if (name == kScaleFilterNames[i]) return static_cast<ScaleFilter>(i);
    return std::nullopt;
}

AxisTaps MakeAxisTaps(int source, int output, ScaleFilter filter) {
    AxisTaps axis;
    if (source <= 0 || output <= 0) return axis;
    axis.output_begin.assign(static_cast<std::size_t>(source), output);
    axis.output_end.assign(static_cast<std::size_t>(source), 0);
    for (int u = 0; u < output; ++u) {
        AddSample(TapsFor(u, source, output, filter), axis);
        const AxisSample& s = axis.samples.back();
        for (int i = s.first; i < s.first + s.count; ++i) {
            auto& begin = axis.output_begin[static_cast<std::size_t>(i)];
            auto& end = axis.output_end[static_cast<std::size_t>(i)];
            begin = std::min(begin, u);
            end = std::max(end, u + 1);
        }
    }
    return axis;
}

void Scaler::Configure(int sourceW, int sourceH, int outputW, int outputH, ScaleFilter filter) {
    if (sourceW == source_w_ && sourceH == source_h_ && outputW == output_w_ && outputH == output_h_ &&
        filter == filter_)
        return;
    source_w_ = sourceW;
    source_h_ = sourceH;
    output_w_ = outputW;
    output_h_ = outputH;
    filter_ = filter;
    columns_ = MakeAxisTaps(sourceW, outputW, filter);
    rows_ = MakeAxisTaps(sourceH, outputH, filter);
    most_row_taps_ = 1;
    for (const AxisSample& r : rows_.samples) most_row_taps_ = std::max(most_row_taps_, r.count);
}

PixelRect Scaler::Affected(PixelRect source) const {
    const auto span = [](const AxisTaps& axis, int from, int to, int& begin, int& end) {
        begin = static_cast<int>(axis.samples.size());
        end = 0;
        for (int s = std::max(from, 0); s < to && s < static_cast<int>(axis.output_begin.size()); ++s) {
            begin = std::min(begin, axis.output_begin[static_cast<std::size_t>(s)]);
            end = std::max(end, axis.output_end[static_cast<std::size_t>(s)]);
        }
    };
    PixelRect out;
    span(columns_, source.x0, source.x1, out.x0, out.x1);
    span(rows_, source.y0, source.y1, out.y0, out.y1);
    return out;
}

namespace {

// One source row resampled across into `row`: output columns x0..x1 - 1.
// Taps that all read one colour give that colour as a mix of them would.
void ResampleRow(const std::uint8_t* in, const std::array<std::uint32_t, 256>& colours,
                 const AxisTaps& columns, int x0, int x1, std::uint32_t* row) {
    for (int x = x0; x < x1; ++x) {
        const AxisSample& c = columns.samples[static_cast<std::size_t>(x)];
        const std::uint8_t* taps = in + c.first;
        if (c.count == 1) {
            row[x - x0] = colours[taps[0]];
            continue;
        }
        if (std::all_of(taps + 1, taps + c.count, [&](std::uint8_t v) { return v == taps[0]; })) {
            row[x - x0] = kOpaque | colours[taps[0]];
            continue;
        }
        Mix mix;
        for (int i = 0; i < c.count; ++i)
            mix.Add(colours[taps[i]], columns.weights[static_cast<std::size_t>(c.weight_offset + i)]);
        row[x - x0] = mix.Colour();
    }
}

}  // namespace

void Scaler::Draw(const std::uint8_t* source, const std::array<std::uint32_t, 256>& colours, PixelRect out,
                  std::uint32_t* target, int pitch) {
    out.x0 = std::max(out.x0, 0);
    out.y0 = std::max(out.y0, 0);
    out.x1 = std::min(out.x1, output_w_);
    out.y1 = std::min(out.y1, output_h_);
    if (out.Empty()) return;
    const int width = out.x1 - out.x0;
    const auto uwidth = static_cast<std::size_t>(width);
    const AxisSample& left = columns_.samples[static_cast<std::size_t>(out.x0)];
    const AxisSample& right = columns_.samples[static_cast<std::size_t>(out.x1 - 1)];
    const auto columnsRead = static_cast<std::size_t>(right.first + right.count - left.first);
    // The source rows resampled across are kept only while output rows
    // still read them: a few rows, not a copy of the whole picture.
    const auto ring = static_cast<std::size_t>(most_row_taps_);
    resampled_.resize(ring * uwidth);
    repeats_above_.resize(ring);
    const auto slot = [&](int s) { return static_cast<std::size_t>(s) % ring; };
    const auto resampled = [&](int s) { return &resampled_[slot(s) * uwidth]; };
    int lastMade = -2;
    const auto make = [&](int s) {
        const std::uint8_t* in = source + static_cast<std::ptrdiff_t>(s) * source_w_;
        // A row the same as the one above it over the columns read (most
        // rows of a text screen) is resampled the same.
        const bool repeats =
            lastMade == s - 1 && std::memcmp(in + left.first, in - source_w_ + left.first, columnsRead) == 0;
        if (repeats) std::memcpy(resampled(s), resampled(s - 1), uwidth * sizeof(std::uint32_t));
        else ResampleRow(in, colours, columns_, out.x0, out.x1, resampled(s));
        repeats_above_[slot(s)] = repeats;
        lastMade = s;
    };
    // Down: each output row from one resampled row, or a mix of a few.
    for (int y = out.y0; y < out.y1; ++y) {
        const AxisSample& r = rows_.samples[static_cast<std::size_t>(y)];
        for (int s = std::max(lastMade + 1, r.first); s < r.first + r.count; ++s) make(s);
        std::uint32_t* dest = target + static_cast<std::ptrdiff_t>(y) * pitch + out.x0;
        const std::uint32_t* first = resampled(r.first);
        if (r.count == 1) {
            std::memcpy(dest, first, uwidth * sizeof *dest);
            continue;
        }
        bool oneRow = true;
        for (int s = r.first + 1; s < r.first + r.count; ++s) oneRow = oneRow && repeats_above_[slot(s)];
        if (oneRow) {
            for (int x = 0; x < width; ++x) dest[x] = kOpaque | first[x];
            continue;
        }
        const int* weights = &rows_.weights[static_cast<std::size_t>(r.weight_offset)];
        if (r.count == 2) {
            const std::uint32_t* second = resampled(r.first + 1);
            for (int x = 0; x < width; ++x) {
                if (first[x] == second[x]) {
                    dest[x] = kOpaque | first[x];
                    continue;
                }
                Mix mix;
                mix.Add(first[x], weights[0]);
                mix.Add(second[x], weights[1]);
                dest[x] = mix.Colour();
            }
            continue;
        }
        for (int x = 0; x < width; ++x) {
            Mix mix;
            for (int i = 0; i < r.count; ++i) mix.Add(resampled(r.first + i)[x], weights[i]);
            dest[x] = mix.Colour();
        }
    }
}

}  // namespace platform
