#include "app/astronomy/apparent_place.h"

#include <cmath>
#include <span>

#include <erfa.h>
#include <gtest/gtest.h>

#include "app/astronomy/angles.h"
#include "app/astronomy/ecliptic.h"
#include "app/astronomy/proper_motion.h"
#include "app/astronomy/sidereal_time.h"
#include "tests/astronomy/sample_instants.h"

namespace corvane {
namespace {

constexpr double kMasPerDegree = 1000.0 * 3600.0;

double SeparationArcsec(double ra1Deg, double dec1Deg, double ra2Deg, double dec2Deg) {
  return eraSeps(ra1Deg / kDegreesPerRadian, dec1Deg / kDegreesPerRadian, ra2Deg / kDegreesPerRadian,
                 dec2Deg / kDegreesPerRadian) *
         kArcsecondsPerRadian;
}

class ApparentPlaceTest : public ::testing::Test {
 protected:
  void ComputeTimeAt(std::int64_t ticks) {
    state_->utcClock = FixedClock(ticks);
    double siderealTime;
    ComputeSiderealTime(*state_, 0, siderealTime);
  }

  std::unique_ptr<SharedState> state_ = InitializeSharedState();
};

TEST_F(ApparentPlaceTest, ProperMotionNearThePoleGrowsWithTheSecantOfTheDeclination) {
  state_->powersOfT[1] = 0.01;  // one year after J2000.0
  struct Case {
    double ra, dec, muAlphaStarMas, muDeltaMas;
  };
  const Case cases[] = {
      {37.95, 89.26, 44.5, -11.9}, {354.8, 77.6, -63.0, 171.5}, {6.4, -77.3, 2219.6, 325.4}, {120, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "dec " << c.dec);
    double ra2, dec2;
    ApplyProperMotion(*state_, c.ra, c.dec, c.muAlphaStarMas / kMasPerDegree, c.muDeltaMas / kMasPerDegree, ra2, dec2);
    const double secant = 1 / std::cos(c.dec / kDegreesPerRadian);
    EXPECT_NEAR((ra2 - c.ra) * kMasPerDegree, c.muAlphaStarMas * secant,
                1e-6 * std::abs(c.muAlphaStarMas * secant) + 1e-9);
    EXPECT_NEAR((dec2 - c.dec) * kMasPerDegree, c.muDeltaMas, 1e-6);
  }
}

TEST_F(ApparentPlaceTest, ZeroProperMotionKeepsTheCataloguePosition) {
  ComputeTimeAt(UtcTicks(2031, 5, 17, 3));
  double ra2, dec2;
  ApplyProperMotion(*state_, 259.22889448, 89.03768906, 0, 0, ra2, dec2);
  EXPECT_EQ(ra2, 259.22889448);
  EXPECT_EQ(dec2, 89.03768906);
}

TEST_F(ApparentPlaceTest, ParallaxBelowTheSmallestCountsAsTheSmallest) {
  ComputeTimeAt(UtcTicks(2027, 3, 1, 20));
  double smallestRA, smallestDec;
  ComputeApparentPlace(*state_, 37.95, 89.26, 1e-7, 45, smallestRA, smallestDec);
  for (const double parallax : {0.0, -5.0, 1e-9}) {
    SCOPED_TRACE(parallax);
    double ra2, dec2;
    ComputeApparentPlace(*state_, 37.95, 89.26, parallax, 45, ra2, dec2);
    EXPECT_EQ(ra2, smallestRA);
    EXPECT_EQ(dec2, smallestDec);
  }
}

TEST_F(ApparentPlaceTest, ResultsStayInRangeAcrossThePoles) {
  // Close enough to a pole that the diurnal aberration carries the place over it.
  ComputeTimeAt(UtcTicks(2026, 12, 31, 18));
  for (const double dec : {90 - 1e-7, 89.9999, 45.0, 0.0, -45.0, -89.9999, -90 + 1e-7}) {
    for (const double ra : {0.0, 90.0, 179.99, 270.0, 359.999}) {
      SCOPED_TRACE(testing::Message() << "ra " << ra << " dec " << dec);
      double ra2, dec2;
      ComputeApparentPlace(*state_, ra, dec, 10, 30, ra2, dec2);
      EXPECT_GE(ra2, 0);
      EXPECT_LT(ra2, 360);
      EXPECT_GE(dec2, -90);
      EXPECT_LE(dec2, 90);
      EXPECT_EQ(ra2, state_->workRA);
      EXPECT_EQ(dec2, state_->workDec);
    }
  }
}

// Nutation alone (the ecliptic round trip with the nutation in longitude added) against ERFA's
// nutation matrix built from the IAU 2000B angles. Entering the ecliptic with the mean obliquity
// and leaving it with the true one is what makes the nutation in obliquity take effect.
class NutationStepTest : public ApparentPlaceTest {
 protected:
  // Worst separation from ERFA over the sample instants and a spread of pole-region positions.
  double WorstArcsec(bool enterWithMeanObliquity) {
    double worst = 0;
    for (const std::int64_t instant : SampleInstants()) {
      ComputeTimeAt(instant);
      const double jd = state_->julianDate;
      double deltaPsi, deltaEpsilon, matrix[3][3];
      eraNut00b(jd, kTtMinusUtcDays, &deltaPsi, &deltaEpsilon);
      eraNumat(eraObl06(jd, kTtMinusUtcDays), deltaPsi, deltaEpsilon, matrix);
      for (int k = 0; k < 24; ++k) {
        const double ra = k * 15.0 / kDegreesPerRadian;
        const double dec = (k % 2 == 0 ? 1 : -1) * (76 + 0.55 * k) / kDegreesPerRadian;
        double position[3], nutated[3], expectedRA, expectedDec;
        eraS2c(ra, dec, position);
        eraRxp(matrix, position, nutated);
        eraC2s(nutated, &expectedRA, &expectedDec);

        EquatorialToEcliptic(*state_, ra, dec, enterWithMeanObliquity ? state_->meanObliquity : state_->trueObliquity);
        EclipticToEquatorial(*state_, state_->eclipticLatitude,
                             state_->eclipticLongitude + state_->deltaPsi / kDegreesPerRadian, state_->trueObliquity);
        worst =
            std::max(worst, eraSeps(state_->workRA, state_->workDec, expectedRA, expectedDec) * kArcsecondsPerRadian);
      }
    }
    return worst;
  }
};

TEST_F(NutationStepTest, AgreesWithErfaWithinTheTruncatedSeries) {
  // The 13-term series against the 77 terms of IAU 2000B: measured 0.033" over 2020-2041.
  EXPECT_LT(WorstArcsec(/*enterWithMeanObliquity=*/true), 0.035);
}

TEST_F(NutationStepTest, TheSameObliquityBothWaysLosesTheNutationInObliquity) {
  // Up to the full 9.2" of the nutation in obliquity goes missing (measured 9.85").
  EXPECT_GT(WorstArcsec(/*enterWithMeanObliquity=*/false), 5);
}

// The whole catalogue carried to its apparent place, against ERFA's astrometric chain (space
// motion, parallax, light deflection, aberration, bias-precession-nutation) with the equation of
// the origins taken off, at the pole where the diurnal aberration vanishes. The low-precision Sun,
// the classical aberration formula, nutation applied before precession, the frame bias and the
// truncated series stay within 0.3" (measured 0.298"); without the nutation in obliquity the
// worst star is 10" off.
TEST_F(ApparentPlaceTest, CatalogueAgreesWithErfaApparentPlaces) {
  double worst = 0;
  for (const std::int64_t instant : SampleInstants()) {
    ComputeTimeAt(instant);
    eraASTROM astrometry;
    double equationOfOrigins;
    eraApci13(state_->julianDate, kTtMinusUtcDays, &astrometry, &equationOfOrigins);
    for (const std::span<const std::array<double, kCatalogueColumns>> catalogue :
         {std::span<const std::array<double, kCatalogueColumns>>(state_->catalogueNorth),
          std::span<const std::array<double, kCatalogueColumns>>(state_->catalogueSouth)}) {
      for (const auto& star : catalogue) {
        double ra, dec;
        ApplyProperMotion(*state_, star[0], star[1], star[2] / kMasPerDegree, star[3] / kMasPerDegree, ra, dec);
        ComputeApparentPlace(*state_, ra, dec, star[4], 90, ra, dec);

        const double catalogueDec = star[1] / kDegreesPerRadian;
        const double raRate = star[2] / 1000 / kArcsecondsPerRadian / std::cos(catalogueDec);
        double cirsRA, cirsDec;
        eraAtciq(star[0] / kDegreesPerRadian, catalogueDec, raRate, star[3] / 1000 / kArcsecondsPerRadian,
                 star[4] / 1000, 0, &astrometry, &cirsRA, &cirsDec);
        const double expectedRA = eraAnp(cirsRA - equationOfOrigins) * kDegreesPerRadian;
        worst = std::max(worst, SeparationArcsec(ra, dec, expectedRA, cirsDec * kDegreesPerRadian));
      }
    }
  }
  EXPECT_LT(worst, 0.35);
}

}  // namespace
}  // namespace corvane
