/*
 * Runs ComputePoleTargets for a fixed instant at various latitudes and checks what it leaves in
 * the shared state: the refracted pole, the usable stars and the distances between them, per
 * hemisphere. Expected values come from ERFA or from repeating the star reduction step by step.
 * The state lives through a whole test, so a second run sees the first one's leftovers, and some
 * tests depend on that.
 */
#include "app/astronomy/pole_targets.h"

#include <cmath>
#include <span>
#include <vector>

#include <erfa.h>
#include <gtest/gtest.h>

#include "app/astronomy/angles.h"
#include "app/astronomy/apparent_place.h"
#include "app/astronomy/proper_motion.h"
#include "app/astronomy/refraction.h"
#include "tests/support/temporary_log.h"
#include "tests/support/utc_ticks.h"

namespace corvane {
namespace {

// First index into the per-hemisphere arrays of the shared state.
constexpr int kNorth = 0;
constexpr int kSouth = 1;

class PoleTargetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state_->utcClock = FixedClock(UtcTicks(2026, 12, 31, 21, 30));
    state_->longitude = 8.5;
    // Kelvin and pascals: 283.15 and 101325 are the 10 degrees Celsius and 1013.25 hPa handed to
    // eraRefco below, so the two places must change together.
    state_->temperature = 283.15;
    state_->barometricPressure = 101325;
  }

  void ComputeAtLatitude(double latitude) {
    state_->latitude = latitude;
    ComputePoleTargets(*state_, log_.log());
  }

  std::unique_ptr<SharedState> state_ = InitializeSharedState();
  TemporaryLog log_;
};

TEST_F(PoleTargetsTest, OnlyHemispheresWhosePoleIsUpGetTargets) {
  struct Case {
    double latitude;
    bool northUsable, southUsable;
  };
  // Within about 0.6 degrees of the equator refraction lifts both poles above the horizon.
  const Case cases[] = {{89, true, false}, {45, true, false},  {1, true, false},  {0.5, true, true},
                        {0, true, true},   {-0.5, true, true}, {-1, false, true}, {-60, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.latitude);
    ComputeAtLatitude(c.latitude);
    EXPECT_EQ(state_->usableStarCount[kNorth] > 0, c.northUsable);
    EXPECT_EQ(state_->usableStarCount[kSouth] > 0, c.southUsable);
  }
  // Far enough from the equator the whole catalogue stays above the horizon, so the count reaches
  // the number of rows.
  ComputeAtLatitude(45);
  EXPECT_EQ(state_->usableStarCount[kNorth], kNorthCatalogueRows);
  ComputeAtLatitude(-60);
  EXPECT_EQ(state_->usableStarCount[kSouth], kSouthCatalogueRows);
}

TEST_F(PoleTargetsTest, RefractedPoleRisesAlongTheMeridianByTheRefraction) {
  ComputeAtLatitude(45);
  // The pole stands 45 degrees high here, and 90 - 89.983859 = 0.016141 degrees is a refraction of
  // about 58.1".
  EXPECT_NEAR(state_->poleDec[kNorth], 89.983859, 5e-7);

  struct Case {
    double latitude;
    int hemisphere;
  };
  const Case cases[] = {{25, kNorth}, {45, kNorth}, {70, kNorth}, {-30, kSouth}, {-65, kSouth}};
  double refa, refb;
  eraRefco(1013.25, 10, 0.5, 0.55, &refa, &refb);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.latitude);
    ComputeAtLatitude(c.latitude);
    // On the meridian: the right ascension is the sidereal time.
    EXPECT_NEAR(std::remainder(state_->poleRA[c.hemisphere] - state_->siderealTime, 360.0), 0, 1e-9);
    // Toward the zenith by the refraction at the pole's apparent altitude (A/B model, within the
    // iteration's residual and the empirical fit: well under 0.1").
    const double lift = 90 - std::abs(state_->poleDec[c.hemisphere]);
    // Zenith distance of the lifted pole, not the true one: at latitude 45 it is 90 - 45 -
    // 0.016141 = 44.983859 degrees. The absolute values let one formula serve both hemispheres.
    const double tanZ = std::tan((90 - std::abs(c.latitude) - lift) / kDegreesPerRadian);
    const double refraction = (refa * tanZ + refb * tanZ * tanZ * tanZ) * kDegreesPerRadian;
    EXPECT_GT(lift, 0);
    EXPECT_NEAR(lift * 3600, refraction * 3600, 0.1);
  }
}

