#pragma once
// The ten-times magnified view about the rotation centre, shown while the pole is within 20 pixels
// of it: the last knob turns are made here.

#include "app/core/shared_state.h"

namespace corvane {

// Replaces state.workImage by its ten-times magnification about (state.centerX, state.centerY),
// which sits at display pixel (480, 640). Display pixel (L, M) shows the source point
// (centerX + (L - 480) / 10, centerY + (M - 640) / 10): the crosshair code on the crosshair about
// the centre, else the pole-marker code inside the disc of radius 9 source pixels about
// (poleRow, poleColumn), else the nearest source pixel (clamped to the image), whose pole-marker
// code shows as 0. No other image is touched.
void DrawMagnifiedView(SharedState& state, double poleRow, double poleColumn);

}  // namespace corvane
