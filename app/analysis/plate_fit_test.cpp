/*
 * Checks whether a few matched stars, projected from the sky onto a plane, land on their detected
 * pixels after one rotation, scale, shift and possible mirroring. PassesFitTest builds the plane
 * from the hemisphere's pole and the catalogue slots, and FitPicture fits it both direct and
 * mirrored. A first fit that misses the tolerance still serves as a pointing estimate: inverted at
 * the frame centre, it places a second, tangent plane whose fit decides. The shared state is only
 * read.
 */
#include "app/analysis/plate_fit_test.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/analysis/plate_sky_geometry.h"

namespace corvane {
namespace {

constexpr double kFrameCentreRow = 479.5;
constexpr double kFrameCentreColumn = 639.5;

struct PlanePoints {
  std::array<double, FitMaxMatches> x{};
  std::array<double, FitMaxMatches> y{};
};

// a and b are in pixels per plane unit. The rms is per star, not per coordinate: four stars each
// 0.8 pixels off give 0.8.
struct SimilarityFit {
  double rms;
  double a, b;  // (r, c) = [[a, -b], [b, a]] (x, parity y) + shift
  int parity;
  double meanX, meanY;  // mean of x and of parity * y
  double meanRow, meanColumn;
};

// Least squares in closed form: taken about the means, the shift drops out. Four stars give eight
// coordinates against four unknowns, so four remain to contradict a wrong match.
SimilarityFit FitWithParity(const double* rows, const double* columns, const PlanePoints& plane, int count,
                            int parity) {
  SimilarityFit fit{};
  fit.parity = parity;
  for (int e = 0; e < count; ++e) {
    fit.meanRow += rows[e];
    fit.meanColumn += columns[e];
    fit.meanX += plane.x[e];
    fit.meanY += parity * plane.y[e];
  }
  fit.meanRow /= count;
  fit.meanColumn /= count;
  fit.meanX /= count;
  fit.meanY /= count;

  double spread = 0, alongA = 0, alongB = 0;
  for (int e = 0; e < count; ++e) {
    const double r = rows[e] - fit.meanRow, c = columns[e] - fit.meanColumn;
    const double x = plane.x[e] - fit.meanX, y = parity * plane.y[e] - fit.meanY;
    spread += x * x + y * y;
    alongA += r * x + c * y;
    alongB += c * x - r * y;
  }
  // If all plane points coincide, spread is 0 and the rms becomes NaN, which fails the tolerance
  // comparisons, so the candidate is refused.
  fit.a = alongA / spread;
  fit.b = alongB / spread;

  double squares = 0;
  for (int e = 0; e < count; ++e) {
    const double r = rows[e] - fit.meanRow, c = columns[e] - fit.meanColumn;
    const double x = plane.x[e] - fit.meanX, y = parity * plane.y[e] - fit.meanY;
    const double dr = r - (fit.a * x - fit.b * y), dc = c - (fit.b * x + fit.a * y);
    squares += dr * dr + dc * dc;
  }
  fit.rms = std::sqrt(squares / count);
  return fit;
}

// The better of the two parities; the direct one on a tie.
SimilarityFit FitPicture(const double* rows, const double* columns, const PlanePoints& plane, int count) {
  const SimilarityFit direct = FitWithParity(rows, columns, plane, count, +1);
  const SimilarityFit mirrored = FitWithParity(rows, columns, plane, count, -1);
  return mirrored.rms < direct.rms ? mirrored : direct;
}

}  // namespace

bool PassesFitTest(const SharedState& state, int hemisphere, const int* slots, const double* rows,
                   const double* columns, int count) {
  // These arrays hold FitMaxMatches entries, so count must not exceed that; Accepts in the solver
  // checks it before calling.
  std::array<PolarPosition, FitMaxMatches> sky{};
  PlanePoints chordPlane;
  for (int e = 0; e < count; ++e) {
    sky[e] = PolarPositionOf(state.poleRA[hemisphere], state.poleDec[hemisphere], state.targetRA[hemisphere][slots[e]],
                             state.targetDec[hemisphere][slots[e]]);
    const double chord = 2 * std::sin(sky[e].distance / 2);
    chordPlane.x[e] = -chord * std::cos(sky[e].positionAngle);
    chordPlane.y[e] = chord * std::sin(sky[e].positionAngle);
  }
  const SimilarityFit chordFit = FitPicture(rows, columns, chordPlane, count);
  if (chordFit.rms <= FitTolerance) return true;

  // The sky point that the first fit puts at the frame centre is the lens axis of the second plane.
  const double rowOffset = kFrameCentreRow - chordFit.meanRow;
  const double columnOffset = kFrameCentreColumn - chordFit.meanColumn;
  // The inverse of [[a, -b], [b, a]] is its transpose divided by this squared scale; multiplying
  // by parity a second time undoes the mirroring.
  const double gain = chordFit.a * chordFit.a + chordFit.b * chordFit.b;
  const double centreX = chordFit.meanX + (chordFit.a * rowOffset + chordFit.b * columnOffset) / gain;
  const double centreY =
      chordFit.parity * (chordFit.meanY + (-chordFit.b * rowOffset + chordFit.a * columnOffset) / gain);
  // Turns the chord back into an angle; the clamp keeps asin in its domain when the extrapolated
  // centre lies beyond chord 2.
  const double centreDistance = 2 * std::asin(std::min(1.0, 0.5 * std::sqrt(centreX * centreX + centreY * centreY)));
  const double centreAngle = std::atan2(centreY, -centreX);

  const double sinD = std::sin(centreDistance), cosD = std::cos(centreDistance);
  const double sinA = std::sin(centreAngle), cosA = std::cos(centreAngle);
  // Unit vectors with the pole as third coordinate axis.
  const std::array<double, 3> axis = {sinD * cosA, sinD * sinA, cosD};
  const std::array<double, 3> east = {-sinA, cosA, 0};
  const std::array<double, 3> north = {-cosD * cosA, -cosD * sinA, sinD};  // axis x east
  PlanePoints tangentPlane;
  for (int e = 0; e < count; ++e) {
    const double s = std::sin(sky[e].distance);
    const std::array<double, 3> v = {s * std::cos(sky[e].positionAngle), s * std::sin(sky[e].positionAngle),
                                     std::cos(sky[e].distance)};
    // Cosine of the angle from the lens axis; dividing by it gives tangents, so a star 10° off
    // lies at 0.1763, where a chord would give 0.1743.
    const double towardAxis = v[0] * axis[0] + v[1] * axis[1] + v[2] * axis[2];
    tangentPlane.x[e] = (v[0] * east[0] + v[1] * east[1] + v[2] * east[2]) / towardAxis;
    tangentPlane.y[e] = (v[0] * north[0] + v[1] * north[1] + v[2] * north[2]) / towardAxis;
  }
  return FitPicture(rows, columns, tangentPlane, count).rms <= FitTolerance;
}

}  // namespace corvane
