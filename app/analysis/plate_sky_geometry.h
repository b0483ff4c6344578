#pragma once
// Where a catalogue target lies as seen from the refracted pole: its angular distance from the
// pole and its position angle about it. Degrees are converted to radians by dividing by
// kDegreesPerRadian, as everywhere in the solve.

#include <cmath>

#include "app/astronomy/angles.h"

namespace corvane {

struct PolarPosition {
  double distance;  // from the pole, radians
  double positionAngle;  // about the pole, radians
};

// Angular distance in radians between the pole (poleRA, poleDec) and a target (ra, dec), degrees.
inline double PoleDistance(double poleRA, double poleDec, double ra, double dec) {
  const double poleDecRad = poleDec / kDegreesPerRadian;
  const double decRad = dec / kDegreesPerRadian;
  return std::acos(std::cos((poleRA - ra) / kDegreesPerRadian) * std::cos(poleDecRad) * std::cos(decRad) +
                   std::sin(poleDecRad) * std::sin(decRad));
}

inline PolarPosition PolarPositionOf(double poleRA, double poleDec, double ra, double dec) {
  const double poleDecRad = poleDec / kDegreesPerRadian;
  const double decRad = dec / kDegreesPerRadian;
  const double hourDifference = (ra - poleRA) / kDegreesPerRadian;
  return {PoleDistance(poleRA, poleDec, ra, dec),
          std::atan2(std::cos(decRad) * std::sin(hourDifference),
                     std::cos(poleDecRad) * std::sin(decRad) -
                         std::sin(poleDecRad) * std::cos(decRad) * std::cos(hourDifference))};
}

}  // namespace corvane
