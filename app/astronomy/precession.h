#pragma once
// IAU 2006 equatorial precession angles from J2000.0 to the date of the last sidereal-time
// computation.

#include "app/core/shared_state.h"

namespace corvane {

struct PrecessionAngles {
  double zeta = 0;  // zetaA, radians
  double z = 0;  // zA, radians
  double theta = 0;  // thetaA, radians
};

// Evaluates the zeta, z and theta polynomials at state.powersOfT.
PrecessionAngles ComputePrecessionAngles(const SharedState& state);

}  // namespace corvane
