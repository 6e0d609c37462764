/*
 * Keeps a scaled picture in a target buffer up to date by redrawing only what changed. Update
 * compares the new picture with a copy of the last one, joins changed tiles into rectangles, has
 * the scaler draw the output areas they affect, and then brings the copy up to date. A new output
 * size, filter, picture size or palette makes it redraw everything. The target must still hold
 * what the previous call drew, since unchanged areas are not drawn again.
 */
#include "platform/present/scaled_frame.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// Small enough that a changed cell of the game redraws little more than
// itself, large enough that a busy frame stays a few rectangles.
constexpr int kTile = 16;

// Palette entries past 256 are ignored, and colours the palette lacks stay 0.
std::array<std::uint32_t, 256> PackColours(const std::vector<Rgb>& palette) {
    std::array<std::uint32_t, 256> colours{};
    for (std::size_t i = 0; i < palette.size() && i < colours.size(); ++i) {
        const Rgb c = palette[i];
        colours[i] = 0xFF000000u | std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
    }
    return colours;
}

}  // namespace

// Both pictures must have the same size, as rows are compared at the same offsets. The rectangles
// enclose the changes in whole tiles, clipped to the picture, and do not overlap.
std::vector<PixelRect> ChangedRegions(const Picture& before, const Picture& after, PictureRows rows) {
    const int w = after.width, h = after.height;
    const int tilesAcross = (w + kTile - 1) / kTile;
    const int firstRow = std::max(0, rows.first), endRow = std::min(h, rows.end);
    std::vector<PixelRect> done, open;
    std::vector<bool> changed(static_cast<std::size_t>(tilesAcross));
    // Rows 20 to 39 visit the tile rows at 16 and 32. Only the asked rows are compared, but a
    // rectangle still spans its tiles' full height.
    for (int ty = firstRow / kTile; ty * kTile < endRow; ++ty) {
        const int y0 = ty * kTile, y1 = std::min(h, y0 + kTile);
        std::fill(changed.begin(), changed.end(), false);
        for (int y = std::max(y0, firstRow); y < std::min(y1, endRow); ++y) {
            const auto row = static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
            // Most rows are unchanged: one comparison each.
            if (std::memcmp(&before.pixels[row], &after.pixels[row], static_cast<std::size_t>(w)) == 0)
                continue;
            for (int tx = 0; tx < tilesAcross; ++tx) {
                // One differing row is enough to mark a tile, so later rows skip it.
                if (changed[static_cast<std::size_t>(tx)]) continue;
                const int x0 = tx * kTile, n = std::min(w, x0 + kTile) - x0;
                changed[static_cast<std::size_t>(tx)] =
                    std::memcmp(&before.pixels[row + static_cast<std::size_t>(x0)],
                                &after.pixels[row + static_cast<std::size_t>(x0)],
                                static_cast<std::size_t>(n)) != 0;
            }
        }
        // Runs of changed tiles; a run under an open rectangle of the same
        // width makes it taller.
        std::vector<PixelRect> next;
        for (int tx = 0; tx < tilesAcross;) {
            if (!changed[static_cast<std::size_t>(tx)]) {
                ++tx;
                continue;
            }
            int end = tx;
            while (end < tilesAcross && changed[static_cast<std::size_t>(end)]) ++end;
            PixelRect run{tx * kTile, y0, std::min(w, end * kTile), y1};
            // Both sides must match for the union to stay a rectangle. Tiles 2 and 3 changed in
            // the tile rows at 0 and 16 give one rectangle from (32, 0) to (64, 32).
            const auto above = std::find_if(open.begin(), open.end(), [&](const PixelRect& r) {
                return r.x0 == run.x0 && r.x1 == run.x1;
            });
            if (above != open.end()) {
                run.y0 = above->y0;
                open.erase(above);
            }
            next.push_back(run);
            tx = end;
        }
        // What is left in `open` found no run to continue it, so it can grow no further.
        done.insert(done.end(), open.begin(), open.end());
        open = std::move(next);
    }
    done.insert(done.end(), open.begin(), open.end());
    return done;
}

// Repeating the same settings keeps the frame valid, so this can be called before every update
// without forcing a full redraw.
void ScaledFrame::SetOutput(int width, int height, ScaleFilter filter) {
    if (width == width_ && height == height_ && filter == filter_) return;
    width_ = width;
    height_ = height;
    filter_ = filter;
    valid_ = false;
}

// Without `change` every row is compared. The returned list is a member that the next call clears.
const std::vector<PixelRect>& ScaledFrame::Update(const Picture& picture, std::uint32_t* target, int pitch,
                                                  const PictureChange* change) {
    drawn_.clear();
    if (width_ <= 0 || height_ <= 0 || picture.width <= 0 || picture.height <= 0) return drawn_;
    scaler_.Configure(picture.width, picture.height, width_, height_, filter_);
    const bool sameShape = valid_ && shown_.width == picture.width && shown_.height == picture.height;
    // Pixels are palette indices, so a new palette can alter the output where no pixel differs.
    const bool sameColours = sameShape && shown_.palette == picture.palette;
    if (!sameColours) colours_ = PackColours(picture.palette);
    std::vector<PixelRect> changed;
    if (sameColours) {
        // A picture of the source's that this frame missed may differ
        // anywhere.
        const bool follows = change != nullptr && shown_serial_ && *shown_serial_ + 1 == change->serial;
        // After serial 7, a change numbered 8 limits the comparison to its rows; one numbered 9
        // means a picture was missed, and all rows are compared.
        changed = ChangedRegions(shown_, picture, follows ? change->rows : kAllRows);
        for (const PixelRect& r : changed) drawn_.push_back(scaler_.Affected(r));
    } else {
        drawn_.push_back({0, 0, width_, height_});
    }
    for (const PixelRect& r : drawn_) scaler_.Draw(picture.pixels.data(), colours_, r, target, pitch);
    if (!sameColours) {
        shown_ = picture;
    } else {
        // Only the changed pieces are copied into what the target shows.
        for (const PixelRect& r : changed) {
            // The other pixels compared equal already, so these copies make `shown_` match the
            // picture again for the next comparison.
            for (int y = r.y0; y < r.y1; ++y) {
                const auto at = static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                                static_cast<std::size_t>(r.x0);
                std::memcpy(&shown_.pixels[at], &picture.pixels[at], static_cast<std::size_t>(r.x1 - r.x0));
            }
        }
    }
    valid_ = true;
    // With no serial kept, the next call cannot rely on its row range and compares everything.
    shown_serial_ = change != nullptr ? std::optional(change->serial) : std::nullopt;
    return drawn_;
}

}  // namespace platform
