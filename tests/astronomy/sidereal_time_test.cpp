#include "app/astronomy/sidereal_time.h"

#include <cmath>

#include <erfa.h>
#include <gtest/gtest.h>

#include "app/astronomy/angles.h"
#include "app/astronomy/precession.h"
#include "tests/astronomy/sample_instants.h"

namespace corvane {
namespace {

constexpr double kArcsecPerDegree = 3600;

double ArcsecBetweenDegrees(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)) * kArcsecPerDegree; }

class SiderealTimeTest : public ::testing::Test {
 protected:
  // Runs the computation at the instant and returns the sidereal time it reported.
  double ComputeAt(std::int64_t ticks, double longitude) {
    state_->utcClock = FixedClock(ticks);
    double siderealTime = -1;
    ComputeSiderealTime(*state_, longitude, siderealTime);
    return siderealTime;
  }

  std::unique_ptr<SharedState> state_ = InitializeSharedState();
};

TEST_F(SiderealTimeTest, J2000NoonGivesTheEpochAndTheTtOffset) {
  ComputeAt(UtcTicks(2000, 1, 1, 12), 0);
  EXPECT_EQ(state_->julianDate, 2451545.0);
  // The TT offset is added to a Julian date near 2.45e6, whose spacing is 4.7e-10 day.
  EXPECT_NEAR(state_->powersOfT[1], 69.184 / 86400 / 36525, 4.7e-10 / 36525);
  EXPECT_EQ(state_->powersOfT[0], 1);
  EXPECT_DOUBLE_EQ(state_->powersOfT[3], std::pow(state_->powersOfT[1], 3));
}

TEST_F(SiderealTimeTest, StaysInOneTurnAndFollowsTheLongitude) {
  const std::int64_t instant = UtcTicks(2026, 12, 31, 22, 15, 7.5);
  const double atGreenwich = ComputeAt(instant, 0);
  for (const double longitude : {-180.0, -97.5, -15.0, 0.0, 15.0, 120.25, 180.0}) {
    SCOPED_TRACE(longitude);
    const double siderealTime = ComputeAt(instant, longitude);
    EXPECT_GE(siderealTime, 0);
    EXPECT_LT(siderealTime, 360);
    EXPECT_EQ(siderealTime, state_->siderealTime);
    // Only the rounding of the single addition and reduction separates the two.
    EXPECT_NEAR(std::remainder(siderealTime - atGreenwich - longitude, 360.0), 0, 1e-12);
  }
}

// Each quantity against ERFA (IAU 2006/2000), at the same TT and UT1 as the program uses.
TEST_F(SiderealTimeTest, AgreesWithErfa) {
  double worstRotation = 0, worstObliquity = 0, worstPrecession = 0;
  double worstDeltaPsi = 0, worstDeltaEpsilon = 0, worstSiderealTime = 0;
  int sample = 0;
  for (const std::int64_t instant : SampleInstants()) {
    const double longitude = -180 + 1.8 * sample++;
    const double siderealTime = ComputeAt(instant, longitude);
    const double jd = state_->julianDate;

    worstRotation = std::max(worstRotation, ArcsecBetweenDegrees(EarthRotationAngle(jd),
                                                                 eraEra00(jd, kUt1MinusUtcDays) * kDegreesPerRadian));
    worstObliquity = std::max(worstObliquity,
                              std::fabs(state_->meanObliquity - eraObl06(jd, kTtMinusUtcDays)) * kArcsecondsPerRadian);

    double eps0, psia, oma, bpa, bqa, pia, bpia, epsa, chia, za, zetaa, thetaa, pa, gam, phi, psi;
    eraP06e(jd, kTtMinusUtcDays, &eps0, &psia, &oma, &bpa, &bqa, &pia, &bpia, &epsa, &chia, &za, &zetaa, &thetaa, &pa,
            &gam, &phi, &psi);
    const PrecessionAngles angles = ComputePrecessionAngles(*state_);
    for (const double difference : {angles.zeta - zetaa, angles.z - za, angles.theta - thetaa}) {
      worstPrecession = std::max(worstPrecession, std::fabs(difference) * kArcsecondsPerRadian);
    }

    double deltaPsi, deltaEpsilon;
    eraNut00b(jd, kTtMinusUtcDays, &deltaPsi, &deltaEpsilon);
    worstDeltaPsi =
        std::max(worstDeltaPsi, std::fabs(state_->deltaPsi / kDegreesPerRadian - deltaPsi) * kArcsecondsPerRadian);
    worstDeltaEpsilon =
        std::max(worstDeltaEpsilon,
                 std::fabs(state_->trueObliquity - state_->meanObliquity - deltaEpsilon) * kArcsecondsPerRadian);

    const double apparent = eraGst06a(jd, kUt1MinusUtcDays, jd, kTtMinusUtcDays) * kDegreesPerRadian + longitude;
    worstSiderealTime = std::max(worstSiderealTime, ArcsecBetweenDegrees(siderealTime, apparent));
  }
  // The UTC Julian date is one double (ERFA takes two parts): its spacing near 2.46e6 days is
  // 4.7e-10 day, 6e-4" of rotation.
  EXPECT_LT(worstRotation, 1e-3);
  // Same polynomials; only rounding separates them.
  EXPECT_LT(worstObliquity, 1e-9);
  EXPECT_LT(worstPrecession, 1e-9);
  // 13 of the 77 IAU 2000B terms, without their rates (the largest one frozen at T = 0.16) and
  // without the planetary offset: measured 0.041" and 0.0165" over these twenty years.
  EXPECT_LT(worstDeltaPsi, 0.045);
  EXPECT_LT(worstDeltaEpsilon, 0.018);
  // Against IAU 2000A nutation and the full equation of the equinoxes: the truncated nutation
  // times cos(eps) plus the omitted complementary terms (a few mas); measured 0.037".
  EXPECT_LT(worstSiderealTime, 0.04);
}

}  // namespace
}  // namespace corvane
