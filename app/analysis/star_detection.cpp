#include "app/analysis/star_detection.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>

#include "app/analysis/byte_range.h"

namespace corvane {
namespace {

constexpr int kUnlabelled = std::numeric_limits<int>::max();
constexpr int kSaturatedMark = -2147483647;
constexpr int kBoxRadius = 6;                         // the 13 x 13 background box
constexpr int kBoxOthers = 168;                       // pixels of a full box besides its centre
constexpr int kLastRow = kImageRows - 1;
constexpr int kLastColumn = kImageColumns - 1;
constexpr int kMinStarPixels = 4;
constexpr int kMaxStarPixels = 80;
constexpr double kMinStarFlux = 16.0;
constexpr double kMinStarMean = 3.0;
constexpr double kMatchDistance = 1.5;                // pixels, in row and in column

std::size_t IndexOf(int row, int column) {
  return static_cast<std::size_t>(row) * kImageColumns + static_cast<std::size_t>(column);
}

// Every sum below is a sum of at most 169 pixels of 0..255 (at most 43095), and every product
// a row below 960 times a value of 0..255, so none can overflow an int once the input is known
// to lie in 0..255. Each row is checked once, as it enters the window, before any of its pixels
// is used (RequireByteRange in AddRow); that check stands in for checking each addition.

// u minus the mean of the other pixels of a full box, rounded down, and never below 0.
int InteriorBackgroundSubtracted(int value, int boxSum) {
  const auto others = static_cast<unsigned>(boxSum - value);
  return std::max(value - static_cast<int>(others / kBoxOthers), 0);
}

// u minus the mean of the other pixels of a window clipped by the image border, rounded up
// (1 when they are all 0), and never below 0.
int BorderBackgroundSubtracted(int value, int windowSum, int windowPixels) {
  const int others = windowSum - value;
  const int subtracted = value - ((others - 1) / (windowPixels - 1) + 1);
  return std::max(subtracted, 0);
}

void AddRow(std::array<int, kImageColumns>& sums, const int* row) {
  RequireByteRange(row);
  for (int c = 0; c < kImageColumns; ++c) sums[c] += row[c];
}

void SubtractRow(std::array<int, kImageColumns>& sums, const int* row) {
  for (int c = 0; c < kImageColumns; ++c) sums[c] -= row[c];
}

// The rectangle being drawn, clipped to the image, and the ignore mask are set to 0 in one
// detection row; the histogram counts the row's result.
void ClearIgnoredPixelsAndCount(const SharedState& state, DetectionWork& work, int row, int* detection) {
  if (state.maskCornerSet) {
    const int top = std::min(state.maskCorner1Row, state.rubberBandRow);
    const int bottom = std::max(state.maskCorner1Row, state.rubberBandRow);
    if (row >= top && row <= bottom) {
      const int left = std::max(0, std::min(state.maskCorner1Column, state.rubberBandColumn));
      const int right = std::min(kLastColumn, std::max(state.maskCorner1Column, state.rubberBandColumn));
      for (int c = left; c <= right; ++c) detection[c] = 0;
    }
  }
  const std::uint8_t* ignore = state.ignoreMask.data() + IndexOf(row, 0);
  for (int c = 0; c < kImageColumns; ++c) {
    if (ignore[c] != 0) detection[c] = 0;
    ++work.histogram[static_cast<std::size_t>(detection[c])];
  }
}

// Detection image = working image minus its 13 x 13 local background, with the ignored pixels
// cleared and counted into the histogram row by row. Column sums over the window's rows are
// carried from row to row, and the box sum along the row, so each pixel costs a constant amount
// of work; the windows of the 6-pixel border bands are the same boxes clipped.
void SubtractLocalBackground(SharedState& state, DetectionWork& work) {
  const int* image = state.workImage.data();
  int* detection = state.detectionImage.data();
  auto& sums = work.columnSums;
  sums.fill(0);
  work.histogram.fill(0);
  for (int r = 0; r <= kBoxRadius; ++r) AddRow(sums, image + IndexOf(r, 0));

  for (int r = 0; r < kImageRows; ++r) {
    if (r > 0) {
      if (r + kBoxRadius <= kLastRow) AddRow(sums, image + IndexOf(r + kBoxRadius, 0));
      if (r - kBoxRadius - 1 >= 0) SubtractRow(sums, image + IndexOf(r - kBoxRadius - 1, 0));
    }
    const int windowRows = std::min(kLastRow, r + kBoxRadius) - std::max(0, r - kBoxRadius) + 1;
    const bool interiorRow = r >= kBoxRadius && r <= kLastRow - kBoxRadius;
    const int* in = image + IndexOf(r, 0);
    int* out = detection + IndexOf(r, 0);

    const auto atColumn = [&](int c, int boxSum) {
      const bool interior = interiorRow && c >= kBoxRadius && c <= kLastColumn - kBoxRadius;
      if (interior) return InteriorBackgroundSubtracted(in[c], boxSum);
      const int windowColumns = std::min(kLastColumn, c + kBoxRadius) - std::max(0, c - kBoxRadius) + 1;
      return BorderBackgroundSubtracted(in[c], boxSum, windowRows * windowColumns);
    };

    int boxSum = 0;
    for (int c = 0; c < kBoxRadius; ++c) boxSum += sums[c];
    for (int c = 0; c <= kBoxRadius; ++c) {  // the window's left edge is still clipped
      boxSum += sums[c + kBoxRadius];
      out[c] = atColumn(c, boxSum);
    }
    for (int c = kBoxRadius + 1; c <= kLastColumn - kBoxRadius; ++c) {
      boxSum += sums[c + kBoxRadius] - sums[c - kBoxRadius - 1];
      out[c] = interiorRow ? InteriorBackgroundSubtracted(in[c], boxSum) : atColumn(c, boxSum);
    }
    for (int c = kLastColumn - kBoxRadius + 1; c < kImageColumns; ++c) {  // the right edge clipped
      boxSum -= sums[c - kBoxRadius - 1];
      out[c] = atColumn(c, boxSum);
    }
    ClearIgnoredPixelsAndCount(state, work, r, out);
  }
}

// The level above which at most one per cent of the frame lies: the first level, from 255 down,
// at which the count of brighter-or-equal pixels exceeds 12288; 0 when none does.
int ThresholdLevel(const std::array<int, 256>& histogram) {
  int count = 0;
  for (int level = 255; level >= 1; --level) {
    count += histogram[static_cast<std::size_t>(level)];
    if (count > kMaxCandidatePixels) return level;
  }
  return 0;
}

// Keeps what lies above the threshold, marks it for labelling and lists it in scan order.
void ApplyThresholdAndMarkCandidates(SharedState& state, DetectionWork& work, int threshold) {
  int* detection = state.detectionImage.data();
  int* labels = state.labelImage.data();
  int listed = 0;
  for (int i = 0; i < kImagePixels; ++i) {
    const int value = detection[i] > threshold ? detection[i] - threshold : 0;
    detection[i] = value;
    labels[i] = value > 0 ? kUnlabelled : 0;
    if (value > 0) {
      // The threshold leaves at most kMaxCandidatePixels; more would be a fault of this code.
      if (listed == kMaxCandidatePixels) throw std::logic_error("threshold left too many candidate pixels");
      work.candidatePixels[static_cast<std::size_t>(listed++)] = i;
    }
  }
  work.candidatePixelCount = listed;
}

// Breadth-first labelling of the 8-connected candidate regions in scan order; returns the
// number of labels used.
int LabelCandidates(SharedState& state, DetectionWork& work) {
  std::fill_n(state.labelFlux.begin(), kLabelSlots, 0.0);
  std::fill_n(state.labelRowSums.begin(), kLabelSlots, 0.0);
  std::fill_n(state.labelColumnSums.begin(), kLabelSlots, 0.0);
  std::fill_n(state.labelPixelCounts.begin(), kLabelSlots, 0);

  // Only the listed pixels can be unlabelled, so the scan visits them alone, in scan order.
  int label = 1;
  for (int k = 0; k < work.candidatePixelCount; ++k) {
    const int pixel = work.candidatePixels[static_cast<std::size_t>(k)];
    if (state.labelImage[static_cast<std::size_t>(pixel)] != kUnlabelled) continue;
    state.floodQueueCount = 0;
    AddPixelToStar(state, pixel / kImageColumns, pixel % kImageColumns, label);
    for (int next = 0; next < state.floodQueueCount; ++next) {
      GrowStar(state, state.floodQueueRows[static_cast<std::size_t>(next)],
               state.floodQueueColumns[static_cast<std::size_t>(next)], label);
    }
    work.candidateLabels[static_cast<std::size_t>(label - 1)] = label;
    ++label;
  }
  return label - 1;
}

// Keeps the labels that look like stars, moved to the front in label order, and turns their
// sums into centroids; returns their number.
int KeepStarLikeLabels(SharedState& state, DetectionWork& work, int labelCount) {
  int kept = 0;
  for (int label = 1; label <= labelCount; ++label) {
    const auto from = static_cast<std::size_t>(label);
    const int pixels = state.labelPixelCounts[from];  // the saturated mark fails the first test
    const double flux = state.labelFlux[from];
    if (pixels < kMinStarPixels || pixels > kMaxStarPixels || flux < kMinStarFlux || flux / pixels < kMinStarMean) {
      continue;
    }
    const auto to = static_cast<std::size_t>(kept);
    state.labelFlux[to] = flux;
    state.labelRowSums[to] = state.labelRowSums[from];
    state.labelColumnSums[to] = state.labelColumnSums[from];
    state.labelPixelCounts[to] = pixels;
    work.candidateLabels[to] = work.candidateLabels[from - 1];
    ++kept;
  }
  for (std::size_t k = 0; k < static_cast<std::size_t>(kept); ++k) {
    state.labelRowSums[k] /= state.labelFlux[k];
    state.labelColumnSums[k] /= state.labelFlux[k];
  }
  return kept;
}

void KeepFirstPassList(SharedState& state, int candidateCount) {
  std::copy_n(state.labelRowSums.begin(), kLabelSlots, state.starRows.begin());
  std::copy_n(state.labelColumnSums.begin(), kLabelSlots, state.starColumns.begin());
  state.detectedStarCount = candidateCount;
}

void ExchangeStars(SharedState& state, std::size_t i, std::size_t j) {
  std::swap(state.starFlux[i], state.starFlux[j]);
  std::swap(state.starRows[i], state.starRows[j]);
  std::swap(state.starColumns[i], state.starColumns[j]);
  std::swap(state.starLabels[i], state.starLabels[j]);
  std::swap(state.starPixelCounts[i], state.starPixelCounts[j]);
}

void MatchSortAndCut(SharedState& state, const DetectionWork& work, int candidateCount) {
  const auto firstPassCount = static_cast<std::size_t>(state.detectedStarCount);
  std::fill_n(state.starFlux.begin(), kLabelSlots, 0.0);
  for (std::size_t star = 0; star < firstPassCount; ++star) {
    state.starPixelCounts[star] = 0;
    for (std::size_t m = 0; m < static_cast<std::size_t>(candidateCount); ++m) {
      if (std::fabs(state.starRows[star] - state.labelRowSums[m]) < kMatchDistance &&
          std::fabs(state.starColumns[star] - state.labelColumnSums[m]) < kMatchDistance) {
        state.starRows[star] = state.labelRowSums[m];
        state.starColumns[star] = state.labelColumnSums[m];
        state.starFlux[star] = state.labelFlux[m];
        state.starPixelCounts[star] = state.labelPixelCounts[m];
        state.starLabels[star] = work.candidateLabels[m];
        break;
      }
    }
  }

  // This exact exchange sequence fixes the order of equal fluxes.
  for (std::size_t i = 0; i + 1 < firstPassCount; ++i) {
    for (std::size_t j = i + 1; j < firstPassCount; ++j) {
      if (state.starFlux[j] > state.starFlux[i]) ExchangeStars(state, i, j);
    }
  }

  std::size_t kept = 0;
  while (kept < firstPassCount && state.starFlux[kept] >= 1.0 && state.starPixelCounts[kept] >= 1) ++kept;
  state.detectedStarCount = static_cast<int>(kept);
}

}  // namespace

void AddPixelToStar(SharedState& state, int row, int column, int label) {
  const std::size_t pixel = IndexOf(row, column);
  const auto slot = static_cast<std::size_t>(label);
  const int value = state.detectionImage[pixel];
  state.labelImage[pixel] = label;
  state.labelFlux[slot] += value;
  state.labelRowSums[slot] += row * value;
  state.labelColumnSums[slot] += column * value;
  if (state.saturationMask[pixel] != 0) {
    state.labelPixelCounts[slot] = kSaturatedMark;
  } else {
    state.labelPixelCounts[slot] += 1;
  }
  const auto queued = static_cast<std::size_t>(state.floodQueueCount);
  state.floodQueueRows[queued] = row;
  state.floodQueueColumns[queued] = column;
  state.floodQueueCount += 1;
}

void GrowStar(SharedState& state, int row, int column, int label) {
  static constexpr std::array<std::pair<int, int>, 8> kNeighbours{
      {{+1, +1}, {+1, 0}, {+1, -1}, {0, +1}, {0, -1}, {-1, +1}, {-1, 0}, {-1, -1}}};
  for (const auto& [dr, dc] : kNeighbours) {
    const int r = row + dr;
    const int c = column + dc;
    if (r < 0 || r > kLastRow || c < 0 || c > kLastColumn) continue;
    if (state.labelImage[IndexOf(r, c)] == kUnlabelled) AddPixelToStar(state, r, c, label);
  }
}

void FindStars(SharedState& state, DetectionWork& work, bool firstPass) {
  SubtractLocalBackground(state, work);
  ApplyThresholdAndMarkCandidates(state, work, ThresholdLevel(work.histogram));
  const int labelCount = LabelCandidates(state, work);
  const int candidateCount = KeepStarLikeLabels(state, work, labelCount);
  if (firstPass) {
    KeepFirstPassList(state, candidateCount);
  } else {
    MatchSortAndCut(state, work, candidateCount);
  }
}

}  // namespace corvane
