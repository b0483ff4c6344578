#include "app/analysis/plate_solve.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/analysis/plate_fit_test.h"
#include "app/analysis/plate_tolerances.h"
#include "app/core/checked_arithmetic.h"

namespace corvane {
namespace {

constexpr double kPositionBound = 3000;
constexpr double kNoResidual = 2147483647;
constexpr int kGridHalfWidth = 10;  // 21 x 21 points
constexpr double kGridSteps[] = {1, 0.1, 0.01};
constexpr int kMinimumEntries = 4;

// Angle in degrees that D pixels span at a scale in arcseconds per pixel.
double ImageAngle(double pixels, double scale) {
  return 2 * std::asin(0.5 * pixels * scale / kArcsecondsPerRadian) * kDegreesPerRadian;
}

double RoundToHundredth(double value) { return RoundHalfEvenChecked<int>(100 * value) / 100.0; }

using CatalogueDistances = Table2<double, kMaxCatalogueSlots, kMaxCatalogueSlots>;

// Where the sorted distances (and slots) of slot `anchor` of hemisphere c begin in the solve's work.
std::size_t SortedListStart(int c, int anchor) {
  return (static_cast<std::size_t>(c) * kMaxCatalogueSlots + static_cast<std::size_t>(anchor)) * kMaxCatalogueSlots;
}

std::size_t BandStartsStart(int c, int anchor) {
  return (static_cast<std::size_t>(c) * kMaxCatalogueSlots + static_cast<std::size_t>(anchor)) *
         (PlateSolveWork::kDistanceBands + 1);
}

// The first of count ascending distances that is not below value, as std::lower_bound finds it,
// starting from the band of value (bandStarts, bandsPerDegree as in PlateSolveWork).
int FirstNotBelow(const double* distances, int count, const int* bandStarts, double bandsPerDegree, double value) {
  constexpr int bands = PlateSolveWork::kDistanceBands;
  const double band = value * bandsPerDegree;
  // The tests keep the conversion within 0 .. bands (a NaN takes band 0).
  int i = bandStarts[band >= bands ? bands : band >= 0 ? static_cast<int>(band) : 0];
  while (i > 0 && !(distances[i - 1] < value)) --i;
  while (i < count && distances[i] < value) ++i;
  return i;
}

class Search {
 public:
  Search(SharedState& state, PlateSolveWork& work, bool withFitTest)
      : state_(state), work_(work), withFitTest_(withFitTest), starCount_(state.starCount) {}

  PlateSolveResult Run() {
    bestCount_ = RequiredMatches(starCount_);
    FillStarPairAngles();
    for (int c = 0; c < kHemispheres; ++c) {
      // 3. A hemisphere with fewer usable stars than the best so far needs is not tried.
      if (state_.usableStarCount[c] < bestCount_) continue;
      PrepareHemisphere(c);
      for (int anchorStar = 0; anchorStar <= starCount_ - 4; ++anchorStar) {
        for (int anchorSlot = 0; anchorSlot < state_.usableStarCount[c]; ++anchorSlot) {
          Attempt(c, anchorStar, anchorSlot);
        }
      }
    }
    return Publish();
  }

 private:
  // 2. Angles between the detected stars at the nominal scale.
  void FillStarPairAngles() {
    for (int i = 0; i < starCount_ - 1; ++i) {
      for (int j = i + 1; j < starCount_; ++j) {
        const double dr = state_.starRows[i] - state_.starRows[j];
        const double dc = state_.starColumns[i] - state_.starColumns[j];
        const double angle = ImageAngle(std::sqrt(dr * dr + dc * dc), NominalScale);
        work_.starPairAngles[i][j] = angle;
        work_.starPairAngles[j][i] = angle;
      }
    }
    for (int i = 0; i < starCount_; ++i) work_.starPairAngles[i][i] = 0;
  }

