#include "app/core/magnified_view.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "app/core/checked_arithmetic.h"
#include "app/core/image_markers.h"

namespace corvane {
namespace {

// Display row or column `index` of the magnified view looks at this source row or column.
double SourceOf(double centre, int index, int displayCentre) { return centre + (index - displayCentre) / 10.0; }

int NearestPixel(double source, int last) { return std::clamp(RoundHalfEvenChecked<int>(source), 0, last); }

// The view reads at most the source pixels within 48 rows and 64 columns of the centre: 96 and
// 128 tenths of a display span round to at most 97 and 129 whole pixels.
constexpr int kSourceRows = 97;
constexpr int kSourceColumns = 129;

}  // namespace

void DrawMagnifiedView(SharedState& state, double poleRow, double poleColumn) {
  // The view overwrites the image it magnifies, so the source pixels it reads are set aside
  // first. Detection alone writes its own images, so they are no scratch space here.
  const int firstRow = NearestPixel(SourceOf(state.centerX, 0, 480), kLastImageRow);
  const int lastRow = NearestPixel(SourceOf(state.centerX, kImageRows - 1, 480), kLastImageRow);
  const int firstColumn = NearestPixel(SourceOf(state.centerY, 0, 640), kLastImageColumn);
  const int lastColumn = NearestPixel(SourceOf(state.centerY, kImageColumns - 1, 640), kLastImageColumn);
  const int rows = lastRow - firstRow + 1, columns = lastColumn - firstColumn + 1;
  if (rows > kSourceRows || columns > kSourceColumns) throw std::logic_error("magnified view wider than its source");
  std::array<int, kSourceRows * kSourceColumns> source;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      // The full view's own marker is not magnified: the disc drawn below stands for it.
      const int value = PixelOf(state.workImage, firstRow + r, firstColumn + c);
      source[static_cast<std::size_t>(r) * kSourceColumns + static_cast<std::size_t>(c)] =
          value == kPoleMarkerCode ? 0 : value;
    }
  }

  for (int displayRow = 0; displayRow < kImageRows; ++displayRow) {
    const double sourceRow = SourceOf(state.centerX, displayRow, 480);
    const int nearestRow = NearestPixel(sourceRow, kLastImageRow) - firstRow;
    for (int displayColumn = 0; displayColumn < kImageColumns; ++displayColumn) {
      const double sourceColumn = SourceOf(state.centerY, displayColumn, 640);
      int& pixel = PixelOf(state.workImage, displayRow, displayColumn);
      if (OnCrosshair(state.centerX, state.centerY, sourceRow, sourceColumn)) {
        pixel = kCrosshairCode;
      } else if (InPoleDisc(poleRow, poleColumn, sourceRow, sourceColumn)) {
        pixel = kPoleMarkerCode;
      } else {
        const int nearestColumn = NearestPixel(sourceColumn, kLastImageColumn) - firstColumn;
        pixel = source[static_cast<std::size_t>(nearestRow) * kSourceColumns + static_cast<std::size_t>(nearestColumn)];
      }
    }
  }
}

}  // namespace corvane
