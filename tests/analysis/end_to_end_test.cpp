// The solve path on rendered frames of simulated skies: from raw bytes and a dark frame to the
// refracted pole, for sites in both hemispheres and at the equator.
#include <gtest/gtest.h>

#include <memory>

#include "app/analysis/solve_path.h"
#include "tests/support/sample_skies.h"
#include "tests/support/sky_simulator.h"
#include "tests/support/utc_ticks.h"

namespace corvane {
namespace {

// A northern site in summer, beside the shared one in winter.
SkySite NorthernSummer() { return {52.5, -1.9, UtcTicks(2027, 7, 4, 1, 15)}; }

// One case, filled by position in the table below, so a field put in the middle would shift the
// values after it. Strangers come on top of the catalogue stars: 16 and 13 give a frame of 29.
struct Frame {
  const char* name;
  SkySite site;
  int hemisphere;
  CameraPose pose;
  int catalogueStars = 29;  // brightest kept
  int strangers = 0;
  int hotPixels = 0;
  bool saturateBrightest = false;
  bool leaveOutSecondAndThird = false;
};

// Renders the frame's sky; the view keeps the stars that detection can find, for the truth.
struct RenderedSky {
  std::unique_ptr<SharedState> state;
  SkyView view;
  SimulatedFrame frame;
};

// Draws the sky of f.site and returns it with a separate state made for solvingSite, so the solve
// shares no state with the projection of the stars.
RenderedSky Render(const Frame& f, const SkySite& solvingSite) {
  RenderedSky sky{StateForSky(solvingSite), {}, {}};
  const std::unique_ptr<SharedState> skyState = StateForSky(f.site);
  sky.view = ProjectTargets(*skyState, f.hemisphere, f.pose, 12, 7);
  // Removes indexes 1 and 2, which needs at least three projected stars. It comes before the cut
  // to catalogueStars, so that the cut counts the stars that are left.
  if (f.leaveOutSecondAndThird) sky.view.stars.erase(sky.view.stars.begin() + 1, sky.view.stars.begin() + 3);
  if (static_cast<int>(sky.view.stars.size()) > f.catalogueStars) sky.view.stars.resize(f.catalogueStars);
  AddStrangers(sky.view, f.strangers, 17);
  // The copy is taken before the brightest star leaves the view: the image still shows that star,
  // but the expected list does not, since detection drops a group with a saturated pixel.
  SkyView drawn = sky.view;
  if (f.saturateBrightest) {
    drawn.stars.front().peak = 400;
    sky.view.stars.erase(sky.view.stars.begin());
  }
  RenderOptions options;
  options.hotPixels = f.hotPixels;
  sky.frame = RenderFrame(drawn, options);
  // The solve subtracts the state's dark frame, so it has to be the one rendered together with
  // this frame.
  sky.state->darkFrame = sky.frame.dark;
  return sky;
}

TEST(EndToEnd, FramesOfTheSkyGiveThePole) {
  const Frame frames[] = {
      {"north winter, pole at the centre", NorthernSite(), 0, Pose(479.5, 639.5, 0)},
      {"north winter, turned and mirrored", NorthernSite(), 0, Pose(300.25, 900.75, 137, true)},
      {"north winter, pole above the frame", NorthernSite(), 0, Pose(-200, 639.5, 100)},
      {"north winter, four stars", NorthernSite(), 0, Pose(479.5, 639.5, 20), 4},
      {"north winter, 29 stars with strangers", NorthernSite(), 0, Pose(200, 639.5, 100), 16, 13},
      {"north winter, hot pixels", NorthernSite(), 0, Pose(600, 300, 200), 29, 0, 300},
      {"north winter, saturated and left-out stars", NorthernSite(), 0, Pose(450, 700, 10), 29, 0, 0, true, true},
      {"north summer", NorthernSummer(), 0, Pose(520, 610, 45)},
      {"north summer, a few strangers, mirrored", NorthernSummer(), 0, Pose(350, 500, 300, true), 29, 3},
      {"south", SouthernSite(), 1, Pose(600, 500, 250)},
      {"south, mirrored with strangers", SouthernSite(), 1, Pose(400, 800, 30, true), 29, 3},
      {"equator, northern field", EquatorSite(), 0, Pose(479.5, 639.5, 300)},
      {"equator, southern field", EquatorSite(), 1, Pose(479.5, 639.5, 60)},
  };
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.name);
    RenderedSky sky = Render(f, f.site);
    // The solve needs four stars, and starCount reads 30 for any longer list than 29, so the
    // comparison of counts below only holds within these bounds.
    ASSERT_GE(sky.view.stars.size(), 4u);
    ASSERT_LE(sky.view.stars.size(), 29u);
    auto work = std::make_unique<FrameWork>();
    const SolvePathResult result = RunSolvePath(*sky.state, *work, sky.frame.frame.data(), Log());
    // A star lost, or a hot pixel taken for one, would change this count even where the pole still
    // came out right.
    EXPECT_EQ(sky.state->starCount, static_cast<int>(sky.view.stars.size()));
    ASSERT_EQ(result.outcome, StarCountOutcome::Solved);
    EXPECT_NEAR(result.plate.poleRow, sky.view.poleRow, 0.3);
    EXPECT_NEAR(result.plate.poleColumn, sky.view.poleColumn, 0.3);
    // Compared exactly, since the state has to carry the very doubles of the result; poleX is the
    // row and poleY the column.
    EXPECT_EQ(sky.state->poleX, result.plate.poleRow);
    EXPECT_EQ(sky.state->poleY, result.plate.poleColumn);
  }
}

