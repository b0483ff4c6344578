#pragma once
// What the camera would see of the pole region, for tests and benchmarks: the usable targets of a
// hemisphere (as ComputePoleTargets left them in the state) projected about the refracted pole onto
// the 960 x 1280 frame, either as a star list for the plate solve or rendered as a raw frame with
// its dark frame for the whole solve path.
//
// The default lens is the solver's own image model: a target at angle theta from the pole lies
// 2 sin(theta / 2) / s pixels from it (s in radians per pixel), the inverse of the solver's
// 2 asin(D s / 2). The gnomonic lens projects onto the plane tangent at the sky point that the
// default lens would put at the frame centre.

#include <cstdint>
#include <memory>
#include <vector>

#include "app/core/shared_state.h"

namespace corvane {

struct SkySite {
  double latitude = 0;  // degrees
  double longitude = 0;  // degrees, east positive
  std::int64_t instant = 0;  // UTC ticks (utc_ticks.h)
  double temperature = 283.15;  // K
  int pressure = 101325;  // Pa
};

// A fresh shared state whose clock stands still at the site's instant and whose pole targets were
// computed for the site and atmosphere.
std::unique_ptr<SharedState> StateForSky(const SkySite& site);

enum class Lens { SolverModel, Gnomonic };

struct CameraPose {
  double poleRow = 479.5;  // where the default lens puts the refracted pole, pixels
  double poleColumn = 639.5;
  double rotationDegrees = 0;  // turn of the sky about the pole in the image
  double scale = 30.94;  // arcseconds per pixel
  bool mirrored = false;
  Lens lens = Lens::SolverModel;
};

// The pose after the camera turned about the mount's axis, whose image point is (centerRow,
// centerColumn), by angleDegrees: the pole point and every star turn rigidly about it.
CameraPose TurnAbout(const CameraPose& pose, double centerRow, double centerColumn, double angleDegrees);

inline constexpr int kNotInCatalogue = -1;

struct SkyStar {
  int slot = kNotInCatalogue;  // usable catalogue slot of the hemisphere
  double row = 0;
  double column = 0;
  double peak = 100;  // brightness above the sky at the centre, grey levels
};

struct SkyView {
  std::vector<SkyStar> stars;  // brightest first
  double poleRow = 0;  // the refracted pole in the image, the truth the solve should find
  double poleColumn = 0;
};

// Projects the usable targets of a hemisphere through the pose and keeps those at least margin
// pixels inside the frame. Each star gets a distinct peak in [40, 160] drawn from seed; the list is
// sorted brightest first, as star detection leaves it.
SkyView ProjectTargets(const SharedState& state, int hemisphere, const CameraPose& pose, double margin = 12,
                       unsigned seed = 1);

// count stars that are not in the catalogue, spread uniformly over the frame (margin pixels from its
// edges) and at least minimumSeparation pixels from each other and from the stars already in view,
// with peaks in [40, 160]; the list is sorted brightest first again.
void AddStrangers(SkyView& view, int count, unsigned seed, double margin = 12, double minimumSeparation = 20);

// A field of count stars at random places that belong to no sky.
SkyView RandomField(int count, unsigned seed, double margin = 12, double minimumSeparation = 20);

// Moves every star by Gaussian centroid noise of sigma pixels in row and column.
void AddCentroidNoise(SkyView& view, double sigma, unsigned seed);

// Puts the stars of the view, in order, into the state's star list as star detection would.
void PlaceStarList(SharedState& state, const SkyView& view);

struct RenderOptions {
  double starWidth = 1.3;  // Gaussian sigma, pixels
  double sky = 18;  // sky background above the dark level, grey levels
  double skyNoise = 1.5;  // sigma of the sky noise, grey levels
  double darkLevel = 6;  // mean of the dark frame
  int hotPixels = 0;  // pixels at 255 in the dark frame and in the frame
  unsigned seed = 1;
};

struct SimulatedFrame {
  std::vector<std::uint8_t> frame;  // kImagePixels, row-major
  std::vector<std::uint8_t> dark;  // the matching dark frame: the same sensor covered
};

// Renders each star as a Gaussian of the given width and its peak over the noisy sky; a peak that
// reaches 255 gives a saturated star.
SimulatedFrame RenderFrame(const SkyView& view, const RenderOptions& options);

}  // namespace corvane
