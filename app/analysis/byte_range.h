#pragma once
// Detection and smoothing keep their sums in an int because the working image holds values of
// 0..255; each checks a row once before it uses any of its pixels.

#include <stdexcept>

#include "app/core/shared_state.h"

namespace corvane {

// Raises std::invalid_argument when a value of the image row lies outside 0..255.
inline void RequireByteRange(const int* row) {
  unsigned bits = 0;  // any value outside 0..255 sets a bit above the lowest 8
  for (int c = 0; c < kImageColumns; ++c) bits |= static_cast<unsigned>(row[c]);
  if (bits > 255u) throw std::invalid_argument("working image value outside 0..255");
}

}  // namespace corvane
