#pragma once
// Drawing the markers into the working image (their codes and colours are the frame display's).
// The shapes are shared by the full and the magnified view, so both measure the disc and the
// crosshair the same way.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "app/core/checked_arithmetic.h"
#include "app/core/frame_display.h"
#include "app/core/shared_state.h"

namespace corvane {

inline constexpr int kLastImageRow = kImageRows - 1;  // 959
inline constexpr int kLastImageColumn = kImageColumns - 1;  // 1279

// The pixel (row, column), both inside the image, of a frame-sized image.
inline int& PixelOf(std::vector<int>& image, int row, int column) {
  return image[static_cast<std::size_t>(row) * kImageColumns + static_cast<std::size_t>(column)];
}

// A box of image pixels, bounds included.
struct PixelBox {
  int top = 0, bottom = 0, left = 0, right = 0;
};

// The pixels between two corners given in any order, bounds included, held inside the image.
inline PixelBox BoxBetweenCorners(int row1, int column1, int row2, int column2) {
  return {std::max(0, std::min(row1, row2)), std::min(kLastImageRow, std::max(row1, row2)),
          std::max(0, std::min(column1, column2)), std::min(kLastImageColumn, std::max(column1, column2))};
}

// The image pixels less than 9 pixels from (row, column) both in row and in column, held to the
// image: every pixel of a disc or crosshair about that point lies in it (the box may be empty). A
// point beyond the int range raises ArithmeticOverflow.
inline PixelBox MarkerBox(double row, double column) {
  const int wholeRow = FloorChecked<int>(row), wholeColumn = FloorChecked<int>(column);
  return {std::max(0, CheckedSubtract(wholeRow, 9)), std::min(kLastImageRow, CheckedAdd(wholeRow, 9)),
          std::max(0, CheckedSubtract(wholeColumn, 9)), std::min(kLastImageColumn, CheckedAdd(wholeColumn, 9))};
}

// Whether the point (row, column) lies inside the pole disc of radius 9 pixels (strictly).
inline bool InPoleDisc(double poleRow, double poleColumn, double row, double column) {
  return (poleRow - row) * (poleRow - row) + (poleColumn - column) * (poleColumn - column) < 81;
}

// Whether the point (row, column) lies on the crosshair: arms less than 9 pixels long and less than
// 1 pixel from the centre's row or column.
inline bool OnCrosshair(double centerRow, double centerColumn, double row, double column) {
  const double rowOffset = std::fabs(centerRow - row);
  const double columnOffset = std::fabs(centerColumn - column);
  return (rowOffset < 1 && columnOffset < 9) || (rowOffset < 9 && columnOffset < 1);
}

}  // namespace corvane
