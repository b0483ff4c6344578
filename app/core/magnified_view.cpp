#include "app/core/magnified_view.h"

#include <algorithm>

#include "app/core/checked_arithmetic.h"
#include "app/core/image_markers.h"

namespace corvane {

void DrawMagnifiedView(SharedState& state, double poleRow, double poleColumn) {
  std::vector<int>& scratch = state.detectionImage;
  for (int displayRow = 0; displayRow < kImageRows; ++displayRow) {
    const double sourceRow = state.centerX + (displayRow - 480) / 10.0;
    const int nearestRow = std::clamp(RoundHalfEvenChecked<int>(sourceRow), 0, kLastImageRow);
    for (int displayColumn = 0; displayColumn < kImageColumns; ++displayColumn) {
      const double sourceColumn = state.centerY + (displayColumn - 640) / 10.0;
      int& pixel = PixelOf(scratch, displayRow, displayColumn);
      if (OnCrosshair(state.centerX, state.centerY, sourceRow, sourceColumn)) {
        pixel = kCrosshairCode;
      } else if (InPoleDisc(poleRow, poleColumn, sourceRow, sourceColumn)) {
        pixel = kPoleMarkerCode;
      } else {
        const int nearestColumn = std::clamp(RoundHalfEvenChecked<int>(sourceColumn), 0, kLastImageColumn);
        // The full view's own marker is not magnified: the disc above stands for it.
        const int source = PixelOf(state.workImage, nearestRow, nearestColumn);
        pixel = source == kPoleMarkerCode ? 0 : source;
      }
    }
  }
  std::copy(scratch.begin(), scratch.end(), state.workImage.begin());
}

}  // namespace corvane
