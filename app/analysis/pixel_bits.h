#pragma once
// Frame-sized sets of pixels as one bit per pixel (row-major, 64 pixels to a word): small enough to
// stay in cache while a pass looks up scattered pixels.

#include <cstdint>
#include <cstring>
#include <vector>

#include "app/analysis/byte_vectors.h"
#include "app/core/shared_state.h"

namespace corvane {

inline constexpr int kPixelsPerBitWord = 64;
static_assert(kImageColumns % kPixelsPerBitWord == 0);

using PixelBits = std::vector<std::uint64_t>;

inline PixelBits MakePixelBits() { return PixelBits(kImagePixels / kPixelsPerBitWord); }

inline bool BitAt(const PixelBits& bits, std::size_t pixel) {
  return ((bits[pixel / kPixelsPerBitWord] >> (pixel % kPixelsPerBitWord)) & 1) != 0;
}

inline void SetBit(PixelBits& bits, std::size_t pixel, bool value) {
  const std::uint64_t bit = std::uint64_t{1} << (pixel % kPixelsPerBitWord);
  std::uint64_t& word = bits[pixel / kPixelsPerBitWord];
  word = value ? word | bit : word & ~bit;
}

// Eight bytes of 0 or 1 (byte i at bits 8i..8i+7) as eight bits (byte i at bit i).
inline std::uint64_t GatherBytesToBits(std::uint64_t zeroOrOneBytes) {
  constexpr std::uint64_t gather = 0x0102040810204080;  // byte i's lowest bit to bit 56 + i
  return (zeroOrOneBytes * gather) >> 56;
}

// The bits of 64 pixels: bit i is 1 where lanes(pixels + i) is 1, for a test of sixteen pixels at
// a time whose lanes are 0 or 1.
template <typename SixteenLanes>
std::uint64_t GatherLaneBits(const std::uint8_t* pixels, SixteenLanes lanes) {
  std::uint64_t bits = 0;
  for (int block = 0; block < kPixelsPerBitWord; block += 16) {
    const auto zeroOrOne = lanes(pixels + block);
    std::uint64_t halves[2];
    static_assert(sizeof zeroOrOne == sizeof halves);
    std::memcpy(halves, &zeroOrOne, sizeof halves);
    bits |= GatherBytesToBits(halves[0]) << block | GatherBytesToBits(halves[1]) << (block + 8);
  }
  return bits;
}

// Sets the bits of one image row: 1 where its byte is not 0.
inline void PackRowBits(const std::uint8_t* row, int r, PixelBits& bits) {
  std::uint64_t* words = bits.data() + static_cast<std::ptrdiff_t>(r) * (kImageColumns / kPixelsPerBitWord);
  for (int w = 0; w < kImageColumns / kPixelsPerBitWord; ++w) {
    words[w] = GatherLaneBits(row + w * kPixelsPerBitWord,
                              [](const std::uint8_t* pixels) { return LanesOf(LoadBytes(pixels) != 0) & 1; });
  }
}

}  // namespace corvane
