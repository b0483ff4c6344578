#pragma once
// Skies and star lists shared by the plate-solve tests.

#include <memory>

#include "app/analysis/plate_solve.h"
#include "tests/support/sky_simulator.h"
#include "tests/support/utc_ticks.h"

namespace corvane {

// Mid-latitude sites, each with one usable hemisphere, and one near the equator with both.
inline SkySite NorthernSite() { return {45, 10, UtcTicks(2026, 12, 31, 22)}; }
inline SkySite SouthernSite() { return {-33.9, 18.4, UtcTicks(2026, 6, 15, 20, 30)}; }
inline SkySite EquatorSite() { return {0.2, -78.5, UtcTicks(2027, 3, 1, 3)}; }

// A state with its own work storage, as one capture run has them.
struct SolveFixture {
  explicit SolveFixture(const SkySite& site) : state(StateForSky(site)), work(std::make_unique<PlateSolveWork>()) {}

  PlateSolveResult Solve(const SkyView& view) {
    PlaceStarList(*state, view);
    return SolvePlate(*state, *work);
  }
  PlateSolveResult SolveWithoutFitTest(const SkyView& view) {
    PlaceStarList(*state, view);
    return SolvePlateWithoutFitTest(*state, *work);
  }

  std::unique_ptr<SharedState> state;
  std::unique_ptr<PlateSolveWork> work;
};

// The brightest count stars of a view.
inline SkyView Brightest(SkyView view, int count) {
  if (static_cast<int>(view.stars.size()) > count) view.stars.resize(count);
  return view;
}

}  // namespace corvane
