// The boundaries of the plate solve's tolerance tests and of its ranking of candidates.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "app/analysis/plate_tolerances.h"
#include "tests/analysis/plate_solve_test_sky.h"

namespace corvane {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The largest catalogue distance whose ratio to d is exactly 1.03, and the smallest, so that the
// tests sit on the boundary itself rather than near it.
double LongestAtTolerance(double d) {
  double t = d * 1.03;
  while (t / d > 1.03) t = std::nextafter(t, 0.0);
  while (std::nextafter(t, 10.0 * d) / d <= 1.03) t = std::nextafter(t, 10.0 * d);
  return t;
}
double ShortestAtTolerance(double d) {
  double t = d / 1.03;
  while (d / t > 1.03) t = std::nextafter(t, 10.0 * d);
  while (d / std::nextafter(t, 0.0) <= 1.03) t = std::nextafter(t, 0.0);
  return t;
}

TEST(PlateSolveTolerances, PairTestAtTheBoundary) {
  const double d = 2.3456789;
  const double longest = LongestAtTolerance(d), shortest = ShortestAtTolerance(d);
  ASSERT_EQ(longest / d, 1.03);
  ASSERT_EQ(d / shortest, 1.03);
  struct Case {
    const char* name;
    double d, t;
    bool agrees, conflicts;
  } cases[] = {
      {"equal", d, d, true, false},
      {"catalogue longer by exactly 1.03", d, longest, true, false},
      {"catalogue longer just beyond 1.03", d, std::nextafter(longest, 10.0), false, true},
      {"catalogue shorter by exactly 1.03", d, shortest, true, false},
      {"catalogue shorter just beyond 1.03", d, std::nextafter(shortest, 0.0), false, true},
      {"same detected star", 0, d, false, true},
      {"same slot", d, 0, false, true},
      {"both zero", 0, 0, false, false},
      {"catalogue NaN", d, kNaN, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PairAgrees(c.d, c.t), c.agrees);
    EXPECT_EQ(PairConflicts(c.d, c.t), c.conflicts);
  }
}

// The quick products must give the exact ratio's answer everywhere, above all near the boundary.
TEST(PlateSolveTolerances, PairTestsMatchTheExactRatio) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> angle(0.01, 20);
  std::uniform_real_distribution<double> nearTolerance(1.0298, 1.0302);
  for (int i = 0; i < 200000; ++i) {
    const double d = angle(random);
    const double factor = nearTolerance(random);
    for (const double t : {d * factor, d / factor, LongestAtTolerance(d), ShortestAtTolerance(d)}) {
      const double ratio = PairRatio(d, t);
      ASSERT_EQ(PairAgrees(d, t), ratio <= 1.03) << d << " " << t;
      ASSERT_EQ(PairConflicts(d, t), ratio > 1.03) << d << " " << t;
    }
  }
}

// The candidate list takes a pair at exactly the tolerance, however it is gathered. With four stars all
// must be matched, so the field is solved only when star 3 joins the anchor's list. Star 3 is placed
// where the distance at exactly 1.03 lies just beyond the product of the angle and 1.03 (or its
// quotient by 1.03), which a window of those bounds would miss.
TEST(PlateSolveTolerances, CandidateListTakesPairsAtExactlyTheTolerance) {
  const Pixel pole{479.5, 639.5};
  struct Case {
    const char* name;
    Pixel star3;
    bool catalogueLonger;
  } cases[] = {
      {"catalogue longer by exactly 1.03", {700, 801}, true},
      {"catalogue shorter by exactly 1.03", {704, 808}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Pixel> stars = {{300, 500}, {650, 420}, {420, 900}, c.star3};
    const double d = ImageAngleDegrees(PixelDistance(stars[0], stars[3]));
    const double t = c.catalogueLonger ? LongestAtTolerance(d) : ShortestAtTolerance(d);
    ASSERT_EQ(PairRatio(d, t), 1.03);
    ASSERT_TRUE(c.catalogueLonger ? t > d * 1.03 : t < d / 1.03);
    HandBuiltSky sky;
    sky.SetStars(stars);
    for (int i = 0; i < 4; ++i) sky.PlaceSlot(i, stars[i], pole);
    sky.MeasureDistances();
    sky.SetDistance(0, 3, t);

    const PlateSolveResult result = sky.Solve();
    ASSERT_TRUE(result.solved);
    EXPECT_EQ(sky.state().matchedStarCount, 4);
    EXPECT_NEAR(result.poleRow, pole.row, 0.02);
    EXPECT_NEAR(result.poleColumn, pole.column, 0.02);
  }
}

TEST(PlateSolveTolerances, ScaleTestIsStrict) {
  struct Case {
    const char* name;
    double scale;
    bool agrees;
  } cases[] = {
      {"nominal", NominalScale, true},
      {"1.03 times nominal", 1.03 * NominalScale, false},
      {"nominal / 1.03", NominalScale / 1.03, false},
      {"just inside above", NominalScale * 1.0299, true},
      {"just inside below", NominalScale / 1.0299, true},
      {"never fitted (1)", 1, false},
      {"NaN", kNaN, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ScaleAgrees(c.scale), c.agrees);
  }
}

TEST(PlateSolveTolerances, RankingOfCandidates) {
  constexpr double none = 2147483647;
  // 3^(k - best) * (bestResidual / best - 1) > residual / k - 1
  const double growthAtOneMore = 3 * (4.4 / 4 - 1);  // best 4 entries, residual 4.4
  struct Case {
    const char* name;
    int count;
    double residual;
    int bestCount;
    double bestResidual;
    bool outranks;
  } cases[] = {
      {"first candidate", 4, 4.2, 4, none, true},
      {"no finite residual", 4, none, 4, none, false},
      {"NaN residual", 5, kNaN, 4, none, false},
      {"same count, smaller residual", 4, 4.1, 4, 4.2, true},
      {"same count, equal residual", 4, 4.2, 4, 4.2, false},
      {"same count, larger residual", 4, 4.3, 4, 4.2, false},
      {"fewer entries, larger residual", 4, 4.5, 5, 4.4, false},
      {"one more, residual within threefold growth", 5, 5 * (1 + growthAtOneMore) - 0.01, 4, 4.4, true},
      {"one more, residual beyond threefold growth", 5, 5 * (1 + growthAtOneMore) + 0.01, 4, 4.4, false},
      {"two more, ninefold growth", 6, 6 * (1 + 9 * 0.1) - 0.01, 4, 4.4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(OutranksAccepted(c.count, c.residual, c.bestCount, c.bestResidual), c.outranks);
  }
}

TEST(PlateSolveTolerances, RequiredMatches) {
  const int table[][2] = {{4, 4},  {16, 4}, {17, 5}, {19, 5}, {20, 6}, {22, 6},
                          {23, 7}, {25, 7}, {26, 8}, {28, 8}, {29, 9}};
  for (const auto& [stars, matches] : table) {
    SCOPED_TRACE(stars);
    EXPECT_EQ(RequiredMatches(stars), matches);
  }
}

}  // namespace
}  // namespace corvane
