// The solve path of one 29-star frame, single-threaded: the detection passes with the smoothing (on
// the working image, and as the solve path runs them), the plate solve alone, and the whole path,
// for three fields: a site with one usable hemisphere, one near the equator where both are
// searched, and a low site whose pole lies far outside the frame, where few catalogue stars among
// many strangers keep the search from narrowing early.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "app/analysis/smoothing.h"
#include "app/analysis/solve_path.h"
#include "app/analysis/star_detection.h"
#include "tests/support/sample_skies.h"
#include "tests/support/sky_simulator.h"

namespace corvane {
namespace {

enum class Field { OneHemisphere, BothHemispheres, FarPole };

// A frame of 29 stars (the catalogue stars in view, the rest strangers) with its state, dark frame
// and work storage, solved once so that the star list is in place.
struct SolvedFrame {
  std::unique_ptr<SharedState> state;
  std::unique_ptr<FrameWork> work = std::make_unique<FrameWork>();
  SimulatedFrame frame;
  std::vector<int> darkSubtracted;  // workImage before the first detection pass
};

SolvedFrame MakeFrame(Field field) {
  SolvedFrame solved;
  CameraPose pose;
  switch (field) {
    case Field::OneHemisphere:
      solved.state = StateForSky(NorthernSite());
      pose = Pose(200, 639.5, 100);
      break;
    case Field::BothHemispheres:
      solved.state = StateForSky(EquatorSite());
      // Half the catalogue is below the horizon at the equator; this turn keeps 12 of it in view.
      pose = Pose(200, 639.5, 0);
      break;
    case Field::FarPole:
      solved.state = StateForSky(LowNorthernSite());
      pose = FarPoleFramePose();
      break;
  }
  SkyView view = ProjectTargets(*solved.state, 0, pose);
  if (view.stars.size() > 29) view.stars.resize(29);
  AddStrangers(view, 29 - static_cast<int>(view.stars.size()), 13);
  solved.frame = RenderFrame(view, RenderOptions{});
  solved.state->darkFrame = solved.frame.dark;

  const SolvePathResult result = RunSolvePath(*solved.state, *solved.work, solved.frame.frame.data(), Log());
  if (result.outcome != StarCountOutcome::Solved || solved.state->starCount != 29) {
    throw std::runtime_error("the benchmark frame does not solve with 29 stars");
  }
  // The dark-subtracted frame, as the detection passes find it.
  solved.darkSubtracted.resize(kImagePixels);
  for (int i = 0; i < kImagePixels; ++i) {
    solved.darkSubtracted[i] = std::max(0, solved.frame.frame[i] - solved.frame.dark[i]);
  }
  return solved;
}

void DetectionPasses(benchmark::State& bench, Field field) {
  SolvedFrame solved = MakeFrame(field);
  SharedState& state = *solved.state;
  for (auto _ : bench) {
    bench.PauseTiming();
    std::copy(solved.darkSubtracted.begin(), solved.darkSubtracted.end(), state.workImage.begin());
    bench.ResumeTiming();
    FindStars(state, solved.work->detection, true);
    SmoothImage(state);
    FindStars(state, solved.work->detection, false);
    benchmark::DoNotOptimize(state.detectedStarCount);
  }
}

// The same passes as the solve path runs them: on the dark-subtracted frame as bytes, which
// RunSolvePath left in the work (the passes only read it), the first pass leaving the detection and
// label images to the second.
void SolvePathDetection(benchmark::State& bench, Field field) {
  SolvedFrame solved = MakeFrame(field);
  SharedState& state = *solved.state;
  DetectionWork& work = solved.work->detection;
  for (auto _ : bench) {
    FindStarsInByteImage(state, work, work.frame.data(), true, DetectionImages::Skipped);
    SmoothByteImage(work.frame, work.smoothed);
    FindStarsInByteImage(state, work, work.smoothed.data(), false, DetectionImages::Kept);
    benchmark::DoNotOptimize(state.detectedStarCount);
  }
}

void PlateSolveAlone(benchmark::State& bench, Field field) {
  SolvedFrame solved = MakeFrame(field);
  for (auto _ : bench) benchmark::DoNotOptimize(SolvePlate(*solved.state, solved.work->plateSolve));
}

void WholeSolvePath(benchmark::State& bench, Field field) {
  SolvedFrame solved = MakeFrame(field);
  const Log log;
  for (auto _ : bench) {
    benchmark::DoNotOptimize(RunSolvePath(*solved.state, *solved.work, solved.frame.frame.data(), log));
  }
}

#define SOLVE_PATH_BENCHMARK(function, name, field) \
  BENCHMARK_CAPTURE(function, name, field)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true)

#define SOLVE_PATH_BENCHMARKS(function)                                     \
  SOLVE_PATH_BENCHMARK(function, one_hemisphere, Field::OneHemisphere);     \
  SOLVE_PATH_BENCHMARK(function, both_hemispheres, Field::BothHemispheres); \
  SOLVE_PATH_BENCHMARK(function, far_pole, Field::FarPole)

SOLVE_PATH_BENCHMARKS(DetectionPasses);
SOLVE_PATH_BENCHMARKS(SolvePathDetection);
SOLVE_PATH_BENCHMARKS(PlateSolveAlone);
SOLVE_PATH_BENCHMARKS(WholeSolvePath);

}  // namespace
}  // namespace corvane
