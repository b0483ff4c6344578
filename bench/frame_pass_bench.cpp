// One whole frame pass of a 29-star frame as the live loop shows it, at each zoom step: the solve
// path, the conversion of the working image into the display bitmap, and the scaling to the
// displayed size (none at 100 %); and the display part alone.
#include <benchmark/benchmark.h>

#include <QImage>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "app/analysis/solve_path.h"
#include "app/core/frame_display.h"
#include "app/windows/display_bitmap.h"
#include "tests/support/sample_skies.h"
#include "tests/support/sky_simulator.h"

namespace corvane {
namespace {

// The display scales of a 96-dpi screen.
constexpr double kScale100 = 1.0;
constexpr double kScale60 = 0.65;

void FramePass(benchmark::State& bench, int zoomStep, bool solving) {
  const std::unique_ptr<SharedState> state = StateForSky(NorthernSite());
  SkyView view = ProjectTargets(*state, 0, Pose(300, 500, 60));
  AddStrangers(view, kMaxSolvedStars - static_cast<int>(view.stars.size()), 5);
  const SimulatedFrame frame = RenderFrame(view, RenderOptions{});
  state->darkFrame = frame.dark;
  const auto work = std::make_unique<FrameWork>();
  const Log log;
  if (RunSolvePath(*state, *work, frame.frame.data(), log).outcome != StarCountOutcome::Solved ||
      state->starCount != kMaxSolvedStars) {
    throw std::runtime_error("the benchmark frame does not solve with 29 stars");
  }

  const std::optional<DisplaySize> display = DisplaySizeOfZoom(zoomStep, kScale100, kScale60);
  std::vector<std::uint8_t> pixels(kDisplayBytes);
  QImage displayBitmap = NewDisplayBitmap(kImageColumns, kImageRows);
  QImage scaledBitmap = NewDisplayBitmap(display->width, display->height);
  const bool scaled = scaledBitmap.size() != displayBitmap.size();
  for (auto _ : bench) {
    if (solving) benchmark::DoNotOptimize(RunSolvePath(*state, *work, frame.frame.data(), log));
    ConvertWorkImage(state->workImage, false, pixels.data());
    std::memcpy(displayBitmap.bits(), pixels.data(), kDisplayBytes);
    if (scaled) ScaleDisplayBitmap(displayBitmap, scaledBitmap);
    benchmark::DoNotOptimize(scaledBitmap.constBits());
  }
}

void WholeFramePass(benchmark::State& bench, int zoomStep) { FramePass(bench, zoomStep, true); }
void DisplayOnly(benchmark::State& bench, int zoomStep) { FramePass(bench, zoomStep, false); }

#define ZOOM_STEP_BENCHMARK(function)                                                                                  \
  BENCHMARK_CAPTURE(function, zoom_100, 0)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true); \
  BENCHMARK_CAPTURE(function, zoom_80, 1)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);  \
  BENCHMARK_CAPTURE(function, zoom_60, 2)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true)

ZOOM_STEP_BENCHMARK(WholeFramePass);
ZOOM_STEP_BENCHMARK(DisplayOnly);

}  // namespace
}  // namespace corvane
