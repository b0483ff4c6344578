/*
 * Builds synthetic skies in stages that share the SkyView star list. ProjectTargets turns a
 * state's pole targets into pixels through one of two lens models, and AddStrangers and
 * AddCentroidNoise then change that list. The result goes either straight into a state's star list
 * through PlaceStarList or through RenderFrame into a raw frame and its dark frame. Every random
 * step seeds its own generator, so one step can be changed without shifting the draws of another.
 */
#include "tests/support/sky_simulator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

#include "app/analysis/plate_sky_geometry.h"
#include "app/astronomy/angles.h"
#include "app/astronomy/pole_targets.h"
#include "app/core/log.h"
#include "tests/support/utc_ticks.h"

namespace corvane {
namespace {

// Pixel centres have whole coordinates, so rows 0 to 959 have their middle at 479.5 and columns 0
// to 1279 at 639.5.
constexpr double kFrameCentreRow = 479.5;
constexpr double kFrameCentreColumn = 639.5;

using Vector = std::array<double, 3>;

struct Pixel {
  double row, column;
};

double RadiansPerPixel(const CameraPose& pose) { return pose.scale / kArcsecondsPerRadian; }

// The pole is the z axis: distance 0 gives (0, 0, 1) whatever the position angle.
Vector UnitVector(double distance, double positionAngle) {
  return {std::sin(distance) * std::cos(positionAngle), std::sin(distance) * std::sin(positionAngle),
          std::cos(distance)};
}

double Dot(const Vector& a, const Vector& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The solver's image model: the chord plane about the pole, turned, scaled and maybe mirrored.
Pixel SolverModelPixel(const CameraPose& pose, double distance, double positionAngle) {
  // With no turn and no mirroring, position angle 0 points to smaller rows and 90 degrees to
  // larger columns. At 30.94 arcseconds per pixel, a star 1 degree from a pole at row 479.5 and at
  // position angle 0 lies about 116.35 pixels away, near row 363.15.
  const double chord = 2 * std::sin(distance / 2);
  const double x = -chord * std::cos(positionAngle);
  const double y = (pose.mirrored ? -1 : 1) * chord * std::sin(positionAngle);
  const double turn = pose.rotationDegrees / kDegreesPerRadian;
  const double perPixel = RadiansPerPixel(pose);
  return {pose.poleRow + (x * std::cos(turn) - y * std::sin(turn)) / perPixel,
          pose.poleColumn + (x * std::sin(turn) + y * std::cos(turn)) / perPixel};
}

Pixel SolverModelPixel(const CameraPose& pose, const Vector& v) {
  // Rounding can leave the z component of a unit vector just above 1, where acos would give NaN,
  // hence the clamp.
  return SolverModelPixel(pose, std::acos(std::clamp(v[2], -1.0, 1.0)), std::atan2(v[1], v[0]));
}

// A gnomonic lens whose axis is the sky point that the solver's model puts at the frame centre,
// with the model's scale, turn and parity there.
class GnomonicLens {
 public:
  explicit GnomonicLens(const CameraPose& pose) : pose_(pose) {
    const double turn = pose.rotationDegrees / kDegreesPerRadian;
    const double perPixel = RadiansPerPixel(pose);
    // Runs SolverModelPixel backwards for the frame centre: undo the turn, then the mirroring,
    // then turn the chord back into an angle. The signs must stay matched to that function, which
    // is why atan2 takes -x.
    const double dr = kFrameCentreRow - pose.poleRow, dc = kFrameCentreColumn - pose.poleColumn;
    const double x = perPixel * (dr * std::cos(turn) + dc * std::sin(turn));
    const double y = (pose.mirrored ? -1 : 1) * perPixel * (-dr * std::sin(turn) + dc * std::cos(turn));
    const double distance = 2 * std::asin(std::min(1.0, 0.5 * std::hypot(x, y)));
    const double angle = std::atan2(y, -x);
    axis_ = UnitVector(distance, angle);
    // Unit vectors at right angles to the axis: east_ points to growing position angle, north_ to
    // the pole. If the axis is the pole itself the angle is arbitrary, but both vectors use the
    // same one and so still fit together.
    east_ = {-std::sin(angle), std::cos(angle), 0};
    north_ = {-std::cos(distance) * std::cos(angle), -std::cos(distance) * std::sin(angle), std::sin(distance)};

    // The tangent-plane axes as the solver's model images them at the centre.
    constexpr double step = 1e-5;
    // Small steps along both axes show how the solver's model lays them out in the image. A step
    // of 1e-5 radians is about 0.07 pixels at the default scale. A far smaller one would fail near
    // the pole: at 1e-8 the cosine rounds to 1 and acos sees no movement.
    const Pixel centre = SolverModelPixel(pose, axis_);
    const Pixel alongEast = SolverModelPixel(pose, Offset(east_, step));
    const Pixel alongNorth = SolverModelPixel(pose, Offset(north_, step));
    const double eastRow = alongEast.row - centre.row, eastColumn = alongEast.column - centre.column;
    const double northRow = alongNorth.row - centre.row, northColumn = alongNorth.column - centre.column;
    eastAngle_ = std::atan2(eastColumn, eastRow);
    // The sign of the cross product tells whether east and north have the same handedness as row
    // and column; Project flips north when they do not.
    parity_ = eastRow * northColumn - eastColumn * northRow >= 0 ? 1 : -1;
  }

  Pixel Project(const Vector& v) const {
    // Dividing by the component along the axis projects onto the tangent plane. This holds only
    // for points less than 90 degrees from the axis, where that component is positive.
    const double toward = Dot(v, axis_);
    const double x = Dot(v, east_) / toward, y = parity_ * Dot(v, north_) / toward;
    const double perPixel = RadiansPerPixel(pose_);
    return {kFrameCentreRow + (x * std::cos(eastAngle_) - y * std::sin(eastAngle_)) / perPixel,
            kFrameCentreColumn + (x * std::sin(eastAngle_) + y * std::cos(eastAngle_)) / perPixel};
  }

 private:
  // Uses axis_, so the constructor may call it only once axis_ is set. The result is scaled back
  // to unit length because the acos in SolverModelPixel expects that.
  Vector Offset(const Vector& direction, double step) const {
    Vector v = {axis_[0] + step * direction[0], axis_[1] + step * direction[1], axis_[2] + step * direction[2]};
    const double length = std::sqrt(Dot(v, v));
    for (double& component : v) component /= length;
    return v;
  }

  CameraPose pose_;
  Vector axis_{}, east_{}, north_{};
  double eastAngle_ = 0;
  int parity_ = 1;
};

bool InsideFrame(double row, double column, double margin) {
  // Both limits are inclusive: a margin of 12 keeps rows 12 to 947 and columns 12 to 1267.
  return row >= margin && row <= kImageRows - 1 - margin && column >= margin && column <= kImageColumns - 1 - margin;
}

void SortBrightestFirst(SkyView& view) {
  // The stable sort keeps stars of equal peak in the order they were added.
  std::stable_sort(view.stars.begin(), view.stars.end(),
                   [](const SkyStar& a, const SkyStar& b) { return a.peak > b.peak; });
}

double DrawPeak(std::mt19937_64& random) { return std::uniform_real_distribution<double>(40, 160)(random); }

}  // namespace

std::unique_ptr<SharedState> StateForSky(const SkySite& site) {
  auto state = InitializeSharedState();
  // Clock, place and atmosphere go in first, because the pole targets are computed from the state.
  state->utcClock = FixedClock(site.instant);
  state->latitude = site.latitude;
  state->longitude = site.longitude;
  state->temperature = site.temperature;
  state->barometricPressure = site.pressure;
  ComputePoleTargets(*state, Log{});
  return state;
}

CameraPose TurnAbout(const CameraPose& pose, double centerRow, double centerColumn, double angleDegrees) {
  const double turn = angleDegrees / kDegreesPerRadian;
  const double dr = pose.poleRow - centerRow, dc = pose.poleColumn - centerColumn;
  CameraPose turned = pose;
  // Turning the pole point and adding the same angle to the rotation moves every star of the
  // solver's model rigidly, mirrored or not, since that model mirrors before it turns. For
  // example, a pole 100 columns to the right of the centre, turned by 90 degrees, ends up 100 rows
  // above it.
  turned.poleRow = centerRow + dr * std::cos(turn) - dc * std::sin(turn);
  turned.poleColumn = centerColumn + dr * std::sin(turn) + dc * std::cos(turn);
  turned.rotationDegrees = pose.rotationDegrees + angleDegrees;
  return turned;
}

SkyView ProjectTargets(const SharedState& state, int hemisphere, const CameraPose& pose, double margin, unsigned seed) {
  std::mt19937_64 random(seed);
  SkyView view;
  view.poleRow = pose.poleRow;
  view.poleColumn = pose.poleColumn;
  const GnomonicLens lens(pose);
  if (pose.lens == Lens::Gnomonic) {
    // The gnomonic lens images the pole slightly elsewhere than the pose says, so the true
    // position is taken from the lens itself.
    const Pixel pole = lens.Project({0, 0, 1});
    view.poleRow = pole.row;
    view.poleColumn = pole.column;
  }
  for (int slot = 0; slot < state.usableStarCount[hemisphere]; ++slot) {
    const PolarPosition sky = PolarPositionOf(state.poleRA[hemisphere], state.poleDec[hemisphere],
                                              state.targetRA[hemisphere][slot], state.targetDec[hemisphere][slot]);
    const Pixel pixel = pose.lens == Lens::Gnomonic ? lens.Project(UnitVector(sky.distance, sky.positionAngle))
                                                    : SolverModelPixel(pose, sky.distance, sky.positionAngle);
    // Drawn before the frame test, so that a slot's peak depends on the seed and slot alone. Two
    // poses with the same seed then give a star the same brightness, even if other stars drop out
    // of view.
    const double peak = DrawPeak(random);
    if (InsideFrame(pixel.row, pixel.column, margin)) view.stars.push_back({slot, pixel.row, pixel.column, peak});
  }
  SortBrightestFirst(view);
  return view;
}

void AddStrangers(SkyView& view, int count, unsigned seed, double margin, double minimumSeparation) {
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> row(margin, kImageRows - 1 - margin);
  std::uniform_real_distribution<double> column(margin, kImageColumns - 1 - margin);
  // Only accepted stars count, so the loop runs until count of them are placed; the frame must
  // have room for that many at the given separation.
  for (int added = 0; added < count;) {
    const SkyStar star{kNotInCatalogue, row(random), column(random), DrawPeak(random)};
    const bool crowded = std::any_of(view.stars.begin(), view.stars.end(), [&](const SkyStar& other) {
      return std::hypot(other.row - star.row, other.column - star.column) < minimumSeparation;
    });
    if (crowded) continue;
    view.stars.push_back(star);
    ++added;
  }
  SortBrightestFirst(view);
}

SkyView RandomField(int count, unsigned seed, double margin, double minimumSeparation) {
  SkyView view;
  AddStrangers(view, count, seed, margin, minimumSeparation);
  return view;
}

void AddCentroidNoise(SkyView& view, double sigma, unsigned seed) {
  std::mt19937_64 random(seed);
  std::normal_distribution<double> noise(0, sigma);
  // Peaks stay as they are, so the brightest-first order holds without another sort.
  for (SkyStar& star : view.stars) {
    star.row += noise(random);
    star.column += noise(random);
  }
}

void PlaceStarList(SharedState& state, const SkyView& view) {
  // The state's star arrays need room for the whole view. Slots are not copied, so the solve gets
  // no hint of which star is which.
  state.starCount = static_cast<int>(view.stars.size());
  state.detectedStarCount = state.starCount;
  for (int i = 0; i < state.starCount; ++i) {
    state.starRows[i] = view.stars[i].row;
    state.starColumns[i] = view.stars[i].column;
    state.starFlux[i] = view.stars[i].peak;
  }
}

SimulatedFrame RenderFrame(const SkyView& view, const RenderOptions& options) {
  std::mt19937_64 random(options.seed);
  std::normal_distribution<double> pattern(0, 0.7);
  std::normal_distribution<double> skyNoise(0, options.skyNoise);

  std::vector<double> light(kImagePixels);
  std::vector<double> darkSignal(kImagePixels);
  for (int i = 0; i < kImagePixels; ++i) {
    darkSignal[i] = std::max(0.0, options.darkLevel + pattern(random));
    // The frame contains the very pattern of its dark frame, so subtracting the dark leaves sky,
    // noise and stars. With the defaults the background averages about 6 + 18 = 24.
    light[i] = darkSignal[i] + options.sky + skyNoise(random);
  }
  // Four sigmas are enough: there a star of peak 160 adds only about 0.05 grey levels. A width of
  // 1.3 gives a reach of 6, a box of 13 x 13 pixels, cut off at the frame's edges.
  const int reach = static_cast<int>(std::ceil(4 * options.starWidth));
  const double spread = 2 * options.starWidth * options.starWidth;
  for (const SkyStar& star : view.stars) {
    const int centreRow = static_cast<int>(std::lround(star.row));
    const int centreColumn = static_cast<int>(std::lround(star.column));
    for (int r = std::max(0, centreRow - reach); r <= std::min(kImageRows - 1, centreRow + reach); ++r) {
      for (int c = std::max(0, centreColumn - reach); c <= std::min(kImageColumns - 1, centreColumn + reach); ++c) {
        const double squared = (r - star.row) * (r - star.row) + (c - star.column) * (c - star.column);
        // Distances are measured from the unrounded centre. A peak of 100 midway between four
        // pixels adds about 86 to each. Light is summed, so overlapping stars build up.
        light[r * kImageColumns + c] += star.peak * std::exp(-squared / spread);
      }
    }
  }

  SimulatedFrame result;
  result.frame.resize(kImagePixels);
  result.dark.resize(kImagePixels);
  // Rounding waits until all light is summed, and the clamp turns anything brighter than 255 into
  // saturation instead of letting it wrap around.
  const auto toByte = [](double value) { return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L)); };
  for (int i = 0; i < kImagePixels; ++i) {
    result.frame[i] = toByte(light[i]);
    result.dark[i] = toByte(darkSignal[i]);
  }
  std::uniform_int_distribution<int> anyPixel(0, kImagePixels - 1);
  // Set last, so that neither starlight nor rounding alters them. The same pixel can be drawn
  // twice, so hotPixels is an upper limit.
  for (int i = 0; i < options.hotPixels; ++i) {
    const int pixel = anyPixel(random);
    result.frame[pixel] = 255;
    result.dark[pixel] = 255;
  }
  return result;
}

}  // namespace corvane
