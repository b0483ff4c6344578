// The solved-pole step of one stable frame with a known centre: the full view (pole disc, ignore
// mask, crosshair and guidance) and, within 20 pixels of the centre, the ten-times magnified view.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/core/solved_pole.h"
#include "tests/support/fake_settings_store.h"
#include "tests/support/scripted_main_window_view.h"

namespace corvane {
namespace {

void StableFrame(benchmark::State& bench, double poleOffset) {
  const std::unique_ptr<SharedState> state = InitializeSharedState();
  state->starCount = 17;
  state->centerX = 480.3;
  state->centerY = 640.7;
  state->centerKnown = true;
  state->confirmedCount = 3;
  const Log log;
  const int language = 0;
  for (auto _ : bench) {
    // Fresh recorders each frame, so what they keep does not grow with the iterations.
    FakeSettingsStore settings;
    ScriptedMainWindowView view;
    const ProgramContext program{log, settings, language, {}, {}, {}};
    SolvedPoleMemory memory{state->centerX + poleOffset, state->centerY};
    benchmark::DoNotOptimize(
        HandleSolvedPole(*state, program, view, memory, true, state->centerX + poleOffset, state->centerY + 0.1));
  }
}

BENCHMARK_CAPTURE(StableFrame, full_view, 100.0)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(StableFrame, magnified_view, 10.0)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace corvane
