#pragma once
// Skies that the frame-pipeline fuzz targets build from their input: one of the shared sample
// sites, and a view of its catalogue stars through a camera pose that the input chooses, with
// strangers and centroid noise, so that some inputs solve and the rest come close.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

#include "app/core/shared_state.h"
#include "tests/support/sky_simulator.h"

namespace corvane {

struct FuzzedSky {
  SharedState& state;  // one per site for the whole run: its pole targets take long to compute
  SkyView view;
};

FuzzedSky ConsumeSky(FuzzedDataProvider& input);

// Aborts, so that libFuzzer reports the input, when a documented range does not hold.
inline void Require(bool condition) {
  if (!condition) std::abort();
}

// The solve's documented outputs when it solved: a pole on the 0.01-pixel grid in state.poleX and
// poleY, and between RequiredMatches and starCount matched stars taken from the star list.
void RequireSolvedOutputs(const SharedState& state, double poleRow, double poleColumn);

}  // namespace corvane