  // What every attempt of a hemisphere reads: the pole-to-slot angles and each slot's distances
  // to the others in ascending order.
  void PrepareHemisphere(int c) {
    const int slots = state_.usableStarCount[c];
    for (int k = 0; k < slots; ++k) {
      work_.poleToSlotAngles[c][k] =
          PoleDistance(state_.poleRA[c], state_.poleDec[c], state_.targetRA[c][k], state_.targetDec[c][k]) *
          kDegreesPerRadian;
    }
    const CatalogueDistances& distances = state_.catalogueDistances[c];
    // The lists follow from the usable count and the distances alone; while neither changes from
    // frame to frame (bit for bit, which is what memcmp compares: NaNs and signed zeros included),
    // the lists of the last frame stand.
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
    if (work_.sortedFor[c] == slots && std::memcmp(&work_.sortedFrom[c], &distances, sizeof distances) == 0) return;
    work_.sortedFor[c] = slots;
    std::memcpy(&work_.sortedFrom[c], &distances, sizeof distances);
    for (int anchor = 0; anchor < slots; ++anchor) {
      int* sortedSlots = &work_.sortedSlots[SortedListStart(c, anchor)];
      double* sortedDistances = &work_.sortedDistances[SortedListStart(c, anchor)];
      int count = 0;
      for (int w = 0; w < slots; ++w) {
        if (w != anchor && !std::isnan(distances[anchor][w])) sortedSlots[count++] = w;
      }
      std::sort(sortedSlots, sortedSlots + count,
                [&](int u, int v) { return distances[anchor][u] < distances[anchor][v]; });
      for (int i = 0; i < count; ++i) sortedDistances[i] = distances[anchor][sortedSlots[i]];
      work_.sortedCount[c][anchor] = count;

      constexpr int bands = PlateSolveWork::kDistanceBands;
      const double largest = count > 0 ? sortedDistances[count - 1] : 0;
      const double bandsPerDegree = largest > 0 ? bands / largest : 0;
      int* bandStarts = &work_.bandStarts[BandStartsStart(c, anchor)];
      int i = 0;
      for (int band = 0; band <= bands; ++band) {
        while (i < count && sortedDistances[i] * bandsPerDegree < band) ++i;
        bandStarts[band] = i;
      }
      work_.bandsPerDegree[c][anchor] = bandsPerDegree;
    }
  }

  void Attempt(int c, int anchorStar, int anchorSlot) {
    int distinctStars = 0;
    const int entries = GatherCandidates(c, anchorStar, anchorSlot, distinctStars);
    if (entries < kMinimumEntries || distinctStars < kMinimumEntries) return;
    // Pruning only shortens the list and leaves each detected star at most once, so a list that
    // cannot reach the best count would end at the trilateration anyway.
    if (std::min(entries, distinctStars) < bestCount_) return;
    const int pruned = Prune(c, entries);
    if (pruned < kMinimumEntries || pruned < bestCount_) return;
    RefineAndAccept(c, pruned);
  }

  // 4. Entry 0 is the anchor; then, star by star, every slot whose distance to the anchor slot
  // agrees with the star's angle to the anchor star, in slot order.
  int GatherCandidates(int c, int anchorStar, int anchorSlot, int& distinctStars) {
    work_.entryStars[0] = anchorStar;
    work_.entrySlots[0] = anchorSlot;
    int entries = 1;
    distinctStars = 1;
    const double* distances = &work_.sortedDistances[SortedListStart(c, anchorSlot)];
    const int* slots = &work_.sortedSlots[SortedListStart(c, anchorSlot)];
    const int slotCount = work_.sortedCount[c][anchorSlot];
    const int* bandStarts = &work_.bandStarts[BandStartsStart(c, anchorSlot)];
    const double bandsPerDegree = work_.bandsPerDegree[c][anchorSlot];
    for (int star = anchorStar + 1; star < starCount_; ++star) {
      // Too few stars left to reach the best count: the attempt would end right after the list.
      if (distinctStars + (starCount_ - star) < bestCount_) {
        distinctStars = 0;
        return entries;
      }
      const double d = work_.starPairAngles[anchorStar][star];
      // Every distance that can agree lies in [d / 1.0301, d * 1.0301].
      const int first = FirstNotBelow(distances, slotCount, bandStarts, bandsPerDegree, d / kSurelyOutside);
      int matched = 0;
      for (int i = first; i < slotCount && distances[i] <= d * kSurelyOutside; ++i) {
        if (PairAgrees(d, distances[i])) work_.windowSlots[matched++] = slots[i];
      }
      if (matched == 0) continue;
      std::sort(work_.windowSlots.begin(), work_.windowSlots.begin() + matched);
      for (int i = 0; i < matched; ++i) {
        work_.entryStars[entries] = star;
        work_.entrySlots[entries] = work_.windowSlots[i];
        ++entries;
      }
      ++distinctStars;
    }
    return entries;
  }

