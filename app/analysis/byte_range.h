#pragma once
// The working image holds values of 0..255 on the solve path; detection and smoothing work on them
// as bytes. A row is checked once as it is narrowed, before any of its pixels is used.

#include <cstdint>
#include <stdexcept>

#include "app/core/shared_state.h"

namespace corvane {

// Raises std::invalid_argument when a value of the image row lies outside 0..255.
inline void RequireByteRange(const int* row) {
  unsigned bits = 0;  // any value outside 0..255 sets a bit above the lowest 8
  for (int c = 0; c < kImageColumns; ++c) bits |= static_cast<unsigned>(row[c]);
  if (bits > 255u) throw std::invalid_argument("working image value outside 0..255");
}

// Copies one image row of values 0..255 into bytes (any other value raises std::invalid_argument).
inline void NarrowCheckedRow(const int* row, std::uint8_t* bytes) {
  RequireByteRange(row);
  for (int c = 0; c < kImageColumns; ++c) bytes[c] = static_cast<std::uint8_t>(row[c]);
}

}  // namespace corvane
