/*
 * Checks the refraction functions in three layers: true altitude to apparent altitude, the reverse
 * conversion through the A/B constants, and ApplyRefraction, which applies the lift to right
 * ascension and declination. ERFA supplies the independent reference, both for the refraction
 * constants and for the turn from hour angle and declination to azimuth and altitude. The altitude
 * functions take degrees, Celsius and pascals, while the shared state used by the fixture holds
 * its temperature in kelvin. The fixture's tests run the state through ApplyRefraction and then
 * judge the result in horizontal coordinates, where refraction should change only the altitude.
 */
#include "app/astronomy/refraction.h"

#include <cmath>

#include <erfa.h>
#include <gtest/gtest.h>

#include "app/astronomy/angles.h"

namespace corvane {
namespace {

constexpr double kNominalCelsius = 10;  // 283.15 K
constexpr double kNominalPressure = 101325;

TEST(TrueToApparentAltitude, LiftsAtTheHorizonAndAtFortyFiveDegrees) {
  // In smaller units the lift is about 28.9' at the horizon and 58" at 45 degrees; the tolerance
  // of 5e-5 degree is 0.18".
  EXPECT_NEAR(TrueToApparentAltitude(0, kNominalCelsius, kNominalPressure), 0.4814, 5e-5);
  EXPECT_NEAR(TrueToApparentAltitude(45, kNominalCelsius, kNominalPressure) - 45, 0.01610, 5e-5);
}

TEST(TrueToApparentAltitude, AgreesWithTheRefractionConstantsAboveFifteenDegrees) {
  // Two independent fits of the same atmosphere: they differ by at most about 1.1" there.
  double refa, refb;
  // ERFA wants hectopascals, hence 101325 / 100 = 1013.25. The results are the A and B
  // coefficients, in radians, of the lift A tan Z + B tan^3 Z.
  eraRefco(kNominalPressure / 100, kNominalCelsius, 0.5, 0.55, &refa, &refb);
  for (const double altitude : {15.0, 20.0, 30.0, 45.0, 60.0, 80.0, 88.0, 89.0}) {
    SCOPED_TRACE(altitude);
    const double apparent = TrueToApparentAltitude(altitude, kNominalCelsius, kNominalPressure);
    // Z is the observed zenith distance, so it must come from the apparent altitude. Using the
    // true altitude would evaluate the model at the wrong place, and the error grows toward the
    // horizon.
    const double tanZ = std::tan((90 - apparent) / kDegreesPerRadian);
    const double modelLift = (refa * tanZ + refb * tanZ * tanZ * tanZ) * kDegreesPerRadian;
    EXPECT_NEAR((apparent - altitude) * 3600, modelLift * 3600, 1.5);
  }
}

TEST(TrueToApparentAltitude, IsContinuousAcrossItsBands) {
  // The bands are fitted to join: a step at a band edge would show as a jump in the lift.
  for (const double edge : {-0.11, 0.39, 2.84, 6.84, 9.92, 18.89, 88.0}) {
    SCOPED_TRACE(edge);
    // Subtracting each call's own input leaves only the lift, so the 1e-9 degree between the two
    // inputs does not count as a step. The tolerance of 2e-4 degree is 0.72", which allows for
    // small mismatches where two fitted pieces meet.
    const double below = TrueToApparentAltitude(edge - 1e-9, kNominalCelsius, kNominalPressure) - (edge - 1e-9);
    const double at = TrueToApparentAltitude(edge, kNominalCelsius, kNominalPressure) - edge;
    EXPECT_NEAR(below, at, 2e-4);
  }
}

TEST(TrueToApparentAltitude, EachBandGivesItsFormulaBitForBit) {
  // Expected doubles evaluated independently from the published formula in its written order, a
  // squared term being the coefficient times a * a. The band edges pin which band holds there.
  struct Case {
    double altitude, celsius, pressure, apparent;
  };
  // The first entry sits on the lower limit of the formula: its result is about 6.2e-7 degree, so
  // the lift there almost equals the constant 0.574175 that applies below it. Entries away from 10
  // C and 101325 Pa also pin the order in which the weather scaling is multiplied in, since
  // another order could change the last bit.
  const Case cases[] = {
      {-0.574175, 10, 101325, 0x1.4b09263300000p-21}, {-0.26, 10, 101325, 0x1.0b265dbaff8eap-2},
      {-0.26, -20, 80000, 0x1.999908e34c0d0p-3},      {-0.11, 10, 101325, 0x1.8cdbc95f550f9p-2},
      {0.244, 10, 101325, 0x1.623d5417dcf08p-1},      {0.39, 10, 101325, 0x1.a392b56755a73p-1},
      {1.5, 10, 101325, 0x1.d1c473ad89900p+0},        {2.84, 10, 101325, 0x1.89b6ef3a22569p+1},
      {5, 10, 101325, 0x1.4a40958f0ba1ep+2},          {6.84, 10, 101325, 0x1.bdb09b9d25e62p+2},
      {9.92, 10, 101325, 0x1.4047c5e486016p+3},       {12, 35, 103000, 0x1.8236ef8ca9b4ap+3},
      {15, 10, 101325, 0x1.e1e6fb5c377acp+3},         {18.89, 10, 101325, 0x1.2efd993590046p+4},
      {45, 10, 101325, 0x1.6820f8b9502b5p+5},         {88, 10, 101325, 0x1.600055628b9ebp+6},
      {89.5, 10, 101325, 0x1.6600155a9d572p+6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.altitude << " deg, " << c.celsius << " C, " << c.pressure << " Pa");
    EXPECT_EQ(TrueToApparentAltitude(c.altitude, c.celsius, c.pressure), c.apparent);
  }
}

TEST(TrueToApparentAltitude, OutsideTheFormulaRange) {
  // Below the formula's range the lift stays constant at 0.574175 degree. For -0.6 that gives
  // -0.025825, so the place remains below the horizon.
  EXPECT_EQ(TrueToApparentAltitude(-1, kNominalCelsius, kNominalPressure), -1 + 0.574175);
  EXPECT_EQ(TrueToApparentAltitude(-0.6, kNominalCelsius, kNominalPressure), -0.6 + 0.574175);
  EXPECT_LT(TrueToApparentAltitude(-0.6, kNominalCelsius, kNominalPressure), 0);
  // Results stop at the zenith: an input beyond 90 gives exactly 90, and so does one just short of
  // it.
  EXPECT_EQ(TrueToApparentAltitude(90.5, kNominalCelsius, kNominalPressure), 90);
  EXPECT_EQ(TrueToApparentAltitude(89.9999999, kNominalCelsius, kNominalPressure), 90);
}

TEST(TrueToApparentAltitude, ScalesWithPressureAndInverseTemperature) {
  const double nominal = TrueToApparentAltitude(30, kNominalCelsius, kNominalPressure) - 30;
  struct Case {
    double celsius, pressure, factor;
  };
  // The expected factor is (P / 101325) * (283.15 / T) with T in kelvin. Doubling T to 566.3 K
  // halves the lift, and -30 C with 80000 Pa gives 0.7895 * 1.1645, about 0.919.
  const Case cases[] = {
      {kNominalCelsius, 2 * kNominalPressure, 2},
      {kNominalCelsius, 0.5 * kNominalPressure, 0.5},
      {283.15 * 2 - 273.15, kNominalPressure, 0.5},
      {-30, 80000, 80000 / kNominalPressure * 283.15 / 243.15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.celsius << " C, " << c.pressure << " Pa");
    EXPECT_NEAR((TrueToApparentAltitude(30, c.celsius, c.pressure) - 30) / nominal, c.factor, 1e-9);
  }
}

// The SOFA refraction constants with the pressure in pascals; ERFA takes hectopascals and clamps
// nothing inside these ranges, so the two agree to rounding.
TEST(ApparentToTrueAltitude, AgreesWithErfaRefco) {
  struct Case {
    double celsius, pressure, humidity, wavelength;
  };
  const Case atmospheres[] = {
      {10, 101325, 0.5, 0.55}, {-20, 70000, 0.5, 0.55}, {35, 103000, 0.9, 0.55}, {0, 50000, 0.1, 0.75}};
  for (const Case& a : atmospheres) {
    double refa, refb;
    eraRefco(a.pressure / 100, a.celsius, a.humidity, a.wavelength, &refa, &refb);
    for (const double altitude : {15.0, 25.0, 45.0, 70.0, 89.5}) {
      SCOPED_TRACE(testing::Message() << a.celsius << " C, " << a.pressure << " Pa, altitude " << altitude);
      // Here the altitude is already the apparent one, so it enters the A/B model directly and the
      // model's lift is subtracted once, without iteration.
      const double tanZ = std::tan((90 - altitude) / kDegreesPerRadian);
      const double expected = altitude - (refa * tanZ + refb * tanZ * tanZ * tanZ) * kDegreesPerRadian;
      EXPECT_NEAR(ApparentToTrueAltitude(altitude, a.celsius, a.pressure, a.humidity, a.wavelength), expected, 1e-12);
    }
  }
  // The reverse conversion also limits altitudes above 90 to exactly 90.
  EXPECT_EQ(ApparentToTrueAltitude(90.1, 10, 101325, 0.5, 0.55), 90);
}

class ApplyRefractionTest : public ::testing::Test {
 protected:
  // Angles are in degrees and the temperature in kelvin: 283.15 is the 10 C that the tests pass to
  // the altitude functions. With sidereal time 123.4, a right ascension of 123.4 lies on the
  // meridian, and declination 45 there is the zenith.
  void SetUp() override {
    state_->siderealTime = 123.4;
    state_->latitude = 45;
    state_->temperature = 283.15;
    state_->barometricPressure = 101325;
  }