// A slew of the RA axis turns the pole point and the stars about the axis; both frames solve to
// their own pole.
TEST(EndToEnd, TurningAboutTheAxisMovesThePole) {
  const CameraPose before = Pose(430, 610, 70);
  const CameraPose after = TurnAbout(before, 520, 700, 40);
  // Each pose gets a fresh state and work area, so the second solve cannot lean on the first.
  for (const CameraPose& pose : {before, after}) {
    const Frame f{"turn", NorthernSite(), 0, pose};
    RenderedSky sky = Render(f, f.site);
    auto work = std::make_unique<FrameWork>();
    const SolvePathResult result = RunSolvePath(*sky.state, *work, sky.frame.frame.data(), Log());
    ASSERT_EQ(result.outcome, StarCountOutcome::Solved);
    EXPECT_NEAR(result.plate.poleRow, pose.poleRow, 0.3);
    EXPECT_NEAR(result.plate.poleColumn, pose.poleColumn, 0.3);
  }
}

TEST(EndToEnd, FramesThatAreNotTheSkyLeaveTheLastPole) {
  const Frame solvable{"solvable", NorthernSite(), 0, Pose(479.5, 639.5, 0)};
  RenderedSky sky = Render(solvable, solvable.site);
  SharedState& state = *sky.state;
  // This state and work area serve the solved frame and both failing ones, so that leftovers of
  // the good solve are there to be damaged.
  auto work = std::make_unique<FrameWork>();
  ASSERT_EQ(RunSolvePath(state, *work, sky.frame.frame.data(), Log()).outcome, StarCountOutcome::Solved);
  // These are copies, not references, so later writes to the state show up in the comparisons.
  const double poleX = state.poleX, poleY = state.poleY;
  const int matched = state.matchedStarCount;
  const auto rows = state.matchedStarRows;
  const auto slots = state.matchedStarSlots;

  struct Case {
    const char* name;
    SkyView view;
  };
  const std::unique_ptr<SharedState> southernSky = StateForSky(SouthernSite());
  const Case cases[] = {
      {"southern sky at a northern site", ProjectTargets(*southernSky, 1, Pose(500, 600, 0), 12, 3)},
      {"random stars", RandomField(14, 23)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With four or more stars the failure has to come from the matching, not from a list too short
    // to try.
    ASSERT_GE(c.view.stars.size(), 4u);
    const SimulatedFrame frame = RenderFrame(c.view, RenderOptions{});
    state.darkFrame = frame.dark;
    const SolvePathResult result = RunSolvePath(state, *work, frame.frame.data(), Log());
    EXPECT_EQ(result.outcome, StarCountOutcome::NotSolved);
    // Exact equality is meant: a failed solve must not write these fields at all, not even with
    // nearly equal values.
    EXPECT_EQ(state.poleX, poleX);
    EXPECT_EQ(state.poleY, poleY);
    EXPECT_EQ(state.matchedStarCount, matched);
    EXPECT_EQ(state.matchedStarRows, rows);
    EXPECT_EQ(state.matchedStarSlots, slots);
  }
}

}  // namespace
}  // namespace corvane
