// How each graphics mode packs an image's pixels into bytes: one table for
// the platform's image operations and for the generators that write the
// tile files, so that they cannot drift apart.
#pragma once

namespace torveld3::packing {

struct PixelPacking {
    int bits_per_pixel;  // 2, or 1 in each plane, or 8
    int planes;          // each row holds one row of bits per plane, lowest bit's plane first
    int header_scale;    // an image's first word: its width times this
};

// Four colours: 2 bits a pixel, the leftmost in the top bits of a byte.
inline constexpr PixelPacking kTwoBitPacking = {2, 1, 2};
// Sixteen colours: a bit a pixel in each of four planes (blue, green, red,
// intensity), bit 7 leftmost.
inline constexpr PixelPacking kPlanarPacking = {1, 4, 1};
// 256 colours: a byte a pixel.
inline constexpr PixelPacking kBytePacking = {8, 1, 8};

// The bytes of one row of one plane, padded to a whole byte.
constexpr int RowBytes(const PixelPacking& p, int width) { return (width * p.bits_per_pixel + 7) / 8; }

}  // namespace torveld3::packing
