// Frames and dark frames through the solve path: rendered skies through any pose and sensor, with
// rectangles of any bytes stamped into either frame, or a frame of the input's bytes repeated;
// ignore rectangles and a rectangle being drawn anywhere. No memory error or undefined behaviour,
// and every documented output in its range.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/analysis/solve_path.h"
#include "app/analysis/star_detection.h"
#include "tests/fuzz/fuzzed_sky.h"

namespace corvane {
namespace {

RenderOptions ConsumeRenderOptions(FuzzedDataProvider& input) {
  RenderOptions options;
  options.starWidth = input.ConsumeFloatingPointInRange(0.3, 3.0);
  options.sky = input.ConsumeFloatingPointInRange(0.0, 80.0);
  options.skyNoise = input.ConsumeFloatingPointInRange(0.0, 8.0);
  options.darkLevel = input.ConsumeFloatingPointInRange(0.0, 40.0);
  options.hotPixels = input.ConsumeIntegralInRange(0, 300);
  options.seed = input.ConsumeIntegral<unsigned>();
  return options;
}

struct Rectangle {
  int row, column, rows, columns;  // clipped to the frame
};

// The size is cut to what remains below and to the right of the corner. A corner in the last row
// leaves kImageRows - (kImageRows - 1) = 1 row, so a rectangle has at least one pixel and
// ForEachPixel needs no bounds check.
Rectangle ConsumeRectangle(FuzzedDataProvider& input, int largest) {
  Rectangle rectangle;
  rectangle.row = input.ConsumeIntegralInRange(0, kImageRows - 1);
  rectangle.column = input.ConsumeIntegralInRange(0, kImageColumns - 1);
  rectangle.rows = std::min(input.ConsumeIntegralInRange(1, largest), kImageRows - rectangle.row);
  rectangle.columns = std::min(input.ConsumeIntegralInRange(1, largest), kImageColumns - rectangle.column);
  return rectangle;
}

// Passes the index into a row-by-row image, row * kImageColumns + column, so one loop serves the
// frame, the dark frame and the ignore mask.
template <typename Paint>
void ForEachPixel(const Rectangle& rectangle, Paint paint) {
  for (int row = rectangle.row; row < rectangle.row + rectangle.rows; ++row) {
    for (int column = rectangle.column; column < rectangle.column + rectangle.columns; ++column) {
      paint(static_cast<std::size_t>(row) * kImageColumns + static_cast<std::size_t>(column));
    }
  }
}

// A frame of the input's bytes repeated, or a rendered one with stamped rectangles.
SimulatedFrame ConsumeFrames(FuzzedDataProvider& input, const SkyView& view) {
  SimulatedFrame frames = RenderFrame(view, ConsumeRenderOptions(input));
  if (input.ConsumeBool()) {
    // ConsumeBytes returns fewer bytes than asked when the input is short, and none when it is
    // used up. An empty tile would make the index below a remainder by zero, so the rendered frame
    // is then kept.
    const std::vector<std::uint8_t> tile = input.ConsumeBytes<std::uint8_t>(input.ConsumeIntegralInRange(1, 4096));
    if (!tile.empty()) {
      // Only the frame is replaced; the dark frame stays as rendered.
      for (std::size_t i = 0; i < frames.frame.size(); ++i) frames.frame[i] = tile[i % tile.size()];
    }
  }
  // Each round takes at least the byte for its first choice, so the loop ends for an input of any
  // length.
  while (input.remaining_bytes() > 0) {
    std::vector<std::uint8_t>& image = input.ConsumeBool() ? frames.frame : frames.dark;
    const Rectangle rectangle = ConsumeRectangle(input, 64);
    if (input.ConsumeBool()) {
      const std::uint8_t value = input.ConsumeIntegral<std::uint8_t>();
      ForEachPixel(rectangle, [&](std::size_t pixel) { image[pixel] = value; });
    } else {
      // Once the input runs out in the middle of a rectangle, the provider returns 0 and the
      // remaining pixels become black.
      ForEachPixel(rectangle, [&](std::size_t pixel) { image[pixel] = input.ConsumeIntegral<std::uint8_t>(); });
    }
  }
  return frames;
}

void ConsumeMasks(FuzzedDataProvider& input, SharedState& state) {
  // The site's state outlives an input, so rectangles from an earlier one would otherwise still be
  // set.
  std::fill(state.ignoreMask.begin(), state.ignoreMask.end(), 0);
  const int ignored = input.ConsumeIntegralInRange(0, 3);
  for (int i = 0; i < ignored; ++i) {
    // Up to three rectangles, which may overlap; an overlapped pixel is simply set to 1 again.
    ForEachPixel(ConsumeRectangle(input, kImageColumns), [&](std::size_t pixel) { state.ignoreMask[pixel] = 1; });
  }
  // The rectangle being drawn may reach past the frame; detection clips it.
  state.maskCornerSet = input.ConsumeBool();
  state.maskCorner1Row = input.ConsumeIntegralInRange(-2000, 3000);
  state.maskCorner1Column = input.ConsumeIntegralInRange(-2000, 3000);
  state.rubberBandRow = input.ConsumeIntegralInRange(-2000, 3000);
  state.rubberBandColumn = input.ConsumeIntegralInRange(-2000, 3000);
}

// Checks the star list whatever the outcome was, including frames with too few or too many stars.
void RequireStarList(const SharedState& state) {
  Require(state.detectedStarCount >= 0 && state.detectedStarCount <= kMaxFrameStars);
  // With too many stars starCount may be a marker rather than a length, so the part that is
  // checked is capped at kMaxFrameStars.
  const int kept = std::min(state.starCount, kMaxFrameStars);
  Require(state.starCount == state.detectedStarCount || state.starCount == kTooManyStarsCount);
  for (int i = 0; i < kept; ++i) {
    Require(state.starRows[i] >= 0 && state.starRows[i] <= kImageRows - 1);
    Require(state.starColumns[i] >= 0 && state.starColumns[i] <= kImageColumns - 1);
    Require(state.starPixelCounts[i] >= 4 && state.starPixelCounts[i] <= 80);
    Require(state.starFlux[i] >= 16);
    // Brightest first; equal flux is allowed.
    Require(i == 0 || state.starFlux[i - 1] >= state.starFlux[i]);
  }
  // Slots past the list must read zero, so no star of an earlier frame remains behind it.
  for (int i = kept; i < kLabelSlots; ++i) Require(state.starRows[i] == 0 && state.starColumns[i] == 0);
}

}  // namespace
}  // namespace corvane

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace corvane;
  // Reused for all inputs, so results must not depend on what an earlier frame left in it.
  static const std::unique_ptr<FrameWork> work = std::make_unique<FrameWork>();
  FuzzedDataProvider input(data, size);
  FuzzedSky sky = ConsumeSky(input);
  SharedState& state = sky.state;
  // Comes before the frames, since ConsumeFrames leaves no input for the masks.
  ConsumeMasks(input, state);
  const SimulatedFrame frames = ConsumeFrames(input, sky.view);
  // Set before the solve path runs, since the state is what carries the dark frame into it.
  state.darkFrame = frames.dark;

  const SolvePathResult result = RunSolvePath(state, *work, frames.frame.data(), Log{});
  Require(std::isfinite(result.background) && result.background >= 0 && result.background <= 255);
  for (std::size_t pixel = 0; pixel < frames.frame.size(); ++pixel) {
    // Follows from the raw frame alone, whatever the dark frame and ignore mask hold: 239 gives 0
    // and 240 gives 1.
    Require(state.saturationMask[pixel] == (frames.frame[pixel] > 239 ? 1 : 0));
  }
  RequireStarList(state);
  // Ties each outcome to its star count. Solved and NotSolved share a range, because a solve is
  // attempted for both.
  switch (result.outcome) {
    case StarCountOutcome::TooFew:
      Require(state.starCount < kMinFrameStars);
      break;
    case StarCountOutcome::TooMany:
      Require(state.starCount == kTooManyStarsCount);
      break;
    case StarCountOutcome::Solved:
    case StarCountOutcome::NotSolved:
      Require(state.starCount >= kMinFrameStars && state.starCount <= kMaxFrameStars);
      break;
  }
  Require(result.plate.solved == (result.outcome == StarCountOutcome::Solved));
  if (result.plate.solved) {
    RequireSolvedOutputs(state, result.plate.poleRow, result.plate.poleColumn);
  } else {
    // An unsolved result must carry (0, 0), not a rejected candidate's position.
    Require(result.plate.poleRow == 0 && result.plate.poleColumn == 0);
  }
  return 0;
}