  // 5. Pruning rounds; returns the entries left. The counters of a round are those of the round
  // before less the conflicts with the entries it removed, which equals counting afresh.
  int Prune(int c, int entries) {
    int* conflicts = work_.entryConflicts.data();
    const int* stars = work_.entryStars.data();
    const int* slots = work_.entrySlots.data();
    std::fill(conflicts, conflicts + entries, 0);
    for (int e = 0; e < entries; ++e) {
      const double* angles = work_.starPairAngles[stars[e]].data();
      const double* distances = state_.catalogueDistances[c][slots[e]].data();
      int own = 0;
      for (int f = e + 1; f < entries; ++f) {
        const int conflict = PairConflicts(angles[stars[f]], distances[slots[f]]) ? 1 : 0;
        own += conflict;
        conflicts[f] += conflict;
      }
      conflicts[e] += own;
    }
    while (true) {
      const int most = *std::max_element(conflicts, conflicts + entries);
      if (most == 0) return entries;
      if (!CanKeepBestCount(entries)) return 0;
      int removed = 0;
      if (most < 2) {
        work_.removedEntries[removed++] = EntryOfLargestRatioSum(c, entries);
      } else {
        for (int e = 0; e < entries; ++e) {
          if (conflicts[e] == most) work_.removedEntries[removed++] = e;
        }
      }
      entries = RemoveEntries(c, entries, removed);
      if (entries < kMinimumEntries || entries < bestCount_) return entries;
    }
  }

  // The pruning ends with entries that pairwise agree, all from the current list, so each of them
  // agrees with all the others now: a list of bestCount_ or more needs that many entries with at
  // most entries - bestCount_ conflicts. Without them the attempt cannot reach the refinement.
  bool CanKeepBestCount(int entries) const {
    const int* conflicts = work_.entryConflicts.data();
    int candidates = 0;
    for (int e = 0; e < entries; ++e) candidates += conflicts[e] <= entries - bestCount_ ? 1 : 0;
    return candidates >= bestCount_;
  }

  int EntryOfLargestRatioSum(int c, int entries) {
    double* sums = work_.entryWork.data();
    std::fill(sums, sums + entries, 0.0);
    for (int e = 0; e < entries; ++e) {
      for (int f = e + 1; f < entries; ++f) {
        const double ratio = PairRatio(work_.starPairAngles[work_.entryStars[e]][work_.entryStars[f]],
                                       state_.catalogueDistances[c][work_.entrySlots[e]][work_.entrySlots[f]]);
        sums[e] += ratio * ratio;
        sums[f] += ratio * ratio;
      }
    }
    int largest = 0;
    for (int e = 1; e < entries; ++e) {
      if (sums[e] > sums[largest]) largest = e;
    }
    return largest;
  }

  // Removes the listed entries (ascending), closing the gaps in order, and takes their conflicts
  // off the counters of the entries that stay.
  int RemoveEntries(int c, int entries, int removed) {
    int* conflicts = work_.entryConflicts.data();
    const int* stars = work_.entryStars.data();
    const int* slots = work_.entrySlots.data();
    for (int r = 0; r < removed; ++r) {
      const int gone = work_.removedEntries[r];
      // The pair angles are symmetric by construction, so the removed entry's row serves every entry.
      const double* angles = work_.starPairAngles[stars[gone]].data();
      const CatalogueDistances& distances = state_.catalogueDistances[c];
      const int goneSlot = slots[gone];
      for (int e = 0; e < entries; ++e) {
        const bool conflict = PairConflicts(angles[stars[e]], distances[slots[e]][goneSlot]);
        conflicts[e] -= (conflict & (e != gone)) ? 1 : 0;
      }
    }
    int next = 0;  // next removed entry to meet
    int kept = 0;
    for (int e = 0; e < entries; ++e) {
      if (next < removed && work_.removedEntries[next] == e) {
        ++next;
        continue;
      }
      work_.entryStars[kept] = work_.entryStars[e];
      work_.entrySlots[kept] = work_.entrySlots[e];
      conflicts[kept] = conflicts[e];
      ++kept;
    }
    return kept;
  }

