#pragma once
// Proper motion from the catalogue epoch J2000.0 to the date of the last sidereal-time computation.

#include "app/core/shared_state.h"

namespace corvane {

// Moves a catalogue position by its proper motion over 100 * T years (T = state.powersOfT[1]).
//   ra, dec        J2000.0 position, degrees (|dec| < 90)
//   muAlphaStar    proper motion in right ascension as mu_alpha * cos(dec), degrees per year
//   muDelta        proper motion in declination, degrees per year
//   ra2, dec2      output: position at the date, degrees (may be where ra and dec came from)
void ApplyProperMotion(const SharedState& state, double ra, double dec, double muAlphaStar, double muDelta, double& ra2,
                       double& dec2);

}  // namespace corvane
