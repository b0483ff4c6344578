#pragma once
// Time scales, nutation and local apparent sidereal time: the IAU 2006/2000 model (Earth rotation
// angle, IAU 2006 sidereal-time polynomial and obliquity, IERS 2003 fundamental arguments) with the
// nutation truncated to 13 terms and fixed offsets TT = UTC + 69.184 s, UT1 = UTC - 0.02 s in place
// of the tabulated Delta T and UT1 - UTC.

#include "app/core/shared_state.h"

namespace corvane {

// Earth rotation angle of a UTC Julian date, with UT1 = UTC - 0.02 s; degrees, not reduced.
double EarthRotationAngle(double julianDateUtc);

// Reads the UTC instant from state.utcClock and computes the time quantities of that instant.
//   longitude      site longitude, degrees, east positive
//   siderealTime   output: local apparent sidereal time, degrees 0..360 (may be state.siderealTime)
// Fills state.julianDate (UTC), powersOfT (T^0..T^5, Julian centuries of TT since J2000.0),
// delaunayArguments (arcseconds, not reduced), deltaPsi (degrees), meanObliquity and
// trueObliquity (radians) and siderealTime (degrees). Raises ArithmeticOverflow when the sidereal
// time cannot be reduced (not reachable for clock dates of this era).
void ComputeSiderealTime(SharedState& state, double longitude, double& siderealTime);

}  // namespace corvane
