#include "app/astronomy/tables.h"

namespace corvane {

// The tables arrive with the astronomy; until then the state keeps zeros.
void FillAstronomicalTables(SharedState&) {}

}  // namespace corvane
