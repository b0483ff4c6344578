/*
 * Builds a fuzzed view of the sky over one of three cached site states and checks what a
 * successful solve left in that state. ConsumeSky returns a reference to the cached state, so
 * whatever one input writes there is still present when a later input picks the same site.
 */
#include "tests/fuzz/fuzzed_sky.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "app/analysis/plate_solve.h"
#include "tests/support/sample_skies.h"

namespace corvane {
namespace {

// A northern and a southern mid-latitude site, and one near the equator that sees both poles.
std::array<std::unique_ptr<SharedState>, 3>& SiteStates() {
  // Built on the first call and kept for the rest of the process.
  static std::array<std::unique_ptr<SharedState>, 3> states = {StateForSky(NorthernSite()), StateForSky(SouthernSite()),
                                                               StateForSky(EquatorSite())};
  return states;
}

bool OnTheHundredthGrid(double pixels) {
  const double hundredths = pixels * 100;
  // Most hundredths have no exact binary form, so a small difference is allowed: 12.34 passes,
  // 12.345 is half a step off and fails.
  return std::isfinite(hundredths) && std::abs(hundredths - std::round(hundredths)) < 1e-6;
}

}  // namespace

FuzzedSky ConsumeSky(FuzzedDataProvider& input) {
  const int site = input.ConsumeIntegralInRange(0, 2);
  SharedState& state = *SiteStates()[static_cast<std::size_t>(site)];
  // Sites 0 and 1 double as their hemisphere's index; only the equator site leaves the choice to
  // the input.
  const int hemisphere = site == 2 ? input.ConsumeIntegralInRange(0, 1) : site;
  CameraPose pose;
  // Reaches 300 pixels past the frame, so poles outside the image occur too.
  pose.poleRow = input.ConsumeFloatingPointInRange(-300.0, 1260.0);
  pose.poleColumn = input.ConsumeFloatingPointInRange(-300.0, 1580.0);
  pose.rotationDegrees = input.ConsumeFloatingPointInRange(0.0, 360.0);
  pose.mirrored = input.ConsumeBool();
  pose.scale = NominalScale * input.ConsumeFloatingPointInRange(0.95, 1.05);
  pose.lens = input.ConsumeBool() ? Lens::Gnomonic : Lens::SolverModel;
  const unsigned seed = input.ConsumeIntegral<unsigned>();
  SkyView view = ProjectTargets(state, hemisphere, pose, input.ConsumeFloatingPointInRange(0.0, 40.0), seed);
  AddStrangers(view, input.ConsumeIntegralInRange(0, 30), seed, 12, input.ConsumeFloatingPointInRange(0.0, 30.0));
  AddCentroidNoise(view, input.ConsumeFloatingPointInRange(0.0, 2.0), seed);
  return {state, std::move(view)};
}

void RequireSolvedOutputs(const SharedState& state, double poleRow, double poleColumn) {
  Require(OnTheHundredthGrid(poleRow) && OnTheHundredthGrid(poleColumn));
  Require(state.poleX == poleRow && state.poleY == poleColumn);
  Require(state.matchedStarCount >= RequiredMatches(state.starCount) && state.matchedStarCount <= state.starCount);
  // The hemisphere is not known here, so the larger usable count bounds the slots.
  const int slots = *std::max_element(state.usableStarCount.begin(), state.usableStarCount.end());
  for (int i = 0; i < state.matchedStarCount; ++i) {
    Require(state.matchedStarSlots[i] >= 0 && state.matchedStarSlots[i] < slots);
    bool listed = false;
    for (int star = 0; star < state.starCount; ++star) {
      // Compared exactly: a matched position must equal a list entry, not merely lie near one.
      listed = listed || (state.starRows[star] == state.matchedStarRows[i] &&
                          state.starColumns[star] == state.matchedStarColumns[i]);
    }
    Require(listed);
  }
}

}  // namespace corvane
