#pragma once
// The solve path of one frame: dark subtraction, two detection passes around the smoothing, the
// star-count limits and the plate solve.

#include <array>
#include <cstdint>

#include "app/analysis/plate_solve.h"
#include "app/analysis/star_detection.h"
#include "app/core/log.h"
#include "app/core/shared_state.h"

namespace corvane {

// The most stars a frame may keep for the solve; a frame with more is not solved.
inline constexpr int kMaxFrameStars = kMaxSolvedStars;  // 29
// The fewest stars the solve can work with.
inline constexpr int kMinFrameStars = 4;
// state.starCount of a frame with more than kMaxFrameStars stars.
inline constexpr int kTooManyStarsCount = kMaxFrameStars + 1;

// Work storage of the solve path, made once per capture run (large: keep it on the heap).
struct FrameWork {
  DetectionWork detection;
  PlateSolveWork plateSolve;
  // 1 at the labels of the kept stars while the working image is painted, else 0.
  std::array<std::uint8_t, kLabelSlots> listedLabels{};
};

enum class StarCountOutcome {
  TooFew,  // fewer than 4 stars: not solved
  TooMany,  // more than 29 stars: not solved, state.starCount is 30
  Solved,  // 4..29 stars, the plate solve found the pole
  NotSolved,  // 4..29 stars, the plate solve found no solution
};

struct SolvePathResult {
  double background = 0;  // mean of the dark-subtracted frame, 0..255
  StarCountOutcome outcome = StarCountOutcome::TooFew;
  PlateSolveResult plate;  // (false, 0, 0) unless solved
};

// Runs the solve path on one frame.
//   frameCopy               in   kImagePixels raw bytes, row-major
//   state.darkFrame         in   the dark frame of the same layout
//   the detection inputs of FindStars (ignore mask, rectangle being drawn)
//   the plate solve's inputs (usable stars, catalogue distances, pole and targets)
//   state.saturationMask    out  1 where the raw value is above 239
//   state.workImage         out  the second pass's detection image, listed stars' pixels at 255
//   state.detectedStarCount out  min(found, 29)
//   state.starCount         out  the same, or 30 when more than 29 were found
//   the star list           out  as FindStars leaves it; starRows and starColumns are 0 from
//                                state.starCount's entry (29 when more) on
//   the plate solve's outputs, when solved
// Logs "Available Stars:<count>" and one "Stars i: (row,column), flux, pixels." line per kept star.
SolvePathResult RunSolvePath(SharedState& state, FrameWork& work, const std::uint8_t* frameCopy, const Log& log);

}  // namespace corvane
