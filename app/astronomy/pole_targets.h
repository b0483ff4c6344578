#pragma once
// What the plate solve matches against: for each hemisphere (0 north, 1 south), the refracted
// celestial pole, the apparent refracted places of the catalogue stars above the horizon, and the
// angular distances between every pair of them.

#include "app/core/log.h"
#include "app/core/shared_state.h"

namespace corvane {

// Computes the pole targets for the current instant (state.utcClock), site and atmosphere.
// Reads latitude, longitude (degrees), temperature (K) and barometricPressure (Pa). Writes the
// time quantities (ComputeSiderealTime), and per hemisphere h:
//   poleRA[h], poleDec[h]          refracted pole, degrees: lifted along the meridian toward the
//                                  zenith, so its right ascension is the sidereal time
//   usableStarCount[h]             catalogue stars above the horizon (0 when the pole is below it)
//   targetRA[h][k], targetDec[h][k]   apparent refracted place of the k-th usable star, degrees;
//                                  slots are consecutive in catalogue order
//   catalogueDistances[h][k][l]    angular distance of usable stars k != l, degrees (symmetric;
//                                  the diagonal is not written)
// A hemisphere whose pole is below the horizon keeps its earlier targets and distances. Logs the
// site and atmosphere in one line.
void ComputePoleTargets(SharedState& state, const Log& log);

}  // namespace corvane
