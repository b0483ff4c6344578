#pragma once
// Sites and camera poses that the sky tests and the benchmark share, so that a frame solved in
// one place is the same frame everywhere.

#include "tests/support/sky_simulator.h"
#include "tests/support/utc_ticks.h"

namespace corvane {

// Mid-latitude sites, each with one usable hemisphere, and one near the equator with both.
inline SkySite NorthernSite() { return {45, 10, UtcTicks(2026, 12, 31, 22)}; }
inline SkySite SouthernSite() { return {-33.9, 18.4, UtcTicks(2026, 6, 15, 20, 30)}; }
inline SkySite EquatorSite() { return {0.2, -78.5, UtcTicks(2027, 3, 1, 3)}; }
// A low northern site whose camera points well off the pole: 540 pixels below and 620 right of the
// frame's last corner, with nine catalogue stars in view (FarPoleFramePose).
inline SkySite LowNorthernSite() { return {32, 35, UtcTicks(2026, 12, 31, 22)}; }

// The solver-model lens with the pole at (poleRow, poleColumn) and the sky turned and mirrored as given.
inline CameraPose Pose(double poleRow, double poleColumn, double rotationDegrees, bool mirrored = false,
                       double scale = CameraPose{}.scale) {
  CameraPose pose;
  pose.poleRow = poleRow;
  pose.poleColumn = poleColumn;
  pose.rotationDegrees = rotationDegrees;
  pose.mirrored = mirrored;
  pose.scale = scale;
  return pose;
}

// Of the sky of LowNorthernSite: the pole at (1500, 1900), far outside the frame.
inline CameraPose FarPoleFramePose() { return Pose(1500, 1900, 20); }

}  // namespace corvane
