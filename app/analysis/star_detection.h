#pragma once
// Star detection: one pass finds star candidates in state.workImage against a 13 x 13 local
// background; the second pass, on the smoothed image, keeps the first-pass stars that reappear.

#include <array>

#include "app/core/shared_state.h"

namespace corvane {

// The threshold leaves at most one per cent of the frame above 0, so a pass never uses more
// candidate pixels, labels or queue entries than this.
inline constexpr int kMaxCandidatePixels = kImagePixels / 100;  // 12288

// Label and candidate index 0 .. kMaxCandidatePixels: the only entries of the per-label sums and
// of the star list that detection ever writes. Entries beyond stay 0 for the program's life.
inline constexpr int kLabelSlots = kMaxCandidatePixels + 1;

// Work storage of the detection passes, made once (beside the plate solve's) and reused by every
// frame; nothing in it carries over from one pass to the next.
struct DetectionWork {
  std::array<int, 256> histogram{};
  // Sums over the clipped 13-row window of the row being worked on, per column.
  std::array<int, kImageColumns> columnSums{};
  // Entry k: the label of candidate k.
  std::array<int, kLabelSlots> candidateLabels{};
  // The pixels (row-major index) above the threshold in the last pass, in scan order.
  std::array<int, kMaxCandidatePixels> candidatePixels{};
  int candidatePixelCount = 0;
};

// One detection pass over the frame.
//   state.workImage        in   int, values 0..255 (any other value raises std::invalid_argument)
//   state.saturationMask   in   1 where the raw pixel is above 239; a star touching one is dropped
//   state.ignoreMask       in   1 inside the user's ignore rectangles: cleared before the threshold
//   state.maskCornerSet,
//   state.maskCorner1Row/Column, state.rubberBandRow/Column
//                          in   the rectangle being drawn, cleared too (clipped to the image)
//   state.detectionImage   out  background-subtracted, cleared and thresholded image of this pass
//   state.labelImage       out  0 off-star, else the label (1, 2, ...) of the star that holds it
//   state.labelFlux, labelRowSums, labelColumnSums, labelPixelCounts
//                          out  per candidate: flux, centroid row and column, pixel count
// firstPass true: state.starRows/starColumns get the candidates' centroids and
//   state.detectedStarCount their number.
// firstPass false (after a first pass on the same frame): each first-pass star takes the first
//   candidate of this pass within 1.5 pixels in row and in column (strictly); the matched stars,
//   brightest first, are left in state.starRows, starColumns, starFlux, starPixelCounts and
//   starLabels, their number in state.detectedStarCount.
void FindStars(SharedState& state, DetectionWork& work, bool firstPass);

// Adds pixel (row, column) to label `label`: marks it in state.labelImage, adds its detection
// value to the label's sums, counts it (or marks the label saturated) and queues it for growing.
void AddPixelToStar(SharedState& state, int row, int column, int label);

// Adds the not yet labelled candidate neighbours of a queued pixel (8-connected, in a fixed order)
// to label `label`.
void GrowStar(SharedState& state, int row, int column, int label);

}  // namespace corvane
