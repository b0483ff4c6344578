#pragma once
// The constant tables of the pole-region astronomy: the IAU 2006 sidereal-time, obliquity and
// precession polynomials, the IERS 2003 fundamental arguments, the 13-term nutation series and
// the two star catalogues.

#include "app/core/shared_state.h"

namespace corvane {

// Fills the polynomials, the nutation series and the catalogues of the state, bit-exact copies
// of their decimal values.
void FillAstronomicalTables(SharedState& state);

}  // namespace corvane
