/*
 * Checks which offer follows a stable frame by loading a table of situations into one SharedState
 * and calling OfferAfterStableFrame on it. With one confirmation the rotation estimate and
 * automatic mode decide; with two, it is whether the centre is known.
 */
#include "app/core/confirmation_offer.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(ConfirmationOfferTest, FollowsTheConfirmedCountAndTheEstimate) {
  struct Case {
    std::string name;
    int confirmedCount;
    bool rotationReady;
    double rotationAngle;
    bool autoConfirm;
    bool centerKnown;
    ConfirmationOffer expected;
  };
  using enum ConfirmationOffer;
  // With one confirmation, an estimate that is not ready needs an angle above 60: 60 gives
  // Disable, 60.5 gives Enable. Automatic mode changes the offer only once the estimate is ready.
  const std::vector<Case> cases = {
      {"nothing confirmed", 0, false, 0, false, false, Enable},
      {"one: ready", 1, true, 40, false, false, Enable},
      {"one: ready, automatic", 1, true, 40, true, false, AutoConfirm},
      {"one: not ready, 60 degrees", 1, false, 60, false, false, Disable},
      {"one: not ready, 60.5 degrees", 1, false, 60.5, false, false, Enable},
      {"one: not ready, automatic, 90 degrees", 1, false, 90, true, false, Enable},
      {"two: centre unknown", 2, false, 0, false, false, Enable},
      {"two: centre known", 2, false, 0, false, true, Disable},
      {"three", 3, false, 0, false, true, Disable},
      {"out of range", 4, true, 90, true, false, Disable},
  };
  const std::unique_ptr<SharedState> state = std::make_unique<SharedState>();
  for (const Case& testCase : cases) {
    // All five fields are rewritten per row, so nothing carries over from the row before.
    state->confirmedCount = testCase.confirmedCount;
    state->rotationReady = testCase.rotationReady;
    state->rotationAngle = testCase.rotationAngle;
    state->autoConfirm = testCase.autoConfirm;
    state->centerKnown = testCase.centerKnown;
    EXPECT_EQ(OfferAfterStableFrame(*state), testCase.expected) << testCase.name;
  }
}

}  // namespace
}  // namespace corvane
