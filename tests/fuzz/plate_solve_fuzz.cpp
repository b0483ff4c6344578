// Star lists through the plate solve: views of the catalogue through any pose, with stars lost or
// moved anywhere in the frame, and any star count. No memory error or undefined behaviour; a
// solved frame's outputs lie in their documented ranges, and a frame not solved changes none.

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/analysis/plate_solve.h"
#include "tests/fuzz/fuzzed_sky.h"

namespace corvane {
namespace {

// What the solve writes only when it solves.
struct SolvedOutputs {
  double poleX, poleY;
  int matchedStarCount;
  std::vector<int> matchedStarSlots;
  std::array<double, kMaxCatalogueSlots> matchedStarRows, matchedStarColumns;
  bool operator==(const SolvedOutputs&) const = default;
};

SolvedOutputs Outputs(const SharedState& state) {
  return {state.poleX,
          state.poleY,
          state.matchedStarCount,
          state.matchedStarSlots,
          state.matchedStarRows,
          state.matchedStarColumns};
}

void EditStars(FuzzedDataProvider& input, SkyView& view) {
  const int edits = input.ConsumeIntegralInRange(0, 40);
  for (int edit = 0; edit < edits && !view.stars.empty(); ++edit) {
    const std::size_t star = input.ConsumeIntegralInRange<std::size_t>(0, view.stars.size() - 1);
    if (input.ConsumeBool()) {
      view.stars.erase(view.stars.begin() + static_cast<std::ptrdiff_t>(star));
    } else {
      view.stars[star].row = input.ConsumeFloatingPointInRange(0.0, kImageRows - 1.0);
      view.stars[star].column = input.ConsumeFloatingPointInRange(0.0, kImageColumns - 1.0);
    }
  }
  const std::size_t count = input.ConsumeIntegralInRange<std::size_t>(0, kMaxSolvedStars + 6);
  if (view.stars.size() > count) view.stars.resize(count);
}

}  // namespace
}  // namespace corvane

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace corvane;
  static const std::unique_ptr<PlateSolveWork> work = std::make_unique<PlateSolveWork>();
  FuzzedDataProvider input(data, size);
  FuzzedSky sky = ConsumeSky(input);
  EditStars(input, sky.view);
  PlaceStarList(sky.state, sky.view);

  const SolvedOutputs before = Outputs(sky.state);
  const PlateSolveResult result = SolvePlate(sky.state, *work);
  if (result.solved) {
    Require(sky.state.starCount >= 4 && sky.state.starCount <= kMaxSolvedStars);
    RequireSolvedOutputs(sky.state, result.poleRow, result.poleColumn);
  } else {
    Require(result.poleRow == 0 && result.poleColumn == 0);
    Require(Outputs(sky.state) == before);
  }
  return 0;
}