TEST_F(PoleTargetsTest, UsableStarsTakeConsecutiveSlotsInCatalogueOrder) {
  // At latitude 3 degrees the lower part of the northern catalogue's circle is below the horizon.
  ComputeAtLatitude(3);
  // Rebuilt with the same functions in the same order, which is why exact equality can be asked
  // for below. It has to follow ComputeAtLatitude, since these steps read the time and site values
  // in the state.
  std::vector<std::pair<double, double>> expected;
  for (const auto& star : state_->catalogueNorth) {
    double ra, dec;
    bool below;
    // The catalogue holds proper motion in milliarcseconds; dividing by 1000 and 3600 gives
    // degrees.
    ApplyProperMotion(*state_, star[0], star[1], star[2] / 1000 / 3600, star[3] / 1000 / 3600, ra, dec);
    ComputeApparentPlace(*state_, ra, dec, star[4], state_->latitude, ra, dec);
    ApplyRefraction(*state_, ra, dec, ra, dec, below);
    if (!below) expected.emplace_back(ra, dec);
  }
  const int count = state_->usableStarCount[kNorth];
  ASSERT_EQ(count, static_cast<int>(expected.size()));
  ASSERT_GT(count, 0);
  // Together with the check above, proves that some stars were dropped and some kept. Otherwise
  // closing the gaps would go untested: with row 1 dropped, row 2 must land in slot 1.
  ASSERT_LT(count, kNorthCatalogueRows);
  for (int k = 0; k < count; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(state_->targetRA[kNorth][k], expected[k].first);
    EXPECT_EQ(state_->targetDec[kNorth][k], expected[k].second);
  }
}

TEST_F(PoleTargetsTest, DistanceTableIsSymmetricWithItsDiagonalUntouched) {
  // No separation is negative, so a cell still holding -1 was not written by the run.
  constexpr double untouched = -1;
  for (auto& hemisphere : state_->catalogueDistances) {
    for (auto& row : hemisphere) row.fill(untouched);
  }
  // Close enough to the equator for both poles to be up, so one run fills both hemispheres.
  ComputeAtLatitude(0.2);
  for (const int h : {kNorth, kSouth}) {
    const int count = state_->usableStarCount[h];
    ASSERT_GT(count, 1);
    const auto& ra = state_->targetRA[h];
    const auto& dec = state_->targetDec[h];
    const auto& distances = state_->catalogueDistances[h];
    for (int k = 0; k < count; ++k) {
      EXPECT_EQ(distances[k][k], untouched);
      // Starting at k + 1 visits each pair once; the mirrored cell is compared in the same pass.
      for (int l = k + 1; l < count; ++l) {
        SCOPED_TRACE(testing::Message() << "hemisphere " << h << " slots " << k << ", " << l);
        EXPECT_EQ(distances[k][l], distances[l][k]);
        const double separation = eraSeps(ra[k] / kDegreesPerRadian, dec[k] / kDegreesPerRadian,
                                          ra[l] / kDegreesPerRadian, dec[l] / kDegreesPerRadian) *
                                  kDegreesPerRadian;
        EXPECT_NEAR(distances[k][l], separation, 1e-9);
      }
    }
    // The first row past the used slots must not have been written.
    EXPECT_EQ(distances[count][0], untouched);
  }
}

TEST_F(PoleTargetsTest, AHemisphereBelowTheHorizonKeepsItsEarlierTargets) {
  ComputeAtLatitude(-40);
  const auto southRA = state_->targetRA[kSouth];
  // Copied, not referenced, so that the next run cannot change the values compared against.
  const auto southDistances = state_->catalogueDistances[kSouth];
  ComputeAtLatitude(40);
  // The count of zero is what marks the remaining targets as stale; readers must go by it and not
  // by the array contents.
  EXPECT_EQ(state_->usableStarCount[kSouth], 0);
  EXPECT_EQ(state_->targetRA[kSouth], southRA);
  EXPECT_EQ(state_->catalogueDistances[kSouth], southDistances);
}

TEST_F(PoleTargetsTest, LogsTheSiteAndAtmosphere) {
  state_->temperature = 270.15;
  state_->barometricPressure = 95000;
  ComputeAtLatitude(47.25);
  // Comparing the whole list also requires that the run logs exactly one entry, with pressure and
  // temperature in the units the state stores.
  EXPECT_EQ(log_.Texts(), std::vector<std::string>{
                              "Longitude: 8.5. Latitude: 47.25. Barometric Pressure: 95000. Temperature: 270.15."});
}

}  // namespace
}  // namespace corvane
