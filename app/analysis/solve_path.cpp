#include "app/analysis/solve_path.h"

#include <algorithm>
#include <string>

#include "app/analysis/smoothing.h"
#include "platform/culture.h"

namespace corvane {
namespace {

constexpr std::uint8_t kSaturatedAbove = 239;

// Fills the saturation mask and the dark-subtracted working image in one scan; returns the mean
// of the differences. The sum is at most 255 x 1228800, far inside 64 bits.
double SubtractDarkFrame(SharedState& state, const std::uint8_t* __restrict frame) {
  const std::uint8_t* __restrict dark = state.darkFrame.data();
  std::uint8_t* __restrict saturated = state.saturationMask.data();
  int* __restrict work = state.workImage.data();
  std::int64_t sum = 0;
  for (int i = 0; i < kImagePixels; ++i) {
    const int raw = frame[i];
    const int difference = raw >= dark[i] ? raw - dark[i] : 0;
    saturated[i] = raw > kSaturatedAbove ? 1 : 0;
    work[i] = difference;
    sum += difference;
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

// Shows the kept stars at full brightness in the working image. Only the last pass's candidate
// pixels carry a label, so they are the only ones to look at.
void PaintListedStars(SharedState& state, const DetectionWork& detection, int count) {
  const auto listedEnd = state.starLabels.begin() + count;
  for (int k = 0; k < detection.candidatePixelCount; ++k) {
    const auto pixel = static_cast<std::size_t>(detection.candidatePixels[static_cast<std::size_t>(k)]);
    if (std::find(state.starLabels.begin(), listedEnd, state.labelImage[pixel]) != listedEnd) state.workImage[pixel] = 255;
  }
}

}  // namespace

SolvePathResult RunSolvePath(SharedState& state, FrameWork& work, const std::uint8_t* frameCopy, const Log& log) {
  SolvePathResult result;
  result.background = SubtractDarkFrame(state, frameCopy);
  FindStars(state, work.detection, true);
  SmoothImage(state);
  FindStars(state, work.detection, false);
  std::copy(state.detectionImage.begin(), state.detectionImage.end(), state.workImage.begin());

  const bool tooMany = state.detectedStarCount > kMaxFrameStars;
  const int count = tooMany ? kMaxFrameStars : state.detectedStarCount;
  state.detectedStarCount = count;
  state.starCount = count;
  LogStarList(state, count, log);
  PaintListedStars(state, work.detection, count);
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
