/*
 * Moves a star linearly in each coordinate, without reducing the result.
 */
#include "app/astronomy/proper_motion.h"

#include <cmath>

#include "app/astronomy/angles.h"

namespace corvane {

void ApplyProperMotion(const SharedState& state, double ra, double dec, double muAlphaStar, double muDelta, double& ra2,
                       double& dec2) {
  const double years = 100 * state.powersOfT[1];
  // Must precede the dec2 write: dec2 may alias dec, and cos needs the unmoved declination.
  ra2 = ra + years * muAlphaStar / std::cos(dec / kDegreesPerRadian);
  dec2 = dec + years * muDelta;
}

}  // namespace corvane
