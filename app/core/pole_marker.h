#pragma once
// The marker of a stable solved pole: a disc where the pole lies inside the image, an arrow at the
// border or at the corner towards which it lies outside.

#include <vector>

namespace corvane {

// Where the rounded pole lies against the image. The row part (3 top, 6 bottom) and the column
// part (1 left, 2 right) add up at the corners: 4 top-left, 5 top-right, 7 bottom-left,
// 8 bottom-right; 0 is inside.
struct ClampedPole {
  int row = 0;  // round(pole row), half to even, held to 0..959
  int column = 0;  // round(pole column), half to even, held to 0..1279
  int borderCode = 0;
};

// Rounds and clamps the pole point; a value beyond the int range raises ArithmeticOverflow.
ClampedPole ClampPole(double poleRow, double poleColumn);

// Draws the marker for the pole with the pole-marker code into the frame-sized image:
//   border code 0        every image pixel less than 9 pixels from the unrounded pole
//   1, 2, 3, 6           an arrow of 70 pixels into the image from that border, its tip on the
//                        border at the clamped pole's row (left, right) or column (top, bottom),
//                        held one pixel from the corners so that the shaft stays whole
//   4, 5, 7, 8           a 50-pixel arrow at that corner of the image, its tip in the corner
// Returns the pole as ClampPole gives it.
ClampedPole DrawPoleMarker(std::vector<int>& image, double poleRow, double poleColumn);

}  // namespace corvane
