#pragma once
// The smoothing written straight from its double-precision forms: the reference that the smoothing
// must match on every pixel.

#include <vector>

#include "app/core/checked_arithmetic.h"
#include "app/core/shared_state.h"

namespace corvane {

// The double-precision forms of the weighted means, pixel by pixel from a copy of the input.
inline int ReferenceSmoothed(const std::vector<int>& w, int r, int c) {
  const auto at = [&](int row, int column) {
    return static_cast<double>(w[static_cast<std::size_t>(row) * kImageColumns + static_cast<std::size_t>(column)]);
  };
  const int lastRow = kImageRows - 1, lastColumn = kImageColumns - 1;
  const bool odd = ((r + c) & 1) != 0;
  const bool topOrBottom = r == 0 || r == lastRow;
  const bool leftOrRight = c == 0 || c == lastColumn;
  double value;
  if (topOrBottom && leftOrRight) {
    const int r1 = r == 0 ? 1 : lastRow - 1;
    const int c1 = c == 0 ? 1 : lastColumn - 1;
    value = ((at(r, c) + 0.5 * (at(r, c1) + at(r1, c))) + at(r1, c1)) / 3;
  } else if (!topOrBottom && !leftOrRight) {
    const double edges = at(r - 1, c) + at(r + 1, c) + at(r, c - 1) + at(r, c + 1);
    const double diagonals = at(r - 1, c - 1) + at(r - 1, c + 1) + at(r + 1, c - 1) + at(r + 1, c + 1);
    value = odd ? (at(r, c) + 0.5 * (at(r - 1, c) + at(r + 1, c)) + 0.5 * (at(r, c - 1) + at(r, c + 1))) / 3
                : (at(r, c) + 0.25 * edges + 0.25 * diagonals) / 3;
  } else if (topOrBottom) {
    const int inward = r == 0 ? 1 : lastRow - 1;
    value = odd ? ((at(r, c) + at(inward, c)) + 0.5 * (at(r, c - 1) + at(r, c + 1))) / 3
                : (at(r, c) + 0.5 * (at(inward, c - 1) + at(inward, c + 1)) +
                   (at(r, c - 1) + at(r, c + 1) + at(inward, c)) / 3) /
                      3;
  } else {
    const int inward = c == 0 ? 1 : lastColumn - 1;
    value = odd ? ((at(r, c) + at(r, inward)) + 0.5 * (at(r - 1, c) + at(r + 1, c))) / 3
                : (at(r, c) + 0.5 * (at(r - 1, inward) + at(r + 1, inward)) +
                   (at(r - 1, c) + at(r + 1, c) + at(r, inward)) / 3) /
                      3;
  }
  return RoundHalfEvenChecked<int>(value);
}

// The whole image smoothed by the double forms, from an unchanged copy of it.
inline std::vector<int> ReferenceSmoothedImage(const std::vector<int>& image) {
  std::vector<int> smoothed(image.size());
  for (int r = 0; r < kImageRows; ++r) {
    for (int c = 0; c < kImageColumns; ++c) {
      smoothed[static_cast<std::size_t>(r) * kImageColumns + static_cast<std::size_t>(c)] =
          ReferenceSmoothed(image, r, c);
    }
  }
  return smoothed;
}

}  // namespace corvane