  double CatalogueToImageRatio(int c, int e, int f) const {
    return state_.catalogueDistances[c][work_.entrySlots[e]][work_.entrySlots[f]] /
           work_.starPairAngles[work_.entryStars[e]][work_.entryStars[f]];
  }

  void RefineAndAccept(int c, int entries) {
    // 6. Plate scale from the first three entries.
    const double r01 = CatalogueToImageRatio(c, 0, 1);
    const double r02 = CatalogueToImageRatio(c, 0, 2);
    const double r12 = CatalogueToImageRatio(c, 1, 2);
    const double scale = NominalScale * std::sqrt((r01 * r01 + r02 * r02 + r12 * r12) / 3);

    for (int k = 0; k < entries; ++k) {
      work_.refineRows[k] = state_.starRows[work_.entryStars[k]];
      work_.refineColumns[k] = state_.starColumns[work_.entryStars[k]];
      work_.refineAngles[k] = work_.poleToSlotAngles[c][work_.entrySlots[k]];
    }

    // 7-8. Pole distances of the first three slots in pixels, and trilateration.
    double radius[3];
    for (int k = 0; k < 3; ++k) radius[k] = work_.refineAngles[k] * 3600 / scale;
    const double r0 = work_.refineRows[0], r1 = work_.refineRows[1], r2 = work_.refineRows[2];
    const double c0 = work_.refineColumns[0], c1 = work_.refineColumns[1], c2 = work_.refineColumns[2];
    const double e1 = r0 * r0 - r1 * r1 + c0 * c0 - c1 * c1 - radius[0] * radius[0] + radius[1] * radius[1];
    const double e2 = r0 * r0 - r2 * r2 + c0 * c0 - c2 * c2 - radius[0] * radius[0] + radius[2] * radius[2];
    const double a1 = 2 * (r1 - r0), b1 = 2 * (c1 - c0), a2 = 2 * (r2 - r0), b2 = 2 * (c2 - c0);
    const double g = b1 / b2;
    const double x = (e2 * g - e1) / (a1 - a2 * g);
    const double y = -(e1 + a1 * x) / b1;
    if (!(std::fabs(x) < kPositionBound) || !(std::fabs(y) < kPositionBound)) return;

    // 9. Three grid levels; the residual carries over, so a level moves the point only on a strict
    // improvement. The first level reaches 10 pixels from the trilateration, which nearly collinear
    // stars can miss by far more: while its best point lies on the edge of its grid, it goes on
    // about that point, so the pole is where the residual is least and not where the reach ended.
    GridPoint best{RoundToHundredth(x), RoundToHundredth(y), kNoResidual, 1};
    while (RefineLevel(entries, kGridSteps[0], best) && std::fabs(best.row) < kPositionBound &&
           std::fabs(best.column) < kPositionBound) {
    }
    RefineLevel(entries, kGridSteps[1], best);
    RefineLevel(entries, kGridSteps[2], best);
    if (Accepts(c, entries, best.residual, best.scale)) {
      bestCount_ = entries;
      bestResidual_ = best.residual;
      bestPoleRow_ = RoundToHundredth(best.row);
      bestPoleColumn_ = RoundToHundredth(best.column);
      for (int e = 0; e < entries; ++e) {
        work_.bestSlots[e] = work_.entrySlots[e];
        work_.bestRows[e] = work_.refineRows[e];
        work_.bestColumns[e] = work_.refineColumns[e];
      }
    }
  }

  struct GridPoint {
    double row, column;
    double residual;
    double scale;  // fitted at the point
  };

