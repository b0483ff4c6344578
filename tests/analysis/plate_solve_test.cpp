// The plate solve on star lists of simulated skies: true fields give the simulated pole and the
// matched stars; fields that cannot be solved leave the published outputs alone.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/analysis/plate_solve_test_sky.h"

namespace corvane {
namespace {

struct TrueField {
  const char* name;
  SkySite site;
  int hemisphere;
  CameraPose pose;
  int stars;  // brightest catalogue stars kept (all in view when larger)
  int strangers;  // stars not in the catalogue, added afterwards
};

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

// A star that agrees with two slots lists them in slot order, whatever their distances to the anchor
// slot. The two entries conflict only with each other and the ratio sums of both are infinite (their
// detected angle is 0); the first of equal sums goes, so the later slot stays.
TEST(PlateSolve, SlotsOfOneStarAreListedInSlotOrder) {
  const Pixel pole{479.5, 639.5};
  const std::vector<Pixel> stars = {{300, 500}, {650, 420}, {420, 900}, {700, 800}};
  // Slot 0 is star 0's; slots 1 and 2 are star 1's and a twin half a pixel along the line from star 0;
  // slots 3 and 4 are stars 2 and 3's. Slot 2 is the nearer to slot 0 either way.
  struct Case {
    const char* name;
    int ownSlot;  // of star 1
    double twinShift;  // pixels away from star 0
  } cases[] = {
      {"the star's own slot is the later", 2, +0.5},
      {"the twin is the later", 1, -0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HandBuiltSky sky;
    sky.SetStars(stars);
    const double toStar1 = PixelDistance(stars[1], stars[0]);
    const Pixel twin{stars[1].row + c.twinShift * (stars[1].row - stars[0].row) / toStar1,
                     stars[1].column + c.twinShift * (stars[1].column - stars[0].column) / toStar1};
    sky.PlaceSlot(0, stars[0], pole);
    sky.PlaceSlot(c.ownSlot, stars[1], pole);
    sky.PlaceSlot(3 - c.ownSlot, twin, pole);
    sky.PlaceSlot(3, stars[2], pole);
    sky.PlaceSlot(4, stars[3], pole);
    sky.MeasureDistances();
    ASSERT_LT(sky.state().catalogueDistances[0][0][2], sky.state().catalogueDistances[0][0][1]);

    ASSERT_TRUE(sky.Solve().solved);
    const SharedState& state = sky.state();
    ASSERT_EQ(state.matchedStarCount, 4);
    const int slots[] = {0, 2, 3, 4};
    for (int e = 0; e < 4; ++e) {
      EXPECT_EQ(state.matchedStarSlots[e], slots[e]) << "entry " << e;
      EXPECT_EQ(state.matchedStarRows[e], stars[e].row) << "entry " << e;
    }
  }
}

// Of grid points with equal residuals the first in row-major order is kept. Stars 0 and 1 are mirror
// images about an axis through stars 2 and 3 and share one pole distance, so the residuals of mirrored
// grid points are equal bit for bit (the mirror swaps the first two terms of each sum, which cannot
// change it); the pole distances, true for the other stars, put the best fit off the axis, once on
// either side. Such a sky is no rigid picture, so the fit test is left out.
TEST(PlateSolve, OfEqualGridPointsTheFirstInRowMajorOrderIsKept) {
  struct Case {
    const char* name;
    Pixel stars[4];
    Pixel pole;  // where the pole distances of stars 0, 2 and 3 are true
    Pixel mirrorImage;  // of that point, as good a fit
  } cases[] = {
      {"mirrored about a column: the left one",
       {{170, 600}, {170, 680}, {670, 640}, {810, 640}},
       {740, 590},
       {740, 690}},
      {"mirrored about the diagonal: the upper one",
       {{92, 148}, {148, 92}, {474, 474}, {573, 573}},
       {488, 559},
       {559, 488}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HandBuiltSky sky;
    sky.SetStars({c.stars[0], c.stars[1], c.stars[2], c.stars[3]});
    for (int i = 0; i < 4; ++i) {
      const int poleDistanceOf = i == 1 ? 0 : i;
      sky.SetSlot(i, ImageAngleDegrees(PixelDistance(c.stars[poleDistanceOf], c.pole)), 0);
      for (int j = 0; j < 4; ++j) sky.SetDistance(i, j, ImageAngleDegrees(PixelDistance(c.stars[i], c.stars[j])));
    }

    const PlateSolveResult result = sky.SolveWithoutFitTest();
    ASSERT_TRUE(result.solved);
    const Pixel found{result.poleRow, result.poleColumn};
    EXPECT_LT(PixelDistance(found, c.pole), PixelDistance(found, c.mirrorImage))
        << "pole at (" << found.row << ", " << found.column << ")";
  }
}

}  // namespace
}  // namespace corvane
