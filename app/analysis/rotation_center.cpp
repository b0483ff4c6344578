#include "app/analysis/rotation_center.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

#include "app/astronomy/angles.h"
#include "app/astronomy/stored_site.h"
#include "app/core/checked_arithmetic.h"

namespace corvane {
namespace {

constexpr double kMinimumChord = 10;  // pixels: below it a displacement tells no angle
constexpr double kReadyAngle = 30;  // degrees
constexpr double kClusterRadiusSquared = 1;  // pixels squared
constexpr int kGridPoints = 21;
constexpr double kGridStep = 0.1;  // pixels
// The pole's line and one per matched star; the intersections of every pair of them.
constexpr int kMaxLines = 1 + kMaxSolvedStars;
constexpr int kMaxIntersections = kMaxLines * (kMaxLines - 1) / 2;  // 435

double Squared(double value) { return value * value; }

// Keeps the current pole and matched stars as position `slot` (0 or 1).
void StorePosition(SharedState& state, int slot) {
  const auto position = static_cast<std::size_t>(slot);
  state.confirmedPoleX[position] = state.poleX;
  state.confirmedPoleY[position] = state.poleY;
  const int count = std::clamp(state.matchedStarCount, 0, kMaxSolvedStars);
  state.confirmedMatchCount[position] = count;
  for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
    state.confirmedSlots[position][i] = state.matchedStarSlots[i];
    state.confirmedStarRows[position][i] = state.matchedStarRows[i];
    state.confirmedStarColumns[position][i] = state.matchedStarColumns[i];
  }
}

// The centre of the circle through three points, taken relative to the first so that chords of
// any direction work; none when the points are collinear or coincide (to within rounding).
std::optional<PolePoint> CircleCenter(PolePoint p0, PolePoint p1, PolePoint p2) {
  const double ar = p1.row - p0.row, ac = p1.column - p0.column;
  const double br = p2.row - p0.row, bc = p2.column - p0.column;
  const double cross = ar * bc - ac * br;
  if (!(std::fabs(cross) > 1e-9 * std::hypot(ar, ac) * std::hypot(br, bc))) return std::nullopt;
  const double a2 = ar * ar + ac * ac;
  const double b2 = br * br + bc * bc;
  return PolePoint{p0.row + (bc * a2 - ac * b2) / (2 * cross), p0.column + (ar * b2 - br * a2) / (2 * cross)};
}

// The perpendicular bisector of a displacement, as column = slope * row + intercept, with the
// displacement's length and midpoint.
struct Bisector {
  double slope = 0;
  double intercept = 0;
  double chord = 0;
  double midRow = 0;
  double midColumn = 0;
};

Bisector BisectorOf(double r0, double c0, double r1, double c1) {
  Bisector line;
  line.slope = (r0 - r1) / (c1 - c0);
  line.intercept = (c0 + c1 - line.slope * (r0 + r1)) / 2;
  line.chord = std::sqrt(Squared(r0 - r1) + Squared(c0 - c1));
  line.midRow = (r0 + r1) / 2;
  line.midColumn = (c0 + c1) / 2;
  return line;
}

struct Intersection {
  double row = 0;
  double column = 0;
  int first = 0;  // the two lines that meet here
  int second = 0;
};

double ColumnResidual(const Bisector& line, double row, double column) {
  return row * line.slope + line.intercept - column;
}

struct CenterFit {
  double sum = std::numeric_limits<double>::infinity();
  PolePoint center;
  int closestLine = -1;  // the line of the cluster passing nearest the centre, by column residual
};

// Grid refinement about one cluster: the 0.1-pixel point, within 1 pixel of the intersection,
// that minimises the squared column residuals of the cluster's lines. Improves `best` only on a
// strictly smaller sum, so the first best point stands.
void RefineAboutCluster(const std::array<Bisector, kMaxLines>& lines, const std::array<bool, kMaxLines>& member,
                        int lineCount, const Intersection& seed, CenterFit& best) {
  const double seedRow = RoundHalfEven(seed.row * 10) / 10;
  const double seedColumn = RoundHalfEven(seed.column * 10) / 10;
  for (int i = 0; i < kGridPoints; ++i) {
    const double row = seedRow - 1 + kGridStep * i;
    for (int j = 0; j < kGridPoints; ++j) {
      const double column = seedColumn - 1 + kGridStep * j;
      double sum = 0;
      for (int l = 0; l < lineCount; ++l) {
        if (member[static_cast<std::size_t>(l)])
          sum += Squared(ColumnResidual(lines[static_cast<std::size_t>(l)], row, column));
      }
      if (!(sum < best.sum)) continue;
      best.sum = sum;
      best.center = {row, column};
      double smallest = std::numeric_limits<double>::infinity();
      for (int l = 0; l < lineCount; ++l) {
        const double residual = std::fabs(ColumnResidual(lines[static_cast<std::size_t>(l)], row, column));
        if (member[static_cast<std::size_t>(l)] && residual < smallest) {
          smallest = residual;
          best.closestLine = l;
        }
      }
    }
  }
}

}  // namespace

PositionRecord RecordPositionAndFindCenter(SharedState& state, SettingsStore& store, const Log& log) {
  const int n = state.confirmedCount;
  if (n < 0 || n >= kConfirmedPositions) throw std::logic_error("every position is already confirmed");
  if (n < 2) {
    StorePosition(state, n);
    return PositionRecord::Recorded;
  }
  const std::optional<PolePoint> center =
      CircleCenter({state.confirmedPoleX[0], state.confirmedPoleY[0]},
                   {state.confirmedPoleX[1], state.confirmedPoleY[1]}, {state.poleX, state.poleY});
  if (!center) return PositionRecord::NoCircle;
  state.confirmedPoleX[2] = state.poleX;
  state.confirmedPoleY[2] = state.poleY;
  state.centerX = center->row;
  state.centerY = center->column;
  SaveCameraCenter(state, store, log);
  state.centerKnown = true;
  return PositionRecord::CenterFound;
}

