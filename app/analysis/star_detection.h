#pragma once
// Star detection: one pass finds star candidates in state.workImage against a 13 x 13 local
// background; the second pass, on the smoothed image, keeps the first-pass stars that reappear.

#include <array>
#include <cstdint>
#include <vector>

#include "app/analysis/byte_image.h"
#include "app/analysis/pixel_bits.h"
#include "app/core/shared_state.h"

namespace corvane {

// The threshold leaves at most one per cent of the frame above 0, so a pass never uses more
// candidate pixels, labels or queue entries than this.
inline constexpr int kMaxCandidatePixels = kImagePixels / 100;  // 12288

// Label and candidate index 0 .. kMaxCandidatePixels: the only entries of the per-label sums and
// of the star list that detection ever writes. Entries beyond stay 0 for the program's life.
inline constexpr int kLabelSlots = kMaxCandidatePixels + 1;

// Work storage of the detection passes, made once (beside the plate solve's) and reused by every
// frame. Besides scratch it remembers which pixels of state.detectionImage and state.labelImage it
// set last, so that the next pass on the same state clears only those: detection is the only
// writer of those two images. A fresh work, or one that meets another state, clears them whole.
struct DetectionWork {
  // The pass's input as bytes: the working image narrowed, or the solve path's dark-subtracted
  // frame; and the solve path's smoothed frame.
  ByteImage frame;
  ByteImage smoothed;
  // The background-subtracted and cleared image of the pass, before the threshold.
  std::vector<std::uint8_t> subtracted = std::vector<std::uint8_t>(kImagePixels);

  // Sums over the clipped 13-row window of the row being worked on, per column, with six zero
  // columns on either side (at most 13 x 255, so 16 bits hold them), and the sums of 2, 4 and 8
  // neighbouring columns from which the 13-column box sums are made (at most 169 x 255 = 43095).
  static constexpr int kPaddedColumns = kImageColumns + 24;
  std::array<std::uint16_t, kPaddedColumns> columnSums{};
  std::array<std::uint16_t, kPaddedColumns> pairSums{};
  std::array<std::uint16_t, kPaddedColumns> quadSums{};
  std::array<std::uint16_t, kPaddedColumns> octSums{};
  std::array<std::uint16_t, kImageColumns> boxSums{};

  // The histogram of the cleared image, counted in four interleaved parts, then merged. Runs of
  // sixteen pixels below 16 are counted by pairs of neighbours, low value | high value << 4.
  std::array<std::array<int, 256>, 4> partialHistograms{};
  std::array<std::array<int, 256>, 4> pairHistograms{};
  std::array<int, 256> histogram{};
  // Entry k: the label of candidate k.
  std::array<int, kLabelSlots> candidateLabels{};
  // state.saturationMask as bits, set with the pass's input (by FindStars, or by the solve path as
  // it subtracts the dark frame), for the labelling to look up.
  PixelBits saturatedPixels = MakePixelBits();
  // The candidates not yet labelled while a pass labels them.
  PixelBits unlabelledCandidates = MakePixelBits();
  // The pixels (row-major index) above the threshold in the last pass, in the order they were
  // labelled.
  std::array<int, kMaxCandidatePixels> candidatePixels{};
  int candidatePixelCount = 0;
  // The pixels that are not 0 in the detection and label images of trackedState: the candidates of
  // the last pass that kept its images there. No state is tracked yet.
  std::array<int, kMaxCandidatePixels> shownPixels{};
  int shownPixelCount = 0;
  const SharedState* trackedState = nullptr;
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

// What a pass leaves in state.detectionImage and state.labelImage.
enum class DetectionImages {
  Kept,  // its own, as FindStars leaves them
  Skipped,  // untouched: the solve path's first pass, whose images the second pass replaces
};

// The same pass with its input given as bytes (kImagePixels values, row-major) in place of
// state.workImage, which it does not read, and the saturated pixels as work.saturatedPixels in
// place of state.saturationMask: the solve path hands it the dark-subtracted frame and the
// smoothed frame. image may be work.frame or work.smoothed.
void FindStarsInByteImage(SharedState& state, DetectionWork& work, const std::uint8_t* image, bool firstPass,
                          DetectionImages images);

// Adds pixel (row, column) to label `label`: marks it in state.labelImage, adds its detection
// value to the label's sums, counts it (or marks the label saturated) and queues it for growing.
void AddPixelToStar(SharedState& state, int row, int column, int label);

// Adds the not yet labelled candidate neighbours of a queued pixel (8-connected, in a fixed order)
// to label `label`.
void GrowStar(SharedState& state, int row, int column, int label);

}  // namespace corvane
