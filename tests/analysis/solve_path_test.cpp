#include "app/analysis/solve_path.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/culture.h"
#include "tests/analysis/analysis_fixture.h"
#include "tests/support/sky_simulator.h"
#include "tests/support/temporary_log.h"
#include "tests/support/utc_ticks.h"

namespace corvane {
namespace {

// A frame of `count` square stars, 40 pixels apart, star i of value 60 + 5 i (the last is the
// brightest), on a black sky with a black dark frame. No catalogue is usable in the reused
// state, so a frame that reaches the plate solve is not solved.
class SolvePathTest : public DetectionTest {
 protected:
  void SetUp() override {
    DetectionTest::SetUp();
    std::fill(state.darkFrame.begin(), state.darkFrame.end(), 0);
    frame.assign(kImagePixels, 0);
  }

  static std::pair<int, int> StarCorner(int i) { return {100 + 40 * (i / 20), 100 + 40 * (i % 20)}; }

  void DrawStars(int count) {
    for (int i = 0; i < count; ++i) {
      const auto [row, column] = StarCorner(i);
      FillRectangle(frame, row, column, 3, 3, static_cast<std::uint8_t>(60 + 5 * i));
    }
  }

  SolvePathResult Run() { return RunSolvePath(state, *frameWork, frame.data(), log.log()); }

  std::unique_ptr<FrameWork> frameWork = std::make_unique<FrameWork>();
  std::vector<std::uint8_t> frame;
  TemporaryLog log;
};

TEST_F(SolvePathTest, StarCountDecidesWhetherTheFrameIsSolved) {
  struct Case {
    int stars;
    StarCountOutcome outcome;
    int starCount;
    int logged;
  };
  const std::vector<Case> cases = {
      {0, StarCountOutcome::TooFew, 0, 0},       {1, StarCountOutcome::TooFew, 1, 1},
      {3, StarCountOutcome::TooFew, 3, 3},       {4, StarCountOutcome::NotSolved, 4, 4},
      {29, StarCountOutcome::NotSolved, 29, 29}, {30, StarCountOutcome::TooMany, 30, 29},
      {45, StarCountOutcome::TooMany, 30, 29},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.stars);
    std::fill(frame.begin(), frame.end(), 0);
    DrawStars(testCase.stars);
    const std::size_t linesBefore = log.Texts().size();
    const SolvePathResult result = Run();
    EXPECT_EQ(result.outcome, testCase.outcome);
    EXPECT_FALSE(result.plate.solved);
    EXPECT_EQ(state.starCount, testCase.starCount);
    EXPECT_EQ(state.detectedStarCount, std::min(testCase.stars, 29));
    const std::vector<std::string> lines = log.Texts();
    ASSERT_EQ(lines.size(), linesBefore + 1 + static_cast<std::size_t>(testCase.logged));
    EXPECT_EQ(lines[linesBefore], "Available Stars:" + std::to_string(testCase.logged));
  }
}

TEST_F(SolvePathTest, LogsEachKeptStarAndPaintsItsPixels) {
  DrawStars(30);
  Run();
  const std::vector<std::string> lines = log.Texts();
  ASSERT_EQ(lines.size(), 30u);
  // The brightest star is the last drawn; its square is symmetric under the mosaic smoothing, so
  // its centroid is the square's centre exactly.
  const auto [row, column] = StarCorner(29);
  EXPECT_EQ(lines[1], "Stars 0: (" + std::to_string(row + 1) + "," + std::to_string(column + 1) + "), " +
                          FormatShortest(state.starFlux[0]) + ", " + std::to_string(state.starPixelCounts[0]) + ".");
  EXPECT_EQ(state.starRows[0], row + 1);
  EXPECT_EQ(lines[29].rfind("Stars 28: (", 0), 0u);

  // The 29 brightest are painted white; the dimmest, cut by the cap, keeps its detection values.
  for (int i = 1; i < 30; ++i) {
    const auto [r, c] = StarCorner(i);
    EXPECT_EQ(PixelAt(state.workImage, r + 1, c + 1), 255) << "star " << i;
  }
  const auto [dimRow, dimColumn] = StarCorner(0);
  EXPECT_GT(PixelAt(state.workImage, dimRow + 1, dimColumn + 1), 0);
  EXPECT_LT(PixelAt(state.workImage, dimRow + 1, dimColumn + 1), 255);
  EXPECT_EQ(PixelAt(state.workImage, 50, 50), 0);
  // The list beyond the kept stars is cleared, though detection found a 30th.
  EXPECT_EQ(state.starRows[29], 0);
  EXPECT_EQ(state.starColumns[29], 0);
  EXPECT_NE(state.starRows[28], 0);
}

TEST_F(SolvePathTest, SubtractsTheDarkFrameAndMarksSaturatedPixels) {
  struct Case {
    std::uint8_t raw;
    std::uint8_t dark;
    double background;
    bool saturated;
  };
  const std::vector<Case> cases = {
      {10, 4, 6, false}, {3, 5, 0, false}, {239, 0, 239, false}, {240, 0, 240, true}, {250, 30, 220, true},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(::testing::Message() << int{testCase.raw} << " - " << int{testCase.dark});
    std::fill(frame.begin(), frame.end(), testCase.raw);
    std::fill(state.darkFrame.begin(), state.darkFrame.end(), testCase.dark);
    const SolvePathResult result = Run();
    EXPECT_EQ(result.background, testCase.background);
    EXPECT_EQ(PixelAt(state.saturationMask, 480, 640), testCase.saturated ? 1 : 0);
  }
  // The mean is over the whole frame.
  std::fill(frame.begin(), frame.end(), 0);
  std::fill(state.darkFrame.begin(), state.darkFrame.end(), 0);
  FillRectangle(frame, 0, 0, 480, kImageColumns, std::uint8_t{3});
  EXPECT_EQ(Run().background, 1.5);
}

TEST(SolvePathOnSky, SolvedFrameHandsOnThePole) {
  const SkySite site{.latitude = 47.4, .longitude = 8.5, .instant = UtcTicks(2025, 10, 1, 22)};
  const std::unique_ptr<SharedState> state = StateForSky(site);
  SkyView view = ProjectTargets(*state, 0, CameraPose{});
  ASSERT_GE(view.stars.size(), 8u);
  if (view.stars.size() > 29) view.stars.resize(29);
  const SimulatedFrame simulated = RenderFrame(view, RenderOptions{});
  state->darkFrame = simulated.dark;
  auto frameWork = std::make_unique<FrameWork>();

  const SolvePathResult result = RunSolvePath(*state, *frameWork, simulated.frame.data(), Log());
  EXPECT_EQ(state->starCount, static_cast<int>(view.stars.size()));
  ASSERT_EQ(result.outcome, StarCountOutcome::Solved);
  EXPECT_TRUE(result.plate.solved);
  EXPECT_EQ(result.plate.poleRow, state->poleX);
  EXPECT_EQ(result.plate.poleColumn, state->poleY);
  EXPECT_NEAR(result.plate.poleRow, view.poleRow, 0.3);
  EXPECT_NEAR(result.plate.poleColumn, view.poleColumn, 0.3);
}

}  // namespace
}  // namespace corvane
