#include "app/astronomy/pole_targets.h"

#include <cmath>
#include <span>
#include <string>

#include "app/astronomy/angles.h"
#include "app/astronomy/apparent_place.h"
#include "app/astronomy/proper_motion.h"
#include "app/astronomy/refraction.h"
#include "app/astronomy/sidereal_time.h"
#include "platform/culture.h"

namespace corvane {
namespace {

void ComputeStarDistances(SharedState& state, int hemisphere) {
  const int count = state.usableStarCount[hemisphere];
  const auto& ra = state.targetRA[hemisphere];
  const auto& dec = state.targetDec[hemisphere];
  auto& distances = state.catalogueDistances[hemisphere];
  // Hoisted per star; the sum keeps the order cos(da) cos(dk) cos(dl) + sin(dk) sin(dl).
  std::array<double, kMaxCatalogueSlots> cosDec{};
  std::array<double, kMaxCatalogueSlots> sinDec{};
  for (int k = 0; k < count; ++k) {
    cosDec[k] = std::cos(dec[k] / kDegreesPerRadian);
    sinDec[k] = std::sin(dec[k] / kDegreesPerRadian);
  }
  for (int k = 0; k + 1 < count; ++k) {
    for (int l = k + 1; l < count; ++l) {
      const double d =
          kDegreesPerRadian *
          std::acos(std::cos((ra[k] - ra[l]) / kDegreesPerRadian) * cosDec[k] * cosDec[l] + sinDec[k] * sinDec[l]);
      distances[k][l] = d;
      distances[l][k] = d;
    }
  }
}

void ComputeHemisphereTargets(SharedState& state, int hemisphere,
                              std::span<const std::array<double, kCatalogueColumns>> catalogue) {
  // 1-2. The pole, refracted; it keeps the right ascension that the refraction returns (the
  // sidereal time: the pole rises along the meridian), so the plate solve sees it where it is.
  double& poleRA = state.poleRA[hemisphere];
  double& poleDec = state.poleDec[hemisphere];
  poleDec = hemisphere == 0 ? 90 : -90;
  poleRA = state.siderealTime + 90;
  bool belowHorizon = false;
  ApplyRefraction(state, poleRA, poleDec, poleRA, poleDec, belowHorizon);

  // 3-4. No targets while the pole is below the horizon.
  int& count = state.usableStarCount[hemisphere];
  count = 0;
  if (belowHorizon) return;

  // 6. The usable stars, numbered consecutively in catalogue order.
  for (const auto& star : catalogue) {
    double& ra = state.targetRA[hemisphere][count];
    double& dec = state.targetDec[hemisphere][count];
    ApplyProperMotion(state, star[0], star[1], star[2] / 1000 / 3600, star[3] / 1000 / 3600, ra, dec);
    ComputeApparentPlace(state, ra, dec, star[4], state.latitude, ra, dec);
    ApplyRefraction(state, ra, dec, ra, dec, belowHorizon);
    if (!belowHorizon) ++count;
  }

  // 7. Pair distances.
  ComputeStarDistances(state, hemisphere);
}

}  // namespace

void ComputePoleTargets(SharedState& state, const Log& log) {
  // 1. Time quantities of this instant.
  ComputeSiderealTime(state, state.longitude, state.siderealTime);

  // 2. North, then south.
  ComputeHemisphereTargets(state, 0, state.catalogueNorth);
  ComputeHemisphereTargets(state, 1, state.catalogueSouth);

  // 3. The site and atmosphere of this run.
  log.Write("Longitude: " + FormatShortest(state.longitude) + ". Latitude: " + FormatShortest(state.latitude) +
            ". Barometric Pressure: " + std::to_string(state.barometricPressure) +
            ". Temperature: " + FormatShortest(state.temperature) + ".");
}

}  // namespace corvane
