#pragma once
// The working image holds values of 0..255 on the solve path; detection and smoothing work on them
// as bytes. A row is checked once as it is narrowed, before any of its pixels is used.

#include <cstdint>
#include <stdexcept>

#include "app/core/shared_state.h"

namespace corvane {

// Copies one image row of values 0..255 into bytes (any other value raises std::invalid_argument;
// the bytes are then not to be used).
inline void NarrowCheckedRow(const int* row, std::uint8_t* bytes) {
  unsigned bits = 0;  // any value outside 0..255 sets a bit above the lowest 8
  for (int c = 0; c < kImageColumns; ++c) {
    bits |= static_cast<unsigned>(row[c]);
    bytes[c] = static_cast<std::uint8_t>(row[c]);
  }
  if (bits > 255u) throw std::invalid_argument("working image value outside 0..255");
}

}  // namespace corvane
