#pragma once
// Frame-sized sets of pixels as one bit per pixel (row-major, 64 pixels to a word): small enough to
// stay in cache while a pass looks up scattered pixels.

#include <cstdint>
#include <cstring>
#include <vector>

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

// Sets the bits of one image row: 1 where its byte is not 0.
inline void PackRowBits(const std::uint8_t* row, int r, PixelBits& bits) {
  constexpr std::uint64_t lowSeven = 0x7F7F7F7F7F7F7F7F;
  std::uint64_t* words = bits.data() + static_cast<std::ptrdiff_t>(r) * (kImageColumns / kPixelsPerBitWord);
  for (int w = 0; w < kImageColumns / kPixelsPerBitWord; ++w) {
    std::uint64_t word = 0;
    for (int chunk = 0; chunk < 8; ++chunk) {
      std::uint64_t eight;
      std::memcpy(&eight, row + w * kPixelsPerBitWord + 8 * chunk, sizeof eight);
      // The top bit of each byte that is not 0, moved to its lowest bit.
      const std::uint64_t nonZero = ((((eight & lowSeven) + lowSeven) | eight) >> 7) & 0x0101010101010101;
      word |= GatherBytesToBits(nonZero) << (8 * chunk);
    }
    words[w] = word;
  }
}

}  // namespace corvane
