#pragma once
// Plate solve: identifies the stars detected in one frame with catalogue stars of the northern or
// the southern pole region by their pairwise angular distances, and finds where the refracted pole
// of that hemisphere lies in the image, to 0.01 pixel.
//
// Reads from the state: starCount (4..29), starRows, starColumns (brightest first),
// usableStarCount, catalogueDistances, poleRA, poleDec, targetRA, targetDec.
// Writes, only when the frame is solved: poleX, poleY, matchedStarCount and the first
// matchedStarCount elements of matchedStarSlots, matchedStarRows, matchedStarColumns. A frame that
// is not solved leaves them as the last solved frame left them.
//
// The search is exhaustive; for hemisphere c = north, south (skipped when it has fewer usable
// stars than the best candidate so far needs), anchor star a = 0..n-4 and anchor slot L:
//   1. candidate list: (a, L) and every (star O > a, slot W != L) whose image angle to a and
//      catalogue distance to L agree within a ratio of 1.03;
//   2. pruning rounds drop the entries that disagree with the others until all pairs agree;
//   3. plate scale from the first three entries, pole distances of their slots, trilateration;
//   4. refinement of the pole on 21 x 21 grids of 1, 0.1 and 0.01 pixel, each point fitting its
//      own scale and scoring the pole-to-star angles;
//   5. acceptance: a better residual at the same count, or more matches at a residual not too much
//      worse; the fitted scale within a ratio of 1.03 of the nominal one; and, for candidates of
//      up to FitMaxMatches entries, a rigid-picture fit of the matched stars (see plate_fit_test.h).

#include <array>
#include <vector>

#include "app/analysis/plate_sky_geometry.h"
#include "app/core/shared_state.h"

namespace corvane {

inline constexpr double NominalScale = 30.939720705016548;  // arcseconds per pixel

// An attempt's list holds the anchor and at most every other star with every other slot.
inline constexpr int kMaxCandidateEntries = 1 + (kMaxSolvedStars - 1) * (kMaxCatalogueSlots - 1);  // 2129

// Matches a frame of n detected stars needs: (n - 2) / 3, kept within 4..9.
int RequiredMatches(int starCount);

// Working storage of the solve, allocated once per capture run (it is large: keep it on the heap)
// and reused by every frame; stale contents are never read.
struct PlateSolveWork {
  // Angle in degrees between detected stars i and j at the nominal scale.
  Table2<double, kMaxSolvedStars, kMaxSolvedStars> starPairAngles{};

  // Catalogue distances of each slot L to the other slots, ascending, with those slots, so that a
  // candidate list is gathered from a narrow window instead of a pass over every slot.
  // Index [hemisphere][L][i]; NaN distances, which never match, are left out.
  std::vector<double> sortedDistances = std::vector<double>(kHemispheres * kMaxCatalogueSlots * kMaxCatalogueSlots);
  std::vector<int> sortedSlots = std::vector<int>(kHemispheres * kMaxCatalogueSlots * kMaxCatalogueSlots);
  Table2<int, kHemispheres, kMaxCatalogueSlots> sortedCount{};
  // Where in each sorted list the distances of equal bands of [0, its largest distance] begin, and
  // bands per degree: a hint that puts a search within a step or two of its place.
  // Index [hemisphere][L][band], band 0 .. kDistanceBands.
  static constexpr int kDistanceBands = 64;
  std::vector<int> bandStarts = std::vector<int>(kHemispheres * kMaxCatalogueSlots * (kDistanceBands + 1));
  Table2<double, kHemispheres, kMaxCatalogueSlots> bandsPerDegree{};
  // The usable count (-1: none yet) and the catalogue distances that the lists were sorted from.
  std::array<int, kHemispheres> sortedFor{-1, -1};
  std::array<Table2<double, kMaxCatalogueSlots, kMaxCatalogueSlots>, kHemispheres> sortedFrom{};

  // Angle in degrees between the refracted pole and each usable slot, per hemisphere.
  Table2<double, kHemispheres, kMaxCatalogueSlots> poleToSlotAngles{};

  // The candidate list of the current attempt and each entry's failed pair tests.
  std::array<int, kMaxCandidateEntries> entryStars{};
  std::array<int, kMaxCandidateEntries> entrySlots{};
  std::array<int, kMaxCandidateEntries> entryConflicts{};
  // Per entry: the sum of squared pair ratios while pruning.
  std::array<double, kMaxCandidateEntries> entryWork{};
  // Entries removed in one pruning round.
  std::array<int, kMaxCandidateEntries> removedEntries{};
  // Slots matched to one detected star while a candidate list is gathered.
  std::array<int, kMaxCatalogueSlots> windowSlots{};

  // The pruned list gathered for the refinement: detected position, pole-to-slot angle, and the
  // pixel distance of each entry from the grid point being scored. A pruned list never holds a
  // slot twice (a slot's distance to itself is 0, which fails every pair test).
  std::array<double, kMaxCatalogueSlots> refineRows{};
  std::array<double, kMaxCatalogueSlots> refineColumns{};
  std::array<double, kMaxCatalogueSlots> refineAngles{};
  std::array<double, kMaxCatalogueSlots> refineDistances{};

  // The accepted candidate, in entry order.
  std::array<int, kMaxCatalogueSlots> bestSlots{};
  std::array<double, kMaxCatalogueSlots> bestRows{};
  std::array<double, kMaxCatalogueSlots> bestColumns{};
};

struct PlateSolveResult {
  bool solved = false;
  double poleRow = 0;  // refracted pole, pixels; a multiple of 0.01, may lie outside the frame
  double poleColumn = 0;
};

// Solves the star list of the current frame (see above). A star count outside 4..29 is not solved.
PlateSolveResult SolvePlate(SharedState& state, PlateSolveWork& work);

// The same search without the rigid-picture fit test at acceptance; tests compare the two.
PlateSolveResult SolvePlateWithoutFitTest(SharedState& state, PlateSolveWork& work);

}  // namespace corvane
