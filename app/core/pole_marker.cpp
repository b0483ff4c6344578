#include "app/core/pole_marker.h"

#include <algorithm>

#include "app/core/checked_arithmetic.h"
#include "app/core/image_markers.h"

namespace corvane {
namespace {

constexpr int kLeft = 1, kRight = 2, kTop = 3, kBottom = 6;
constexpr int kShaftDepths = 70;  // depths 0..69
constexpr int kHeadDepths = 35;  // depths 0..34: the arms open to 18 pixels either side
constexpr int kCornerArrowLength = 50;  // n = 0..49

void DrawDisc(std::vector<int>& image, double poleRow, double poleColumn) {
  const PixelBox box = MarkerBox(poleRow, poleColumn);
  for (int r = box.top; r <= box.bottom; ++r) {
    for (int c = box.left; c <= box.right; ++c) {
      if (InPoleDisc(poleRow, poleColumn, r, c)) PixelOf(image, r, c) = kPoleMarkerCode;
    }
  }
}

// An arrow pointing out of the image through one border, its tip on the border at tipPosition:
// depth counts from that border inwards, position runs along it; positions beyond the image are
// left out.
void DrawBorderArrow(std::vector<int>& image, int borderCode, int tipPosition) {
  const bool alongRows = borderCode == kLeft || borderCode == kRight;
  const auto set = [&](int depth, int position) {
    if (position < 0 || position > (alongRows ? kLastImageRow : kLastImageColumn)) return;
    switch (borderCode) {
      case kLeft:
        PixelOf(image, position, depth) = kPoleMarkerCode;
        break;
      case kRight:
        PixelOf(image, position, kLastImageColumn - depth) = kPoleMarkerCode;
        break;
      case kTop:
        PixelOf(image, depth, position) = kPoleMarkerCode;
        break;
      default:
        PixelOf(image, kLastImageRow - depth, position) = kPoleMarkerCode;
        break;
    }
  };
  for (int depth = 0; depth < kShaftDepths; ++depth) {
    for (int offset = -1; offset <= 1; ++offset) set(depth, tipPosition + offset);
  }
  for (int depth = 0; depth < kHeadDepths; ++depth) {
    const int spread = depth / 2;
    for (int offset = -1; offset <= 1; ++offset) {
      set(depth, tipPosition - spread + offset);
      set(depth, tipPosition + spread + offset);
    }
  }
}

// An arrow with its tip in one corner: i counts from the corner's row edge, j from its column
// edge; points beyond the image are left out.
void DrawCornerArrow(std::vector<int>& image, int borderCode) {
  const bool top = borderCode < kBottom;
  const bool left = borderCode - (top ? kTop : kBottom) == kLeft;
  const auto set = [&](int i, int j) {
    if (i < 0 || j < 0) return;
    PixelOf(image, top ? i : kLastImageRow - i, left ? j : kLastImageColumn - j) = kPoleMarkerCode;
  };
  for (int n = 0; n < kCornerArrowLength; ++n) {
    const int half = n / 2;
    for (int offset = -1; offset <= 1; ++offset) {
      set(n, n + offset);  // the diagonal shaft
      set(half + offset, n);  // the arm along the row edge
      set(n, half + offset);  // the arm along the column edge
    }
  }
}

}  // namespace

ClampedPole ClampPole(double poleRow, double poleColumn) {
  ClampedPole pole{RoundHalfEvenChecked<int>(poleRow), RoundHalfEvenChecked<int>(poleColumn), 0};
  if (pole.row < 0) {
    pole.borderCode = kTop;
    pole.row = 0;
  } else if (pole.row > kLastImageRow) {
    pole.borderCode = kBottom;
    pole.row = kLastImageRow;
  }
  if (pole.column < 0) {
    pole.borderCode += kLeft;
    pole.column = 0;
  } else if (pole.column > kLastImageColumn) {
    pole.borderCode += kRight;
    pole.column = kLastImageColumn;
  }
  return pole;
}

ClampedPole DrawPoleMarker(std::vector<int>& image, double poleRow, double poleColumn) {
  const ClampedPole pole = ClampPole(poleRow, poleColumn);
  switch (pole.borderCode) {
    case 0:
      DrawDisc(image, poleRow, poleColumn);
      break;
    case kLeft:
    case kRight:
      DrawBorderArrow(image, pole.borderCode, std::clamp(pole.row, 1, kLastImageRow - 1));
      break;
    case kTop:
    case kBottom:
      DrawBorderArrow(image, pole.borderCode, std::clamp(pole.column, 1, kLastImageColumn - 1));
      break;
    default:
      DrawCornerArrow(image, pole.borderCode);
      break;
  }
  return pole;
}

}  // namespace corvane
