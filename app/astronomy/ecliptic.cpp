/*
 * Rotates a direction between the two frames by the given obliquity and leaves the result in the
 * shared state, where ComputeApparentPlace goes on working on it.
 */
#include "app/astronomy/ecliptic.h"

#include <cmath>

namespace corvane {

void EquatorialToEcliptic(SharedState& state, double ra, double dec, double obliquity) {
  const double sinEpsilon = std::sin(obliquity);
  const double cosEpsilon = std::cos(obliquity);
  state.eclipticLatitude = std::asin(std::sin(dec) * cosEpsilon - std::cos(dec) * sinEpsilon * std::sin(ra));
  // Both atan2 arguments are the direction's components divided by cos(dec), positive off the
  // poles, so the quadrant survives; the result is in -pi..pi, not 0..360 degrees.
  state.eclipticLongitude = std::atan2(std::tan(dec) * sinEpsilon + cosEpsilon * std::sin(ra), std::cos(ra));
}

void EclipticToEquatorial(SharedState& state, double latitude, double longitude, double obliquity) {
  const double sinEpsilon = std::sin(obliquity);
  const double cosEpsilon = std::cos(obliquity);
  state.workRA = std::atan2(std::sin(longitude) * cosEpsilon - std::tan(latitude) * sinEpsilon, std::cos(longitude));
  state.workDec = std::asin(std::sin(latitude) * cosEpsilon + std::cos(latitude) * sinEpsilon * std::sin(longitude));
}

}  // namespace corvane
