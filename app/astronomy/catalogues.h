#pragma once
// The two pole-region star catalogues: 77 stars between declination +76.22 and +89.27 degrees and
// 66 between -76.30 and -88.96, in stored order (the row is the catalogue row). A record is
// RA, Dec (degrees, J2000.0), pm RA as mu_alpha * cos(Dec) and pm Dec (mas/yr), parallax (mas).

#include "app/core/shared_state.h"

namespace corvane {

// Fills catalogueNorth and catalogueSouth, row by row.
void FillCatalogues(SharedState& state);

}  // namespace corvane
