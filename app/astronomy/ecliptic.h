#pragma once
// Rotation between equatorial and ecliptic coordinates about the equinox direction.

#include "app/core/shared_state.h"

namespace corvane {

// Equatorial to ecliptic coordinates.
//   ra, dec     equatorial position, radians
//   obliquity   obliquity of the ecliptic, radians
// Writes state.eclipticLongitude and state.eclipticLatitude (radians).
void EquatorialToEcliptic(SharedState& state, double ra, double dec, double obliquity);

// Ecliptic to equatorial coordinates; note the order, latitude first.
//   latitude, longitude   ecliptic position, radians
//   obliquity             obliquity of the ecliptic, radians
// Writes state.workRA and state.workDec (radians).
void EclipticToEquatorial(SharedState& state, double latitude, double longitude, double obliquity);

}  // namespace corvane