  // One 21 x 21 grid of the given step about the best point; moves it to a strictly better grid
  // point, the first in row-major order among equals. Returns whether it ended on the grid's edge.
  bool RefineLevel(int entries, double step, GridPoint& best) {
    const double rowStart = best.row - kGridHalfWidth * step;
    const double columnStart = best.column - kGridHalfWidth * step;
    int bestI = kGridHalfWidth, bestJ = kGridHalfWidth;
    for (int i = 0; i <= 2 * kGridHalfWidth; ++i) {
      const double gridRow = rowStart + i * step;
      for (int j = 0; j <= 2 * kGridHalfWidth; ++j) {
        const double gridColumn = columnStart + j * step;
        double pointScale;
        const double residual = ScorePoint(entries, gridRow, gridColumn, pointScale);
        if (residual < best.residual) {
          best = {gridRow, gridColumn, residual, pointScale};
          bestI = i;
          bestJ = j;
        }
      }
    }
    return bestI == 0 || bestI == 2 * kGridHalfWidth || bestJ == 0 || bestJ == 2 * kGridHalfWidth;
  }

  // 9.1-9.3. The residual of one grid point and the scale fitted there.
  double ScorePoint(int entries, double gridRow, double gridColumn, double& pointScale) {
    double sum = 0;
    for (int k = 0; k < entries; ++k) {
      const double dr = work_.refineRows[k] - gridRow, dc = work_.refineColumns[k] - gridColumn;
      const double pixels = std::sqrt(dr * dr + dc * dc);
      work_.refineDistances[k] = pixels;
      const double q = work_.refineAngles[k] / ImageAngle(pixels, NominalScale);
      sum += q * q;
    }
    pointScale = NominalScale * std::sqrt(sum / entries);
    double residual = 0;
    for (int k = 0; k < entries; ++k) {
      double q = work_.refineAngles[k] / ImageAngle(work_.refineDistances[k], pointScale);
      if (q < 1) q = 1 / q;
      residual += q * q;
    }
    return residual;
  }

  // 10. Acceptance of a refined candidate.
  bool Accepts(int c, int entries, double residual, double fittedScale) const {
    if (!OutranksAccepted(entries, residual, bestCount_, bestResidual_)) return false;
    if (!ScaleAgrees(fittedScale)) return false;
    if (withFitTest_ && entries <= FitMaxMatches) {
      return PassesFitTest(state_, c, work_.entrySlots.data(), work_.refineRows.data(), work_.refineColumns.data(),
                           entries);
    }
    return true;
  }

  // 11. Publication of the accepted candidate.
  PlateSolveResult Publish() {
    if (!(bestResidual_ < kNoResidual)) return {};
    state_.poleX = bestPoleRow_;
    state_.poleY = bestPoleColumn_;
    state_.matchedStarCount = bestCount_;
    for (int e = 0; e < bestCount_; ++e) {
      state_.matchedStarSlots[e] = work_.bestSlots[e];
      state_.matchedStarRows[e] = work_.bestRows[e];
      state_.matchedStarColumns[e] = work_.bestColumns[e];
    }
    return {true, bestPoleRow_, bestPoleColumn_};
  }

  SharedState& state_;
  PlateSolveWork& work_;
  const bool withFitTest_;
  const int starCount_;
  int bestCount_ = 0;
  double bestResidual_ = kNoResidual;
  double bestPoleRow_ = 0;
  double bestPoleColumn_ = 0;
};

PlateSolveResult Solve(SharedState& state, PlateSolveWork& work, bool withFitTest) {
  if (state.starCount < 4 || state.starCount > kMaxSolvedStars) return {};
  return Search(state, work, withFitTest).Run();
}

}  // namespace

int RequiredMatches(int starCount) { return std::clamp((starCount - 2) / 3, 4, 9); }

PlateSolveResult SolvePlate(SharedState& state, PlateSolveWork& work) { return Solve(state, work, true); }

PlateSolveResult SolvePlateWithoutFitTest(SharedState& state, PlateSolveWork& work) {
  return Solve(state, work, false);
}

}  // namespace corvane
