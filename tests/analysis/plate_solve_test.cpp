// The plate solve on star lists of simulated skies: true fields give the simulated pole and the
// matched stars; fields that cannot be solved leave the published outputs alone.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/analysis/plate_solve_test_sky.h"

namespace corvane {
namespace {

struct TrueField {
  const char* name;
  SkySite site;
  int hemisphere;
  CameraPose pose;
  int stars;      // brightest catalogue stars kept (all in view when larger)
  int strangers;  // stars not in the catalogue, added afterwards
};

CameraPose Pose(double poleRow, double poleColumn, double rotationDegrees, bool mirrored = false,
                double scale = 30.94) {
  CameraPose pose;
  pose.poleRow = poleRow;
  pose.poleColumn = poleColumn;
  pose.rotationDegrees = rotationDegrees;
  pose.mirrored = mirrored;
  pose.scale = scale;
  return pose;
}

TEST(PlateSolve, TrueFieldsGiveThePoleAndTheirStars) {
  const TrueField fields[] = {
      {"north, pole at the centre", NorthernSite(), 0, Pose(479.5, 639.5, 0), 99, 0},
      {"north, turned and mirrored", NorthernSite(), 0, Pose(300.25, 900.75, 137, true), 99, 0},
      {"north, scale 1.5 % large", NorthernSite(), 0, Pose(520, 610, 45, false, 31.4), 99, 0},
      {"north, pole above the frame", NorthernSite(), 0, Pose(-200, 639.5, 100), 99, 0},
      {"north, four stars", NorthernSite(), 0, Pose(479.5, 639.5, 20), 4, 0},
      {"north, 29 stars with strangers", NorthernSite(), 0, Pose(200, 639.5, 100), 99, 13},
      {"south", SouthernSite(), 1, Pose(600, 500, 250), 99, 0},
      {"south, mirrored with strangers", SouthernSite(), 1, Pose(400, 800, 30, true), 99, 3},
      {"equator, northern field", EquatorSite(), 0, Pose(479.5, 639.5, 300), 99, 0},
      {"equator, southern field", EquatorSite(), 1, Pose(479.5, 639.5, 60), 99, 0},
  };
  for (const TrueField& field : fields) {
    SCOPED_TRACE(field.name);
    SolveFixture fixture(field.site);
    SkyView view = Brightest(ProjectTargets(*fixture.state, field.hemisphere, field.pose), field.stars);
    const int catalogueStars = static_cast<int>(view.stars.size());
    AddStrangers(view, field.strangers, 5);
    ASSERT_GE(catalogueStars, 4);
    ASSERT_LE(view.stars.size(), 29u);

    const PlateSolveResult result = fixture.Solve(view);
    ASSERT_TRUE(result.solved);
    EXPECT_NEAR(result.poleRow, view.poleRow, 0.02);
    EXPECT_NEAR(result.poleColumn, view.poleColumn, 0.02);
    EXPECT_EQ(fixture.state->poleX, result.poleRow);
    EXPECT_EQ(fixture.state->poleY, result.poleColumn);
    EXPECT_EQ(std::round(result.poleRow * 100) / 100, result.poleRow);

    // Every catalogue star matched, each to its own slot.
    ASSERT_EQ(fixture.state->matchedStarCount, catalogueStars);
    for (int e = 0; e < catalogueStars; ++e) {
      const int slot = fixture.state->matchedStarSlots[e];
      int matches = 0;
      for (const SkyStar& star : view.stars) {
        if (star.slot == slot) {
          EXPECT_EQ(fixture.state->matchedStarRows[e], star.row);
          EXPECT_EQ(fixture.state->matchedStarColumns[e], star.column);
          ++matches;
        }
      }
      EXPECT_EQ(matches, 1) << "slot " << slot;
    }
  }
}

// Three nearly collinear first stars, or a pole far from them, put the trilateration tens or hundreds
// of pixels off; the refinement still has to bring the pole home.
TEST(PlateSolve, PoleIsFoundFarFromAPoorTrilateration) {
  struct Case {
    const char* name;
    SkySite site;
    int hemisphere;
    CameraPose pose;
    unsigned seed;  // of the brightness order, which picks the first three stars
  } cases[] = {
      {"nearly collinear first stars (about 190 pixels off)", SouthernSite(), 1, Pose(600, 500, 250), 7},
      {"pole above the frame's corner (about 20 pixels off)", NorthernSite(), 0, Pose(-200, 1100, 0), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SolveFixture fixture(c.site);
    const SkyView view = ProjectTargets(*fixture.state, c.hemisphere, c.pose, 12, c.seed);
    const PlateSolveResult result = fixture.Solve(view);
    ASSERT_TRUE(result.solved);
    EXPECT_EQ(fixture.state->matchedStarCount, static_cast<int>(view.stars.size()));
    EXPECT_NEAR(result.poleRow, view.poleRow, 0.02);
    EXPECT_NEAR(result.poleColumn, view.poleColumn, 0.02);
  }
}

TEST(PlateSolve, CentroidNoiseMovesThePoleLittle) {
  SolveFixture fixture(NorthernSite());
  for (const unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    SkyView view = ProjectTargets(*fixture.state, 0, Pose(420, 700, 77.0 * seed), 12, seed);
    AddCentroidNoise(view, 0.1, seed);
    const PlateSolveResult result = fixture.Solve(view);
    ASSERT_TRUE(result.solved);
    EXPECT_NEAR(result.poleRow, view.poleRow, 0.3);
    EXPECT_NEAR(result.poleColumn, view.poleColumn, 0.3);
  }
}

TEST(PlateSolve, UnsolvedFramesLeaveThePublishedOutputs) {
  SolveFixture fixture(NorthernSite());
  SharedState& state = *fixture.state;
  const SkyView solvedView = ProjectTargets(state, 0, Pose(479.5, 639.5, 10));
  ASSERT_TRUE(fixture.Solve(solvedView).solved);
  const double poleX = state.poleX, poleY = state.poleY;
  const int matched = state.matchedStarCount;
  const auto slots = state.matchedStarSlots;
  const auto rows = state.matchedStarRows;
  const auto columns = state.matchedStarColumns;

  SolveFixture southern(SouthernSite());
  struct Case {
    const char* name;
    SkyView view;
  } cases[] = {
      {"random field", RandomField(12, 99)},
      {"southern sky at a northern site", ProjectTargets(*southern.state, 1, Pose(479.5, 639.5, 0))},
      {"only three stars", Brightest(solvedView, 3)},
      {"thirty stars", RandomField(30, 4)},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PlateSolveResult result = fixture.Solve(c.view);
    EXPECT_FALSE(result.solved);
    EXPECT_EQ(result.poleRow, 0);
    EXPECT_EQ(result.poleColumn, 0);
    EXPECT_EQ(state.poleX, poleX);
    EXPECT_EQ(state.poleY, poleY);
    EXPECT_EQ(state.matchedStarCount, matched);
    EXPECT_EQ(state.matchedStarSlots, slots);
    EXPECT_EQ(state.matchedStarRows, rows);
    EXPECT_EQ(state.matchedStarColumns, columns);
  }
}

// A hemisphere whose pole is below the horizon has no usable stars and is never matched, so its
// sky cannot solve even when the other hemisphere's targets are in place.
TEST(PlateSolve, EachHemisphereSolvesOnlyWhereItsPoleIsUp) {
  SolveFixture equator(EquatorSite());
  ASSERT_GT(equator.state->usableStarCount[0], 0);
  ASSERT_GT(equator.state->usableStarCount[1], 0);
  const SkyView southernField = ProjectTargets(*equator.state, 1, Pose(479.5, 639.5, 0));
  EXPECT_TRUE(equator.Solve(southernField).solved);

  equator.state->usableStarCount[1] = 0;
  EXPECT_FALSE(equator.Solve(southernField).solved);
}

}  // namespace
}  // namespace corvane
