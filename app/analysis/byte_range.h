#pragma once
// The working image holds values of 0..255 on the solve path; detection and smoothing work on them
// as bytes. A row is checked once as it is narrowed, before any of its pixels is used.

#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "app/core/shared_state.h"

namespace corvane {

// Copies one image row of values 0..255 into bytes (any other value raises std::invalid_argument;
// the bytes are then not to be used).
// Four values at a time.
inline void NarrowCheckedRow(const int* row, std::uint8_t* bytes) {
  using Values = std::uint32_t __attribute__((vector_size(16)));
  using Narrowed = std::uint8_t __attribute__((vector_size(4)));
  Values bits{};  // any value outside 0..255 sets a bit above the lowest 8
  for (int c = 0; c < kImageColumns; c += 4) {
    Values values;
    std::memcpy(&values, row + c, sizeof values);
    bits |= values;
    const Narrowed narrowed = __builtin_convertvector(values, Narrowed);
    std::memcpy(bytes + c, &narrowed, sizeof narrowed);
  }
  if (((bits[0] | bits[1] | bits[2] | bits[3]) & ~0xFFu) != 0) {
    throw std::invalid_argument("working image value outside 0..255");
  }
}

}  // namespace corvane
