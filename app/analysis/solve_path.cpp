#include "app/analysis/solve_path.h"

#include <algorithm>
#include <string>

#include "app/analysis/byte_vectors.h"
#include "app/analysis/smoothing.h"
#include "platform/culture.h"

namespace corvane {
namespace {

constexpr std::uint8_t kSaturatedAbove = 239;

// Fills the saturation mask (and its bits) and the dark-subtracted frame (bytes, for the detection
// passes) in one scan; returns the mean of the differences. Each lane of a row's running sum adds
// 160 differences at most (40800, within 16 bits); the frame's sum is at most 255 x 1228800, far
// inside 64 bits.
double SubtractDarkFrame(SharedState& state, const std::uint8_t* frame, DetectionWork& detection) {
  ByteImage& difference = detection.frame;
  const std::uint8_t* dark = state.darkFrame.data();
  std::uint8_t* saturated = state.saturationMask.data();
  std::int64_t sum = 0;
  for (int r = 0; r < kImageRows; ++r) {
    const std::ptrdiff_t start = static_cast<std::ptrdiff_t>(r) * kImageColumns;
    std::uint8_t* out = difference.row(r);
    for (int c = 0; c < kImageColumns; c += kBytesPerVector) {
      const ByteVector raw = LoadBytes(frame + start + c);
      const ByteVector darkValue = LoadBytes(dark + start + c);
      StoreBytes(out + c, (raw - darkValue) & LanesOf(raw >= darkValue));
      StoreBytes(saturated + start + c, LanesOf(raw > kSaturatedAbove) & 1);
    }
    PackRowBits(saturated + start, r, detection.saturatedPixels);
    WordVector rowSum{};
    for (int c = 0; c < kImageColumns; c += kWordsPerVector) rowSum += LoadBytesAsWords(out + c);
    for (int k = 0; k < kWordsPerVector; ++k) sum += rowSum[k];
  }
  return static_cast<double>(sum) / static_cast<double>(kImagePixels);
}

void LogStarList(const SharedState& state, int count, const Log& log) {
  log.Write("Available Stars:" + std::to_string(count));
  for (int i = 0; i < count; ++i) {
    const auto star = static_cast<std::size_t>(i);
    log.Write("Stars " + std::to_string(i) + ": (" + FormatShortest(state.starRows[star]) + "," +
              FormatShortest(state.starColumns[star]) + "), " + FormatShortest(state.starFlux[star]) + ", " +
              std::to_string(state.starPixelCounts[star]) + ".");
  }
}

// The working image shows the second pass's detection image, the kept stars at full brightness.
// Only the last pass's candidate pixels are not 0 there, and only they carry a label.
void ShowDetection(SharedState& state, FrameWork& work, int count) {
  for (int i = 0; i < count; ++i) work.listedLabels[static_cast<std::size_t>(state.starLabels[i])] = 1;
  std::fill(state.workImage.begin(), state.workImage.end(), 0);
  const DetectionWork& detection = work.detection;
  for (int k = 0; k < detection.candidatePixelCount; ++k) {
    const auto pixel = static_cast<std::size_t>(detection.candidatePixels[static_cast<std::size_t>(k)]);
    const bool listed = work.listedLabels[static_cast<std::size_t>(state.labelImage[pixel])] != 0;
    state.workImage[pixel] = listed ? 255 : state.detectionImage[pixel];
  }
  for (int i = 0; i < count; ++i) work.listedLabels[static_cast<std::size_t>(state.starLabels[i])] = 0;
}

}  // namespace

SolvePathResult RunSolvePath(SharedState& state, FrameWork& work, const std::uint8_t* frameCopy, const Log& log) {
  SolvePathResult result;
  DetectionWork& detection = work.detection;
  result.background = SubtractDarkFrame(state, frameCopy, detection);
  FindStarsInByteImage(state, detection, detection.frame.data(), true, DetectionImages::Skipped);
  SmoothByteImage(detection.frame, detection.smoothed);
  FindStarsInByteImage(state, detection, detection.smoothed.data(), false, DetectionImages::Kept);

  const bool tooMany = state.detectedStarCount > kMaxFrameStars;
  const int count = tooMany ? kMaxFrameStars : state.detectedStarCount;
  state.detectedStarCount = count;
  state.starCount = count;
  LogStarList(state, count, log);
  ShowDetection(state, work, count);
  // Detection never writes past kLabelSlots, so the rest of the lists is 0 already.
  std::fill(state.starRows.begin() + count, state.starRows.begin() + kLabelSlots, 0.0);
  std::fill(state.starColumns.begin() + count, state.starColumns.begin() + kLabelSlots, 0.0);

  if (count < kMinFrameStars) {
    result.outcome = StarCountOutcome::TooFew;
  } else if (tooMany) {
    state.starCount = kTooManyStarsCount;
    result.outcome = StarCountOutcome::TooMany;
  } else {
    result.plate = SolvePlate(state, work.plateSolve);
    result.outcome = result.plate.solved ? StarCountOutcome::Solved : StarCountOutcome::NotSolved;
  }
  return result;
}

}  // namespace corvane
