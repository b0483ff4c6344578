#pragma once
// Apparent place of a catalogue star for the date and site of the last sidereal-time computation:
// annual parallax, annual aberration and nutation in ecliptic coordinates, precession from J2000.0,
// then diurnal aberration. A low-precision Sun (mean longitude plus equation of centre) drives the
// annual terms.

#include "app/core/shared_state.h"

namespace corvane {

// Carries a J2000.0 position (already moved by its proper motion) to its apparent place.
//   ra, dec        position, degrees
//   parallax       annual parallax, milliarcseconds (values below 1e-7 count as 1e-7)
//   siteLatitude   site latitude, degrees (scales the diurnal aberration)
//   ra2, dec2      output: apparent place, degrees, ra2 in 0..360 and dec2 in -90..90
// Reads powersOfT, delaunayArguments, deltaPsi, meanObliquity, trueObliquity and siderealTime;
// leaves the work values in state.eclipticLongitude/Latitude (radians) and state.workRA/workDec
// (degrees). The ecliptic is entered with the mean obliquity and left with the true one, so that
// the nutation in obliquity takes effect. Raises ArithmeticOverflow when an angle cannot be
// reduced to one turn (not reachable with the catalogue).
void ComputeApparentPlace(SharedState& state, double ra, double dec, double parallax, double siteLatitude, double& ra2,
                          double& dec2);

}  // namespace corvane
