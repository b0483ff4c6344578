/*
 * Overwrites pixels of the working image with drawing codes above the grey range, which
 * ColourOfValue later turns into colours. Where shapes overlap, the function called last wins.
 */
#include "app/core/guidance_overlay.h"

#include <algorithm>
#include <cstddef>

#include "app/core/image_markers.h"

namespace corvane {

void DrawIgnoreMask(SharedState& state) {
  for (std::size_t i = 0; i < state.ignoreMask.size(); ++i) {
    // The mask index is used for both arrays, so the working image must be at least as long as the
    // mask.
    if (state.ignoreMask[i] != 0) state.workImage[i] = kIgnoreMaskCode;
  }
}

void DrawRubberBand(SharedState& state) {
  if (!state.maskCornerSet) return;
  const PixelBox box =
      BoxBetweenCorners(state.maskCorner1Row, state.maskCorner1Column, state.rubberBandRow, state.rubberBandColumn);
  for (int r = box.top; r <= box.bottom; ++r) {
    for (int c = box.left; c <= box.right; ++c) PixelOf(state.workImage, r, c) = kRubberBandCode;
  }
}

void DrawCrosshair(SharedState& state) {
  const PixelBox box = MarkerBox(state.centerX, state.centerY);
  for (int r = box.top; r <= box.bottom; ++r) {
    for (int c = box.left; c <= box.right; ++c) {
      // The box only limits the search; OnCrosshair picks the pixels within it.
      if (OnCrosshair(state.centerX, state.centerY, r, c)) PixelOf(state.workImage, r, c) = kCrosshairCode;
    }
  }
}

}  // namespace corvane
