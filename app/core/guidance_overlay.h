#pragma once
// What the full (unmagnified) view draws over the pole marker: the user's ignore mask, the
// rectangle being drawn and the crosshair at the rotation centre.

#include "app/core/shared_state.h"

namespace corvane {

// Every pixel set in state.ignoreMask gets the ignore-mask code in state.workImage.
void DrawIgnoreMask(SharedState& state);

// While state.maskCornerSet is set: the filled rectangle from (maskCorner1Row, maskCorner1Column)
// to (rubberBandRow, rubberBandColumn), both corners included and clipped to the image, gets the
// rubber-band code.
void DrawRubberBand(SharedState& state);

// Every image pixel on the crosshair about (state.centerX, state.centerY) gets the crosshair code:
// one pixel thick on whole-numbered centre coordinates, two otherwise. A centre beyond the int
// range raises ArithmeticOverflow.
void DrawCrosshair(SharedState& state);

}  // namespace corvane
