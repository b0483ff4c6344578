// The fit test at acceptance: few matches must form one rigid picture of their slots, so random and
// wrong-hemisphere fields are no longer "solved", while true fields solve as before.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/analysis/plate_fit_test.h"
#include "tests/analysis/plate_solve_test_sky.h"

namespace corvane {
namespace {

bool SameResult(const PlateSolveResult& a, const PlateSolveResult& b) {
  return a.solved == b.solved && a.poleRow == b.poleRow && a.poleColumn == b.poleColumn;
}

TEST(PlateSolveFitTest, RandomFieldsAreRarelySolved) {
  SolveFixture fixture(NorthernSite());
  constexpr int fields = 200;
  int solved = 0, solvedWithoutTest = 0;
  for (int field = 0; field < fields; ++field) {
    const SkyView view = RandomField(8 + field % 9, 1000 + field);
    solved += fixture.Solve(view).solved;
    solvedWithoutTest += fixture.SolveWithoutFitTest(view).solved;
  }
  EXPECT_LE(solved, fields / 100);
  // The fields are hard ones: without the test most of them are taken for the sky.
  EXPECT_GT(solvedWithoutTest, fields / 2);
}

TEST(PlateSolveFitTest, WrongHemisphereIsNotSolved) {
  SolveFixture northern(NorthernSite());
  SolveFixture southern(SouthernSite());
  for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    SCOPED_TRACE(seed);
    const CameraPose pose = Pose(300 + 60.0 * seed, 400 + 90.0 * seed, 55.0 * seed);
    const SkyView southernSky = ProjectTargets(*southern.state, 1, pose, 12, seed);
    EXPECT_FALSE(northern.Solve(southernSky).solved);
  }
}

// True fields with as few catalogue stars as the solve can take, with centroid noise, in both
// lenses: the test never costs a correct solution.
TEST(PlateSolveFitTest, TrueFieldsOfFewStarsStillSolve) {
  SolveFixture fixture(NorthernSite());
  for (const Lens lens : {Lens::SolverModel, Lens::Gnomonic}) {
    for (const int stars : {4, 5, 6}) {
      for (const double noise : {0.0, 0.3}) {
        for (const unsigned seed : {1u, 2u, 3u, 4u}) {
          SCOPED_TRACE(testing::Message() << (lens == Lens::Gnomonic ? "gnomonic" : "solver model") << ", " << stars
                                          << " stars, noise " << noise << ", seed " << seed);
          CameraPose pose = Pose(250 + 100.0 * seed, 300 + 150.0 * seed, 80.0 * seed, seed % 2 == 0);
          pose.lens = lens;
          SkyView view = Brightest(ProjectTargets(*fixture.state, 0, pose, 12, seed), stars);
          AddCentroidNoise(view, noise, seed);
          const PlateSolveResult plain = fixture.SolveWithoutFitTest(view);
          const PlateSolveResult tested = fixture.Solve(view);
          EXPECT_TRUE(tested.solved);
          EXPECT_TRUE(SameResult(tested, plain));
        }
      }
    }
  }
}

// With the pole far off the frame the solver's picture about the pole and a lens's gnomonic picture
// about the frame centre differ by more than the tolerance: each lens's field passes only in its own
// plane, so both planes must be tried.
TEST(PlateSolveFitTest, EachPlaneTakesTheFieldsOfItsLens) {
  SolveFixture fixture(NorthernSite());
  struct Case {
    const char* name;
    Lens lens;
    double rotationDegrees;
  } cases[] = {
      {"solver model", Lens::SolverModel, 70},
      {"solver model, turned", Lens::SolverModel, 200},
      {"gnomonic lens", Lens::Gnomonic, 70},
      {"gnomonic lens, turned", Lens::Gnomonic, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CameraPose pose = Pose(-720.5, 999.5, c.rotationDegrees);
    pose.lens = c.lens;
    const SkyView sky = ProjectTargets(*fixture.state, 0, pose, 12, 3);
    std::vector<int> slots;
    std::vector<double> rows, columns;
    for (const SkyStar& star : sky.stars) {
      bool farFromOthers = slots.size() < FitMaxMatches;
      for (std::size_t k = 0; k < rows.size(); ++k) {
        farFromOthers = farFromOthers && std::hypot(rows[k] - star.row, columns[k] - star.column) > 350;
      }
      if (!farFromOthers) continue;
      slots.push_back(star.slot);
      rows.push_back(star.row);
      columns.push_back(star.column);
    }
    ASSERT_GE(slots.size(), 4u);
    EXPECT_TRUE(
        PassesFitTest(*fixture.state, 0, slots.data(), rows.data(), columns.data(), static_cast<int>(slots.size())));
  }
}

// Stars spread well apart, shifted by centroid errors far beyond the tolerance but well within the
// pair tests: six matches fail the fit, seven are never tested.
TEST(PlateSolveFitTest, OnlyCandidatesOfUpToSixEntriesAreTested) {
  SolveFixture fixture(NorthernSite());
  const SkyView sky = ProjectTargets(*fixture.state, 0, Pose(200, 639.5, 100), 12, 3);
  SkyView spread;
  for (const SkyStar& star : sky.stars) {
    bool farFromOthers = true;
    for (const SkyStar& kept : spread.stars) {
      farFromOthers = farFromOthers && std::hypot(kept.row - star.row, kept.column - star.column) > 250;
    }
    if (farFromOthers) spread.stars.push_back(star);
  }
  ASSERT_GE(spread.stars.size(), 7u);
  struct Case {
    int stars;
    bool solved;
  } cases[] = {{6, false}, {7, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stars);
    SkyView view = Brightest(spread, c.stars);
    AddCentroidNoise(view, 2.5, 11);
    const PlateSolveResult plain = fixture.SolveWithoutFitTest(view);
    ASSERT_TRUE(plain.solved);
    ASSERT_EQ(fixture.state->matchedStarCount, c.stars);
    const PlateSolveResult tested = fixture.Solve(view);
    EXPECT_EQ(tested.solved, c.solved);
    if (c.solved) {
      EXPECT_TRUE(SameResult(tested, plain));
    }
  }
}

}  // namespace
}  // namespace corvane
