#pragma once
// Atmospheric refraction: a banded empirical formula that holds down to the horizon, refined above
// 19.88695 degrees altitude by the A tan z + B tan^3 z model with the refraction constants of the
// IAU SOFA routine iauRefco (optical branch).

#include "app/core/shared_state.h"

namespace corvane {

// Lifts a true altitude to the altitude seen through the atmosphere, with the banded
// empirical formula (nominal conditions 101325 Pa and 283.15 K).
//   altitude     true altitude, degrees
//   temperature  air temperature, degrees Celsius
//   pressure     air pressure, pascals
// Returns the apparent altitude in degrees, never above 90; below -0.574175 the altitude is only
// shifted by 0.574175 and so stays below the horizon.
double TrueToApparentAltitude(double altitude, double temperature, double pressure);

// Lowers an apparent altitude to the true one with the refraction constants A and B.
//   altitude     apparent altitude, degrees
//   temperature  air temperature, degrees Celsius
//   pressure     air pressure, pascals
//   humidity     relative humidity, 0..1
//   wavelength   wavelength, micrometres (optical)
// Returns the true altitude in degrees (90 for an altitude above 90); inputs are not clamped.
double ApparentToTrueAltitude(double altitude, double temperature, double pressure, double humidity, double wavelength);

// Moves a position to where it is seen through the site's atmosphere, along its vertical circle.
// Reads state.siderealTime and latitude (degrees), temperature (K) and barometricPressure (Pa).
//   ra, dec        position, degrees
//   ra2, dec2      output: refracted position, degrees (ra2 in 0..360); 0 and 0 below the horizon
//   belowHorizon   output: the apparent altitude is negative
// Raises ArithmeticOverflow when the right ascension cannot be reduced (not reachable).
void ApplyRefraction(const SharedState& state, double ra, double dec, double& ra2, double& dec2, bool& belowHorizon);

}  // namespace corvane
