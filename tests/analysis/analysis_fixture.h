#pragma once
// One shared state for the whole test program (it is large, and every test resets what it
// uses), with helpers that draw rectangles of constant value into the frame-sized images.

#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "app/analysis/star_detection.h"
#include "app/core/shared_state.h"

namespace corvane {

inline SharedState& ReusedState() {
  static const std::unique_ptr<SharedState> state = InitializeSharedState();
  return *state;
}

// Sets rows [row, row + rows) x columns [column, column + columns) of a frame-sized image.
template <typename T>
void FillRectangle(std::vector<T>& image, int row, int column, int rows, int columns, T value) {
  for (int r = row; r < row + rows; ++r) {
    std::fill_n(image.begin() + static_cast<std::ptrdiff_t>(r) * kImageColumns + column, columns, value);
  }
}

template <typename T>
T& PixelAt(std::vector<T>& image, int row, int column) {
  return image[static_cast<std::size_t>(row) * kImageColumns + static_cast<std::size_t>(column)];
}

// A test on the reused state with the detection inputs cleared: an all-zero working image, no
// saturated or ignored pixel and no rectangle being drawn.
class DetectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::fill(state.workImage.begin(), state.workImage.end(), 0);
    std::fill(state.saturationMask.begin(), state.saturationMask.end(), 0);
    std::fill(state.ignoreMask.begin(), state.ignoreMask.end(), 0);
    state.maskCornerSet = false;
  }

  SharedState& state = ReusedState();
  std::unique_ptr<DetectionWork> work = std::make_unique<DetectionWork>();
};

}  // namespace corvane
