#include "app/core/ignore_mask.h"

#include <algorithm>
#include <cstddef>

#include "app/core/checked_arithmetic.h"
#include "app/core/frame_display.h"

namespace corvane {
namespace {

// Holding the quotient inside the frame before the conversion keeps any cursor position, however
// far off the image, from overflowing.
int FrameIndexOf(int pictureCoordinate, double scale, int last) {
  return FloorChecked<int>(std::clamp(pictureCoordinate / scale, 0.0, static_cast<double>(last)));
}

}  // namespace

void ToggleMaskDrawing(SharedState& state) { state.maskDrawing = !state.maskDrawing; }

void ClearIgnoreMask(SharedState& state) {
  std::fill(state.ignoreMask.begin(), state.ignoreMask.end(), std::uint8_t{0});
}

FramePoint FramePointInPicture(const SharedState& state, int x, int y) {
  const double scale = DisplayScaleOfZoom(state.zoomSelected, state.scale100, state.scale60).value_or(state.scale100);
  return {FrameIndexOf(y, scale, kLastImageRow), FrameIndexOf(x, scale, kLastImageColumn)};
}

void UpdateMaskCursor(SharedState& state, FramePoint point) {
  state.mouseRow = point.row;
  state.mouseColumn = point.column;
  if (state.maskCornerSet) {
    state.rubberBandRow = point.row;
    state.rubberBandColumn = point.column;
  }
}

MaskClick ClickMaskCorner(SharedState& state) {
  if (!state.maskDrawing) return MaskClick::Ignored;
  state.maskCornerSet = !state.maskCornerSet;
  if (state.maskCornerSet) {
    state.maskCorner1Row = state.mouseRow;
    state.maskCorner1Column = state.mouseColumn;
    // The band starts at the corner, not at the far end of the rectangle drawn before, until the
    // cursor moves.
    state.rubberBandRow = state.mouseRow;
    state.rubberBandColumn = state.mouseColumn;
    return MaskClick::FirstCorner;
  }
  state.maskCorner2Row = state.mouseRow;
  state.maskCorner2Column = state.mouseColumn;
  const PixelBox box =
      BoxBetweenCorners(state.maskCorner1Row, state.maskCorner1Column, state.maskCorner2Row, state.maskCorner2Column);
  for (int row = box.top; row <= box.bottom && box.left <= box.right; ++row) {
    const auto rowStart = state.ignoreMask.begin() + static_cast<std::ptrdiff_t>(row) * kImageColumns;
    std::fill(rowStart + box.left, rowStart + box.right + 1, std::uint8_t{1});
  }
  return MaskClick::RectangleAdded;
}

}  // namespace corvane