PositionRecord ConfirmPosition(SharedState& state, SettingsStore& store, const Log& log,
                               const std::function<void(const ConfirmedPosition&)>& announce) {
  const PositionRecord record = RecordPositionAndFindCenter(state, store, log);
  if (record == PositionRecord::NoCircle) return record;
  const auto position = static_cast<std::size_t>(state.confirmedCount);
  if (announce) {
    announce({record, state.confirmedCount + 1, state.confirmedPoleX[position], state.confirmedPoleY[position]});
  }
  state.confirmedCount += 1;
  return record;
}

void EstimateRotationCenter(SharedState& state) {
  state.rotationReady = false;
  StorePosition(state, 1);

  std::array<Bisector, kMaxLines> lines;
  lines[0] =
      BisectorOf(state.confirmedPoleX[0], state.confirmedPoleY[0], state.confirmedPoleX[1], state.confirmedPoleY[1]);
  int lineCount = 1;
  const double poleChord = lines[0].chord;
  double starMotion = 0;
  const int firstCount = state.confirmedMatchCount[0];
  const int secondCount = state.confirmedMatchCount[1];
  for (std::size_t j = 0; j < static_cast<std::size_t>(firstCount); ++j) {
    for (std::size_t k = 0; k < static_cast<std::size_t>(secondCount) && lineCount < kMaxLines; ++k) {
      if (state.confirmedSlots[1][k] != state.confirmedSlots[0][j]) continue;
      const Bisector line = BisectorOf(state.confirmedStarRows[0][j], state.confirmedStarColumns[0][j],
                                       state.confirmedStarRows[1][k], state.confirmedStarColumns[1][k]);
      starMotion = std::max(starMotion, line.chord);
      lines[static_cast<std::size_t>(lineCount++)] = line;
    }
  }

  const auto angleWithoutStars = [&] { state.rotationAngle = poleChord < kMinimumChord ? 0 : 90; };
  if (lineCount < 2) {
    angleWithoutStars();
    return;
  }

  std::array<Intersection, kMaxIntersections> intersections;
  int intersectionCount = 0;
  for (int l = 0; l < lineCount; ++l) {
    for (int m = l + 1; m < lineCount; ++m) {
      const Bisector& a = lines[static_cast<std::size_t>(l)];
      const Bisector& b = lines[static_cast<std::size_t>(m)];
      const double row = (b.intercept - a.intercept) / (a.slope - b.slope);
      intersections[static_cast<std::size_t>(intersectionCount++)] = {row, a.slope * row + a.intercept, l, m};
    }
  }
  const auto near = [&](int p, int q) {
    const Intersection& a = intersections[static_cast<std::size_t>(p)];
    const Intersection& b = intersections[static_cast<std::size_t>(q)];
    return Squared(a.row - b.row) + Squared(a.column - b.column) < kClusterRadiusSquared;
  };

  std::array<int, kMaxIntersections> clusterCounts{};
  int clusterSize = 1;
  for (int p = 0; p < intersectionCount; ++p) {
    int count = 1;
    for (int q = 0; q < intersectionCount; ++q) {
      if (q != p && near(p, q)) ++count;
    }
    clusterCounts[static_cast<std::size_t>(p)] = count;
    clusterSize = std::max(clusterSize, count);
  }

  // A cluster stands for the bisectors that meet in its intersections.
  CenterFit best;
  for (int p = 0; p < intersectionCount; ++p) {
    if (clusterCounts[static_cast<std::size_t>(p)] != clusterSize) continue;
    std::array<bool, kMaxLines> member{};
    for (int q = 0; q < intersectionCount; ++q) {
      if (q != p && !near(p, q)) continue;
      member[static_cast<std::size_t>(intersections[static_cast<std::size_t>(q)].first)] = true;
      member[static_cast<std::size_t>(intersections[static_cast<std::size_t>(q)].second)] = true;
    }
    RefineAboutCluster(lines, member, lineCount, intersections[static_cast<std::size_t>(p)], best);
  }
  // Bisectors that meet nowhere (parallel, or a displacement along one row) leave no centre.
  if (best.closestLine < 0) {
    angleWithoutStars();
    return;
  }
  state.centerX = best.center.row;
  state.centerY = best.center.column;

  // A pole that hardly moved (the mount is nearly aligned already) still leaves the stars' chords
  // to measure the turn; only when they hardly moved either is there no angle to tell.
  if (poleChord < kMinimumChord && starMotion < kMinimumChord) {
    state.rotationAngle = 0;
  } else {
    const Bisector& line = lines[static_cast<std::size_t>(best.closestLine)];
    const double distance = std::sqrt(Squared(line.midRow - state.centerX) + Squared(line.midColumn - state.centerY));
    state.rotationAngle = 2 * std::atan((line.chord / 2) / distance) * kDegreesPerRadian;
  }
  state.rotationReady = state.rotationAngle > kReadyAngle;
}

PolePoint ConfirmPosition2(SharedState& state, SettingsStore& store, const Log& log) {
  state.rotationReady = false;
  state.centerKnown = true;
  SaveCameraCenter(state, store, log);
  state.confirmedCount = kConfirmedPositions;
  return {state.confirmedPoleX[1], state.confirmedPoleY[1]};
}

}  // namespace corvane