  struct HorizontalPlace {
    double azimuth, altitude;  // degrees
  };
  // ERFA's hour angle and declination to azimuth and altitude, for positions in degrees.
  HorizontalPlace Horizontal(double ra, double dec) const {
    double azimuth, altitude;
    // The hour angle is sidereal time minus right ascension; ERFA works in radians throughout, so
    // all inputs are divided and both results multiplied by the same constant.
    eraHd2ae((state_->siderealTime - ra) / kDegreesPerRadian, dec / kDegreesPerRadian,
             state_->latitude / kDegreesPerRadian, &azimuth, &altitude);
    return {azimuth * kDegreesPerRadian, altitude * kDegreesPerRadian};
  }

  struct Refracted {
    // The -1 values cannot be mistaken for the zeros expected below the horizon, so a test sees
    // whether the outputs were really written.
    double ra = -1, dec = -1;
    bool below = false;
  };
  Refracted Refract(double ra, double dec) const {
    Refracted refracted;
    ApplyRefraction(*state_, ra, dec, refracted.ra, refracted.dec, refracted.below);
    return refracted;
  }

  // GoogleTest builds a new fixture for each test, so a test may change the state, for instance
  // set the pressure to zero, without affecting the others.
  std::unique_ptr<SharedState> state_ = InitializeSharedState();
};

TEST_F(ApplyRefractionTest, LiftsAlongTheVerticalCircle) {
  struct Case {
    double ra, dec;
  };
  // The cases fall on both sides of the 19.88695 degree switch: {30, 10} stands at about 4.7
  // degrees and {153.4, -20} at about 19.5, the others well above it.
  const Case cases[] = {{123.4, 89.9}, {200, 60}, {30, 10}, {153.4, -20}, {123.4, 45}, {50, 85}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "ra " << c.ra << " dec " << c.dec);
    const Refracted refracted = Refract(c.ra, c.dec);
    // A place flagged as below has its coordinates zeroed, so the comparisons that follow would
    // mean nothing.
    ASSERT_FALSE(refracted.below);
    EXPECT_GE(refracted.ra, 0);
    EXPECT_LT(refracted.ra, 360);
    const HorizontalPlace before = Horizontal(c.ra, c.dec);
    const HorizontalPlace after = Horizontal(refracted.ra, refracted.dec);
    // The remainder folds the difference into half a turn either way, so azimuths just below 360
    // and just above 0 count as close.
    EXPECT_NEAR(std::remainder(after.azimuth - before.azimuth, 360.0), 0, 1e-9);
    const double expectedApparent =
        before.altitude > 19.88695
            // Above 19.88695 the empirical lift is refined so that the A/B model maps it back.
            ? TrueToApparentAltitude(before.altitude, 10, 101325) -
                  (ApparentToTrueAltitude(TrueToApparentAltitude(before.altitude, 10, 101325), 10, 101325, 0.5, 0.55) -
                   before.altitude)
            : TrueToApparentAltitude(before.altitude, 10, 101325);
    EXPECT_NEAR(after.altitude, expectedApparent, 1e-9);
  }
}

TEST_F(ApplyRefractionTest, FortyFiveDegreesLiftsAboutFiftyEightArcseconds) {
  // On the meridian, 45 degrees above the northern horizon: the north pole itself.
  const Refracted pole = Refract(state_->siderealTime + 90, 90);
  ASSERT_FALSE(pole.below);
  EXPECT_NEAR((90 - pole.dec) * 3600, 58.1, 0.1);
  // The empirical formula alone lifts 0.01610 degree here; the refined value is 0.01614. The
  // tolerance of 5e-6 is tight enough to tell them apart.
  EXPECT_NEAR(90 - pole.dec, 0.01614, 5e-6);
}

TEST_F(ApplyRefractionTest, WithoutAtmosphereAPlaceReturnsUnchanged) {
  // At zero pressure both models lift nothing, so only the two coordinate turns remain: they must
  // use the same azimuth convention.
  state_->barometricPressure = 0;
  struct Case {
    double ra, dec;
  };
  const Case cases[] = {{10, 80}, {123.4, 50}, {200, 30}, {100.5, 5}, {0.25, 89.99}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "ra " << c.ra << " dec " << c.dec);
    const Refracted refracted = Refract(c.ra, c.dec);
    ASSERT_FALSE(refracted.below);
    // Right ascension errors grow near the pole, so the difference is scaled by cos(dec) to an
    // angle on the sky. At declination 89.99 that factor is about 1.7e-4.
    EXPECT_NEAR(std::remainder(refracted.ra - c.ra, 360.0) * std::cos(c.dec / kDegreesPerRadian), 0, 1e-9);
    EXPECT_NEAR(refracted.dec, c.dec, 1e-9);
  }
}

TEST_F(ApplyRefractionTest, BelowTheHorizonIsFlaggedWithZeroOutputs) {
  struct Case {
    const char* name;
    double ra, dec;
    bool below;
  };
  // Latitude 45: the lower culmination of declination d is at altitude d - 45.
  const Case cases[] = {
      {"far below", 123.4 + 180, 20, true},
      {"true altitude -0.3, apparent above", 123.4 + 180, 44.7, false},
      {"true altitude -0.6, shifted but still below", 123.4 + 180, 44.4, true},
      {"south pole", 0, -90, true},
  };
  // The flag follows the apparent altitude, not the true one: -0.3 is lifted above the horizon and
  // keeps its coordinates, while -0.6 only reaches -0.026 and is flagged.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Refracted refracted = Refract(c.ra, c.dec);
    EXPECT_EQ(refracted.below, c.below);
    if (c.below) {
      EXPECT_EQ(refracted.ra, 0);
      EXPECT_EQ(refracted.dec, 0);
    } else {
      // At lower culmination the zenith lies beyond the pole, so lifting the place moves it toward
      // the pole and raises its declination.
      EXPECT_GT(refracted.dec, c.dec);
    }
  }
}

}  // namespace
}  // namespace corvane
