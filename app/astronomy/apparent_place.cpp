#include "app/astronomy/apparent_place.h"

#include <algorithm>
#include <cmath>

#include "app/astronomy/angles.h"
#include "app/astronomy/ecliptic.h"
#include "app/astronomy/precession.h"

namespace corvane {
namespace {

constexpr double kAberrationArcsec = 20.49552;
// Rotation speed at the Earth's mean radius over the speed of light, arcseconds:
// 2 pi * 6371008.8 m / (86400 s / 1.0027378119113546) / 299792458 m/s.
constexpr double kDiurnalAberrationArcsec = 0.3196437028335775;
constexpr double kSmallestParallaxMas = 1e-7;

}  // namespace

void ComputeApparentPlace(SharedState& state, double ra, double dec, double parallax, double siteLatitude, double& ra2,
                          double& dec2) {
  // 1. Radians; the smallest parallax.
  const double raRad = ra / kDegreesPerRadian;
  const double decRad = dec / kDegreesPerRadian;
  const double parallaxMas = std::max(parallax, kSmallestParallaxMas);

  // 2. Into the ecliptic of the date, with the mean obliquity: leaving it with the true obliquity
  //    (step 7) is what applies the nutation in obliquity; the same obliquity both ways cancels it.
  EquatorialToEcliptic(state, raRad, decRad, state.meanObliquity);
  double& lambda = state.eclipticLongitude;
  double& beta = state.eclipticLatitude;

  // 3. The Sun's true longitude.
  const double t = state.powersOfT[1];
  const double t2 = state.powersOfT[2];
  const double sunAnomaly = state.delaunayArguments[1] / kArcsecondsPerRadian;
  const double sunMeanLongitude = 280.46646 + 36000.76983 * t + 0.0003032 * t2;
  const double equationOfCentre = (1.914602 - 0.004817 * t - 0.000014 * t2) * std::sin(sunAnomaly) +
                                  (0.019993 - 0.000101 * t) * std::sin(2 * sunAnomaly) +
                                  0.000289 * std::sin(3 * sunAnomaly);
  const double sun = ReduceDegreesChecked(sunMeanLongitude + equationOfCentre) / kDegreesPerRadian;

  // 4. Annual parallax.
  {
    const double parallaxArcsec = parallaxMas / 1000;
    const double deltaBeta = -parallaxArcsec * std::cos(sun - lambda) * std::sin(beta) / kArcsecondsPerRadian;
    const double deltaLambda = parallaxArcsec * std::sin(sun - lambda) / std::cos(beta) / kArcsecondsPerRadian;
    beta += deltaBeta;
    lambda += deltaLambda;
  }

  // 5. Annual aberration, with the Earth's orbital eccentricity and perihelion.
  {
    const double eccentricity = 0.016708634 - 0.000042037 * t - 0.0000001267 * t2;
    const double perihelion = (102.93735 + 1.71946 * t + 0.00046 * t2) / kDegreesPerRadian;
    const double deltaBeta = kAberrationArcsec * std::sin(beta) *
                             (eccentricity * std::sin(perihelion - lambda) - std::sin(sun - lambda)) /
                             kArcsecondsPerRadian;
    const double deltaLambda = kAberrationArcsec *
                               (eccentricity * std::cos(perihelion - lambda) - std::cos(sun - lambda)) /
                               std::cos(beta) / kArcsecondsPerRadian;
    beta += deltaBeta;
    lambda += deltaLambda;
  }

  // 6. Nutation in longitude.
  lambda += state.deltaPsi / kDegreesPerRadian;

  // 7. Back to the equator, with the true obliquity.
  EclipticToEquatorial(state, beta, lambda, state.trueObliquity);

  // 8. Precession from J2000.0 to the date.
  {
    const auto [zeta, z, theta] = ComputePrecessionAngles(state);
    const double alpha = state.workRA;
    const double delta = state.workDec;
    const double a = std::cos(delta) * std::sin(alpha + zeta);
    const double b = std::cos(theta) * std::cos(delta) * std::cos(alpha + zeta) - std::sin(theta) * std::sin(delta);
    const double c = std::sin(theta) * std::cos(delta) * std::cos(alpha + zeta) + std::cos(theta) * std::sin(delta);
    state.workRA = std::atan2(a, b) + z;
    state.workDec = std::asin(c);
  }

  // 9. Diurnal aberration.
  {
    const double k = std::cos(siteLatitude / kDegreesPerRadian) * kDiurnalAberrationArcsec;
    const double hourAngle = state.siderealTime / kDegreesPerRadian - state.workRA;
    const double delta = state.workDec;
    state.workRA = kDegreesPerRadian * state.workRA + k * std::cos(hourAngle) / std::cos(delta) / 3600;
    state.workDec = kDegreesPerRadian * delta + k * std::sin(hourAngle) * std::sin(delta) / 3600;
  }

  // 10. Fold over the pole and reduce to one turn.
  if (state.workDec > 90) {
    state.workDec = 180 - state.workDec;
    state.workRA += 180;
  }
  if (state.workDec < -90) {
    state.workDec = -180 - state.workDec;
    state.workRA += 180;
  }
  state.workRA = ReduceDegreesChecked(state.workRA);
  ra2 = state.workRA;
  dec2 = state.workDec;
}

}  // namespace corvane
