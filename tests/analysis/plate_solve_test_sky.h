#pragma once
// Skies and star lists shared by the plate-solve tests.

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "app/analysis/plate_sky_geometry.h"
#include "app/analysis/plate_solve.h"
#include "tests/support/sample_skies.h"
#include "tests/support/sky_simulator.h"

namespace corvane {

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

// Angle in degrees that D pixels span at a scale in arcseconds per pixel, by the solver's own relation.
inline double ImageAngleDegrees(double pixels, double scale = NominalScale) {
  return 2 * std::asin(0.5 * pixels * scale / kArcsecondsPerRadian) * kDegreesPerRadian;
}

struct Pixel {
  double row, column;
};

inline double PixelDistance(Pixel a, Pixel b) {
  const double dr = a.row - b.row, dc = a.column - b.column;
  return std::sqrt(dr * dr + dc * dc);
}

// A sky written straight into the state, so that a case shows one rule of the search and nothing
// else. Only the north is usable; its refracted pole stands at declination 90, so a slot's pole
// distance is 90 less its declination and its right ascension is its position angle.
class HandBuiltSky {
 public:
  HandBuiltSky() : state_(InitializeSharedState()), work_(std::make_unique<PlateSolveWork>()) {
    state_->usableStarCount = {0, 0};
    state_->poleRA[0] = 0;
    state_->poleDec[0] = 90;
  }

  SharedState& state() { return *state_; }

  // The detected stars, brightest first.
  void SetStars(const std::vector<Pixel>& stars) {
    state_->starCount = static_cast<int>(stars.size());
    for (int i = 0; i < state_->starCount; ++i) {
      state_->starRows[i] = stars[i].row;
      state_->starColumns[i] = stars[i].column;
    }
  }

  // A usable slot at the given distance from the pole and position angle about it, degrees.
  void SetSlot(int slot, double poleDistance, double positionAngle) {
    state_->targetRA[0][slot] = positionAngle;
    state_->targetDec[0][slot] = 90 - poleDistance;
    state_->usableStarCount[0] = std::max(state_->usableStarCount[0], slot + 1);
  }

  // A slot where the solver's image model shows a star at the given pixel for the pole at pole.
  void PlaceSlot(int slot, Pixel star, Pixel pole) {
    SetSlot(slot, ImageAngleDegrees(PixelDistance(star, pole)),
            std::atan2(star.column - pole.column, star.row - pole.row) * kDegreesPerRadian);
  }

  void SetDistance(int i, int j, double degrees) {
    state_->catalogueDistances[0][i][j] = degrees;
    state_->catalogueDistances[0][j][i] = degrees;
  }

  // The catalogue distances between all usable slots, from their places on the sky.
  void MeasureDistances() {
    for (int i = 0; i < state_->usableStarCount[0]; ++i) {
      for (int j = 0; j < state_->usableStarCount[0]; ++j) {
        SetDistance(i, j,
                    i == j ? 0
                           : PoleDistance(state_->targetRA[0][i], state_->targetDec[0][i], state_->targetRA[0][j],
                                          state_->targetDec[0][j]) *
                                 kDegreesPerRadian);
      }
    }
  }

  PlateSolveResult Solve() { return SolvePlate(*state_, *work_); }
  PlateSolveResult SolveWithoutFitTest() { return SolvePlateWithoutFitTest(*state_, *work_); }

 private:
  std::unique_ptr<SharedState> state_;
  std::unique_ptr<PlateSolveWork> work_;
};

}  // namespace corvane
