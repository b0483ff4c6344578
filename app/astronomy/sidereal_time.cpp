#include "app/astronomy/sidereal_time.h"

#include <cmath>

#include "app/astronomy/angles.h"

namespace corvane {
namespace {

constexpr double kJ2000 = 2451545.0;

}  // namespace

double EarthRotationAngle(double julianDateUtc) {
  constexpr double ut1MinusUtcDays = -2.3148148148148148e-07;  // -0.02 s
  return ((julianDateUtc + ut1MinusUtcDays - kJ2000) * 1.0027378119113546 + 0.779057273264) * 360;
}

void ComputeSiderealTime(SharedState& state, double longitude, double& siderealTime) {
  constexpr double ticksPerDay = 864000000000.0;
  constexpr double julianDateOfYearOne = 1721425.5;
  constexpr double ttMinusUtcDays = 0.0008007407407407408;  // 69.184 s

  // 1. Julian date of the UTC instant.
  state.julianDate = static_cast<double>(state.utcClock()) / ticksPerDay + julianDateOfYearOne;

  // 2. Powers of T, Julian centuries of TT since J2000.0.
  const double t = (state.julianDate + ttMinusUtcDays - kJ2000) / 36525;
  state.powersOfT[0] = 1;
  for (int i = 1; i <= 5; ++i) state.powersOfT[i] = t * state.powersOfT[i - 1];

  // 3. Earth rotation angle, degrees, not reduced.
  const double earthRotationAngle = EarthRotationAngle(state.julianDate);

  // 4. Fundamental arguments, arcseconds.
  state.delaunayArguments.fill(0);
  for (int i = 0; i < 5; ++i) {
    for (int j = 0; j < 5; ++j) state.delaunayArguments[i] += state.powersOfT[j] * state.delaunayPolynomials[i][j];
  }

  // 5. Nutation in longitude and obliquity.
  double deltaPsiArcsec = 0;
  double deltaEpsilonArcsec = 0;
  for (int k = 0; k < kNutationTerms; ++k) {
    double angle = 0;
    for (int j = 0; j < 5; ++j) angle += state.nutationMultipliers[k][j] * state.delaunayArguments[j];
    angle /= kArcsecondsPerRadian;
    deltaPsiArcsec += std::sin(angle) * state.nutationLongitudeTerms[k];
    deltaEpsilonArcsec += std::cos(angle) * state.nutationObliquityTerms[k];
  }
  state.deltaPsi = deltaPsiArcsec / 3600;
  const double deltaEpsilon = deltaEpsilonArcsec / kArcsecondsPerRadian;

  // 6. Mean sidereal time (degrees) and mean obliquity (radians).
  double siderealPolynomial = 0;
  double obliquityArcsec = 0;
  for (int j = 0; j <= 5; ++j) {
    siderealPolynomial += state.powersOfT[j] * state.gmstPolynomial[j];
    obliquityArcsec += state.powersOfT[j] * state.obliquityPolynomial[j];
  }
  const double meanSiderealTime = siderealPolynomial / 3600 + earthRotationAngle;
  state.meanObliquity = obliquityArcsec / kArcsecondsPerRadian;

  // 7. Local apparent sidereal time; the equation of the equinoxes without complementary terms.
  const double localApparent = meanSiderealTime + state.deltaPsi * std::cos(state.meanObliquity) + longitude;

  // 8. Reduce to one turn.
  state.siderealTime = ReduceDegreesChecked(localApparent);
  siderealTime = state.siderealTime;

  // 9. True obliquity.
  state.trueObliquity = state.meanObliquity + deltaEpsilon;
}

}  // namespace corvane
