#include "app/analysis/star_detection.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

#include "app/analysis/byte_range.h"
#include "app/analysis/byte_vectors.h"

namespace corvane {
namespace {

constexpr int kUnlabelled = std::numeric_limits<int>::max();
constexpr int kSaturatedMark = -2147483647;
constexpr int kBoxRadius = 6;  // the 13 x 13 background box
constexpr int kBoxOthers = 168;  // pixels of a full box besides its centre
constexpr int kLastRow = kImageRows - 1;
constexpr int kLastColumn = kImageColumns - 1;
constexpr int kMinStarPixels = 4;
constexpr int kMaxStarPixels = 80;
constexpr double kMinStarFlux = 16.0;
constexpr double kMinStarMean = 3.0;
constexpr double kMatchDistance = 1.5;  // pixels, in row and in column

std::size_t IndexOf(int row, int column) {
  return static_cast<std::size_t>(row) * kImageColumns + static_cast<std::size_t>(column);
}

// Every sum below is a sum of at most 169 pixels of 0..255 (at most 43095, within 16 bits), and
// every product a row below 960 times a value of 0..255, so none can overflow once the input is
// known to lie in 0..255: bytes hold it on the solve path, and the working image is checked as it
// is narrowed (NarrowCheckedRow). That check stands in for checking each addition.

// u minus the mean of the other pixels of a window clipped by the image border, rounded up
// (1 when they are all 0), and never below 0.
int BorderBackgroundSubtracted(int value, int windowSum, int windowPixels) {
  const int others = windowSum - value;
  const int subtracted = value - ((others - 1) / (windowPixels - 1) + 1);
  return std::max(subtracted, 0);
}

// Rows (or columns) of the box about centre that lie inside 0..last.
int WindowExtent(int centre, int last) {
  return std::min(last, centre + kBoxRadius) - std::max(0, centre - kBoxRadius) + 1;
}

// Where column c's sum lies in the padded column sums.
constexpr int kFirstSumColumn = kBoxRadius;
static_assert(kImageColumns % kWordsPerVector == 0 && kImagePixels % kBytesPerVector == 0);
// The sums of 2 columns are taken for kImageColumns + 16 columns, reading one column further.
static_assert(DetectionWork::kPaddedColumns % kWordsPerVector == 0 &&
              DetectionWork::kPaddedColumns > kImageColumns + 16);

void AddRow(DetectionWork& work, const std::uint8_t* row) {
  std::uint16_t* sums = work.columnSums.data() + kFirstSumColumn;
  for (int c = 0; c < kImageColumns; c += kWordsPerVector) {
    StoreWords(sums + c, LoadWords(sums + c) + LoadBytesAsWords(row + c));
  }
}

// The window moves down one row: `entering` joins it and `leaving` leaves it.
void MoveWindow(DetectionWork& work, const std::uint8_t* entering, const std::uint8_t* leaving) {
  std::uint16_t* sums = work.columnSums.data() + kFirstSumColumn;
  for (int c = 0; c < kImageColumns; c += kWordsPerVector) {
    StoreWords(sums + c, LoadWords(sums + c) + LoadBytesAsWords(entering + c) - LoadBytesAsWords(leaving + c));
  }
}

void SubtractRow(DetectionWork& work, const std::uint8_t* row) {
  std::uint16_t* sums = work.columnSums.data() + kFirstSumColumn;
  for (int c = 0; c < kImageColumns; c += kWordsPerVector) {
    StoreWords(sums + c, LoadWords(sums + c) - LoadBytesAsWords(row + c));
  }
}

// sums[k] = from[k] + from[k + distance] for k < count.
void AddShifted(const std::uint16_t* from, int distance, int count, std::uint16_t* sums) {
  for (int k = 0; k < count; k += kWordsPerVector) {
    StoreWords(sums + k, LoadWords(from + k) + LoadWords(from + k + distance));
  }
}

// The sums of the 13 columns about each column, the window clipped at the image's left and right
// edges by the zero columns beside the sums: 8 + 4 + 1 neighbouring columns from sums of 2, 4 and 8.
void SumBoxesAlongRow(DetectionWork& work) {
  const std::uint16_t* columns = work.columnSums.data();
  AddShifted(columns, 1, kImageColumns + 16, work.pairSums.data());
  AddShifted(work.pairSums.data(), 2, kImageColumns + 8, work.quadSums.data());
  AddShifted(work.quadSums.data(), 4, kImageColumns, work.octSums.data());
  for (int c = 0; c < kImageColumns; c += kWordsPerVector) {
    StoreWords(work.boxSums.data() + c, LoadWords(work.octSums.data() + c) + LoadWords(work.quadSums.data() + c + 8) +
                                            LoadWords(columns + c + 12));
  }
}

// Interior: u minus the mean of the 168 other pixels of the full box, rounded down, never below 0;
// eight pixels at a time for every column of the row (the border columns are taken again after).
void SubtractInteriorBackground(const std::uint8_t* in, const std::uint16_t* boxSums, std::uint8_t* out) {
  for (int c = 0; c < kImageColumns; c += kWordsPerVector) {
    const WordVector value = LoadBytesAsWords(in + c);
    const WordVector mean = (LoadWords(boxSums + c) - value) / std::uint16_t{kBoxOthers};
    StoreWordsAsBytes(out + c, (value - mean) & LanesOf(value >= mean));
  }
}

void SubtractBorderBackground(const std::uint8_t* in, const std::uint16_t* boxSums, int windowRows, int column,
                              std::uint8_t* out) {
  const int windowPixels = windowRows * WindowExtent(column, kLastColumn);
  out[column] = static_cast<std::uint8_t>(BorderBackgroundSubtracted(in[column], boxSums[column], windowPixels));
}

// Counts one row into the histogram's parts. Most pixels are small: a block of sixteen below 16
// takes eight counts of neighbouring pairs; any other block, sixteen single counts. Four
// interleaved parts each, so that runs of equal values do not wait on one another.
void CountRow(DetectionWork& work, const std::uint8_t* row) {
  auto& singles = work.partialHistograms;
  auto& pairs = work.pairHistograms;
  for (int c = 0; c < kImageColumns; c += kBytesPerVector) {
    const ByteVector values = LoadBytes(row + c);
    if (AnyLaneSet(values & 0xF0)) {
      for (int k = 0; k < kBytesPerVector; k += 4) {
        ++singles[0][row[c + k]];
        ++singles[1][row[c + k + 1]];
        ++singles[2][row[c + k + 2]];
        ++singles[3][row[c + k + 3]];
      }
      continue;
    }
    const auto neighbours = reinterpret_cast<WordVector>(values);  // lane k: pixel 2k | pixel 2k + 1 << 8
    const WordVector pairIndex = (neighbours & 0x0F) | ((neighbours >> 4) & 0xF0);
    for (int k = 0; k < kWordsPerVector; k += 4) {
      ++pairs[0][pairIndex[k]];
      ++pairs[1][pairIndex[k + 1]];
      ++pairs[2][pairIndex[k + 2]];
      ++pairs[3][pairIndex[k + 3]];
    }
  }
}

// The histogram from its parts: a pair of values counts once for each of them.
void MergeHistogram(DetectionWork& work) {
  work.histogram.fill(0);
  for (int part = 0; part < 4; ++part) {
    for (std::size_t value = 0; value < 256; ++value) {
      work.histogram[value] += work.partialHistograms[part][value];
      const int pairs = work.pairHistograms[part][value];
      work.histogram[value & 0x0F] += pairs;
      work.histogram[value >> 4] += pairs;
    }
  }
}

// The rectangle being drawn, clipped to the image, and the ignore mask are set to 0 in one
// detection row; the histogram counts the row's result.
void ClearIgnoredPixelsAndCount(const SharedState& state, DetectionWork& work, int row, std::uint8_t* detection) {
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
  for (int c = 0; c < kImageColumns; c += kBytesPerVector) {
    StoreBytes(detection + c, LoadBytes(detection + c) & LanesOf(LoadBytes(ignore + c) == 0));
  }
  CountRow(work, detection);
}

// Detection image = image minus its 13 x 13 local background, with the ignored pixels cleared and
// counted into the histogram row by row. Column sums over the window's rows are carried from row
// to row, so each pixel costs a constant amount of work; the windows of the 6-pixel border bands
// are the same boxes clipped.
void SubtractLocalBackground(const SharedState& state, DetectionWork& work, const std::uint8_t* image) {
  const auto rowAt = [image](int r) { return image + IndexOf(r, 0); };
  work.columnSums.fill(0);
  for (auto& part : work.partialHistograms) part.fill(0);
  for (auto& part : work.pairHistograms) part.fill(0);
  for (int r = 0; r <= kBoxRadius; ++r) AddRow(work, rowAt(r));

  for (int r = 0; r < kImageRows; ++r) {
    const bool entering = r > 0 && r + kBoxRadius <= kLastRow;
    const bool leaving = r - kBoxRadius - 1 >= 0;
    if (entering && leaving) {
      MoveWindow(work, rowAt(r + kBoxRadius), rowAt(r - kBoxRadius - 1));
    } else if (entering) {
      AddRow(work, rowAt(r + kBoxRadius));
    } else if (leaving) {
      SubtractRow(work, rowAt(r - kBoxRadius - 1));
    }
    SumBoxesAlongRow(work);
    const int windowRows = WindowExtent(r, kLastRow);
    const std::uint8_t* in = rowAt(r);
    std::uint8_t* out = work.subtracted.data() + IndexOf(r, 0);
    if (r >= kBoxRadius && r <= kLastRow - kBoxRadius) {
      SubtractInteriorBackground(in, work.boxSums.data(), out);
      for (int c = 0; c < kBoxRadius; ++c) {
        SubtractBorderBackground(in, work.boxSums.data(), windowRows, c, out);
        SubtractBorderBackground(in, work.boxSums.data(), windowRows, kLastColumn - c, out);
      }
    } else {
      for (int c = 0; c < kImageColumns; ++c) SubtractBorderBackground(in, work.boxSums.data(), windowRows, c, out);
    }
    ClearIgnoredPixelsAndCount(state, work, r, out);
  }
  MergeHistogram(work);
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

// The detection and label images back to 0 everywhere: where the last pass that kept its images
// set them or, the first time this work meets the state, whole.
void ClearShownPixels(SharedState& state, DetectionWork& work) {
  if (work.trackedState != &state) {
    std::fill(state.detectionImage.begin(), state.detectionImage.end(), 0);
    std::fill(state.labelImage.begin(), state.labelImage.end(), 0);
    work.trackedState = &state;
  } else {
    for (int k = 0; k < work.shownPixelCount; ++k) {
      const auto pixel = static_cast<std::size_t>(work.shownPixels[static_cast<std::size_t>(k)]);
      state.detectionImage[pixel] = 0;
      state.labelImage[pixel] = 0;
    }
  }
  work.shownPixelCount = 0;
}

// Marks what lies above the threshold for labelling, 64 pixels to a word of bits, sixteen pixels
// tested at once.
void MarkCandidates(DetectionWork& work, int threshold) {
  // The threshold leaves at most kMaxCandidatePixels; more would be a fault of this code.
  int above = 0;
  for (int value = threshold + 1; value < 256; ++value) above += work.histogram[static_cast<std::size_t>(value)];
  if (above > kMaxCandidatePixels) throw std::logic_error("threshold left too many candidate pixels");

  const std::uint8_t* subtracted = work.subtracted.data();
  const ByteVector level = ByteVector{} + static_cast<std::uint8_t>(threshold);
  for (std::size_t w = 0; w < work.unlabelledCandidates.size(); ++w) {
    work.unlabelledCandidates[w] = GatherLaneBits(subtracted + w * kPixelsPerBitWord, [&](const std::uint8_t* pixels) {
      return LanesOf(LoadBytes(pixels) > level) & 1;
    });
  }
}

// Calls visit(row, column) for the neighbours of a pixel that lie inside the image, in the order
// in which a star grows: (+1, +1), (+1, 0), (+1, -1), (0, +1), (0, -1), (-1, +1), (-1, 0), (-1, -1).
template <typename Visit>
void ForEachNeighbour(int row, int column, Visit visit) {
  static constexpr std::array<std::pair<int, int>, 8> kNeighbours{
      {{+1, +1}, {+1, 0}, {+1, -1}, {0, +1}, {0, -1}, {-1, +1}, {-1, 0}, {-1, -1}}};
  if (row > 0 && row < kLastRow && column > 0 && column < kLastColumn) {  // all eight inside
    for (const auto& [dr, dc] : kNeighbours) visit(row + dr, column + dc);
    return;
  }
  for (const auto& [dr, dc] : kNeighbours) {
    const int r = row + dr;
    const int c = column + dc;
    if (r < 0 || r > kLastRow || c < 0 || c > kLastColumn) continue;
    visit(r, c);
  }
}

// Adds one pixel of detection value `value` to a label: its sums, and its count or saturated mark.
void AddToLabel(SharedState& state, std::size_t slot, int row, int column, int value, bool saturated) {
  state.labelFlux[slot] += value;
  state.labelRowSums[slot] += row * value;
  state.labelColumnSums[slot] += column * value;
  if (saturated) {
    state.labelPixelCounts[slot] = kSaturatedMark;
  } else {
    state.labelPixelCounts[slot] += 1;
  }
}

// Breadth-first labelling of the 8-connected candidate regions in scan order, as AddPixelToStar
// and GrowStar grow a star, with the unlabelled candidates and the saturated pixels read from the
// work's bits and the values from the subtracted image; the candidates are listed as they are
// labelled, and with the images kept their values and labels go to the detection and label images.
// Returns the number of labels used.
int LabelCandidates(SharedState& state, DetectionWork& work, int threshold, DetectionImages images) {
  const bool keep = images == DetectionImages::Kept;
  std::fill_n(state.labelFlux.begin(), kLabelSlots, 0.0);
  std::fill_n(state.labelRowSums.begin(), kLabelSlots, 0.0);
  std::fill_n(state.labelColumnSums.begin(), kLabelSlots, 0.0);
  std::fill_n(state.labelPixelCounts.begin(), kLabelSlots, 0);

  int* detection = state.detectionImage.data();
  int* labels = state.labelImage.data();
  int* queueRows = state.floodQueueRows.data();
  int* queueColumns = state.floodQueueColumns.data();
  int queued = state.floodQueueCount;
  int listed = 0;
  const auto add = [&](int row, int column, int label) {
    const std::size_t pixel = IndexOf(row, column);
    const int value = work.subtracted[pixel] - threshold;
    SetBit(work.unlabelledCandidates, pixel, false);
    if (keep) {
      detection[pixel] = value;
      labels[pixel] = label;
    }
    AddToLabel(state, static_cast<std::size_t>(label), row, column, value, BitAt(work.saturatedPixels, pixel));
    work.candidatePixels[static_cast<std::size_t>(listed++)] = static_cast<int>(pixel);
    queueRows[queued] = row;
    queueColumns[queued] = column;
    ++queued;
  };

  // The first unlabelled candidate in scan order is the lowest bit of the first word that has one.
  int label = 1;
  for (std::size_t w = 0; w < work.unlabelledCandidates.size(); ++w) {
    while (work.unlabelledCandidates[w] != 0) {
      const auto pixel = static_cast<int>(w) * kPixelsPerBitWord + std::countr_zero(work.unlabelledCandidates[w]);
      queued = 0;
      add(pixel / kImageColumns, pixel % kImageColumns, label);
      for (int next = 0; next < queued; ++next) {
        ForEachNeighbour(queueRows[next], queueColumns[next], [&](int r, int c) {
          if (BitAt(work.unlabelledCandidates, IndexOf(r, c))) add(r, c, label);
        });
      }
      work.candidateLabels[static_cast<std::size_t>(label - 1)] = label;
      ++label;
    }
  }
  state.floodQueueCount = queued;
  work.candidatePixelCount = listed;
  if (keep) {
    std::copy_n(work.candidatePixels.begin(), listed, work.shownPixels.begin());
    work.shownPixelCount = listed;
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
  state.labelImage[pixel] = label;
  AddToLabel(state, static_cast<std::size_t>(label), row, column, state.detectionImage[pixel],
             state.saturationMask[pixel] != 0);
  const auto queued = static_cast<std::size_t>(state.floodQueueCount);
  state.floodQueueRows[queued] = row;
  state.floodQueueColumns[queued] = column;
  state.floodQueueCount += 1;
}

void GrowStar(SharedState& state, int row, int column, int label) {
  ForEachNeighbour(row, column, [&](int r, int c) {
    if (state.labelImage[IndexOf(r, c)] == kUnlabelled) AddPixelToStar(state, r, c, label);
  });
}

void FindStars(SharedState& state, DetectionWork& work, bool firstPass) {
  for (int r = 0; r < kImageRows; ++r) {
    NarrowCheckedRow(state.workImage.data() + IndexOf(r, 0), work.frame.row(r));
    PackRowBits(state.saturationMask.data() + IndexOf(r, 0), r, work.saturatedPixels);
  }
  FindStarsInByteImage(state, work, work.frame.data(), firstPass, DetectionImages::Kept);
}

void FindStarsInByteImage(SharedState& state, DetectionWork& work, const std::uint8_t* image, bool firstPass,
                          DetectionImages images) {
  SubtractLocalBackground(state, work, image);
  if (images == DetectionImages::Kept) ClearShownPixels(state, work);
  const int threshold = ThresholdLevel(work.histogram);
  MarkCandidates(work, threshold);
  const int labelCount = LabelCandidates(state, work, threshold, images);
  const int candidateCount = KeepStarLikeLabels(state, work, labelCount);
  if (firstPass) {
    KeepFirstPassList(state, candidateCount);
  } else {
    MatchSortAndCut(state, work, candidateCount);
  }
}

}  // namespace corvane
