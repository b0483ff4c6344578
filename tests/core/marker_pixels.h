#pragma once
// Reading drawn markers back out of a frame-sized image.

#include <cstddef>
#include <set>
#include <utility>
#include <vector>

#include "app/core/shared_state.h"

namespace corvane {

using Pixel = std::pair<int, int>;  // (row, column)

// Every pixel of the image that holds the code.
inline std::set<Pixel> PixelsWithCode(const std::vector<int>& image, int code) {
  std::set<Pixel> pixels;
  for (std::size_t i = 0; i < image.size(); ++i) {
    if (image[i] == code) pixels.insert({static_cast<int>(i) / kImageColumns, static_cast<int>(i) % kImageColumns});
  }
  return pixels;
}

inline int ValueAt(const std::vector<int>& image, int row, int column) {
  return image[static_cast<std::size_t>(row) * kImageColumns + static_cast<std::size_t>(column)];
}

}  // namespace corvane
