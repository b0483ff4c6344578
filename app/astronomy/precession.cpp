/*
 * Evaluates three arcsecond polynomials at the shared powers of T, so ComputeSiderealTime must
 * have filled powersOfT for the date first.
 */
#include "app/astronomy/precession.h"

#include "app/astronomy/angles.h"

namespace corvane {
namespace {

double PolynomialRadians(const SharedState& state, const std::array<double, 6>& polynomialArcsec) {
  double arcsec = 0;
  // powersOfT[0] is 1, which makes polynomialArcsec[0] the constant term.
  for (int j = 0; j <= 5; ++j) arcsec += state.powersOfT[j] * polynomialArcsec[j];
  return arcsec / kArcsecondsPerRadian;
}

}  // namespace

PrecessionAngles ComputePrecessionAngles(const SharedState& state) {
  return {PolynomialRadians(state, state.zetaPolynomial), PolynomialRadians(state, state.zPolynomial),
          PolynomialRadians(state, state.thetaPolynomial)};
}

}  // namespace corvane
