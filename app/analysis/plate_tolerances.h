#pragma once
// The tolerance tests of the plate solve, in one place so that their boundaries are exact and
// testable: the pair test of the candidate lists, the conflict test of the pruning, the scale test
// and the ranking of a refined candidate against the accepted one.

#include <cmath>

#include "app/analysis/plate_solve.h"

namespace corvane {

inline constexpr double kRatioTolerance = 1.03;

// The larger of d / t and t / d; NaN when either is NaN or both are 0.
inline double PairRatio(double imageAngle, double catalogueDistance) {
  return imageAngle > catalogueDistance ? imageAngle / catalogueDistance : catalogueDistance / imageAngle;
}

// Products just inside and outside the tolerance settle almost every pair without a division; they
// are far enough from it that rounding of the products cannot flip a result, and the narrow band
// between them takes the exact ratio.
inline constexpr double kSurelyInside = 1.0299;
inline constexpr double kSurelyOutside = 1.0301;

// Pair test: the ratio is not greater than 1.03 (a NaN ratio fails).
// Both tests evaluate the two bounds without branching, as the band between them is rare and the
// outcome of a bound is not predictable.
inline bool PairAgrees(double d, double t) {
  const bool surelyInside = (d < t * kSurelyInside) & (t < d * kSurelyInside);
  const bool surelyOutside = (d > t * kSurelyOutside) | (t > d * kSurelyOutside);
  if (!(surelyInside | surelyOutside)) [[unlikely]]
    return PairRatio(d, t) <= kRatioTolerance;
  return surelyInside;
}

// Conflict test: the ratio is greater than 1.03 (a NaN ratio is no conflict).
inline bool PairConflicts(double d, double t) {
  const bool surelyInside = (d < t * kSurelyInside) & (t < d * kSurelyInside);
  const bool surelyOutside = (d > t * kSurelyOutside) | (t > d * kSurelyOutside);
  if (!(surelyInside | surelyOutside)) [[unlikely]]
    return PairRatio(d, t) > kRatioTolerance;
  return !surelyInside;
}

// Scale test: the fitted scale lies strictly within a ratio of 1.03 of the nominal one.
inline bool ScaleAgrees(double fittedScale) {
  const double ratio = fittedScale < NominalScale ? NominalScale / fittedScale : fittedScale / NominalScale;
  return ratio < kRatioTolerance;
}

// Whether a refined candidate of count entries and residual outranks the accepted one: a strictly
// smaller residual, or more matches at a residual that grows less than threefold per extra match
// over the accepted residual per match (both less the ideal 1 per match). Before any acceptance
// bestResidual is 2147483647, which every finite residual beats.
inline bool OutranksAccepted(int count, double residual, int bestCount, double bestResidual) {
  constexpr double growthFactor = 3;
  if (bestResidual > residual) return true;
  return count > bestCount &&
         std::pow(growthFactor, count - bestCount) * (bestResidual / bestCount - 1) > residual / count - 1;
}

}  // namespace corvane
