// The solve's shortcuts (candidates gathered from sorted distances, pair tests settled by products,
// conflict counters carried from round to round, attempts stopped once they cannot reach the best
// count) must not change a single bit of what it publishes. A plain search, written straight from
// the procedure with none of them, is the reference; both are run on the same star lists.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "tests/analysis/plain_plate_search.h"
#include "tests/analysis/plate_solve_test_sky.h"

namespace corvane {
namespace {

void ExpectSameAsPlainSearch(SolveFixture& fixture, const SkyView& view, bool withFitTest) {
  SCOPED_TRACE(withFitTest ? "with the fit test" : "without the fit test");
  PlaceStarList(*fixture.state, view);
  const PlainSolution plain = PlainSearch(*fixture.state, withFitTest).Run();
  const PlateSolveResult result = withFitTest ? fixture.Solve(view) : fixture.SolveWithoutFitTest(view);
  ASSERT_EQ(result.solved, plain.solved);
  if (!plain.solved) return;
  const SharedState& state = *fixture.state;
  EXPECT_EQ(state.poleX, plain.poleRow);
  EXPECT_EQ(state.poleY, plain.poleColumn);
  ASSERT_EQ(state.matchedStarCount, static_cast<int>(plain.slots.size()));
  for (std::size_t e = 0; e < plain.slots.size(); ++e) {
    SCOPED_TRACE(testing::Message() << "entry " << e);
    EXPECT_EQ(state.matchedStarSlots[e], plain.slots[e]);
    EXPECT_EQ(state.matchedStarRows[e], plain.rows[e]);
    EXPECT_EQ(state.matchedStarColumns[e], plain.columns[e]);
  }
}

// Random fields, true fields of either hemisphere with any pose, noise and strangers, and fields of
// the hemisphere that is not up: every kind of list the search meets, solved or not.
TEST(PlateSolveShortcuts, PublishExactlyWhatThePlainSearchFinds) {
  struct Site {
    const char* name;
    SkySite site;
    int hemisphere;  // whose sky the true fields show
  } sites[] = {{"north", NorthernSite(), 0}, {"south", SouthernSite(), 1}, {"equator", EquatorSite(), 0}};
  for (const Site& site : sites) {
    SolveFixture fixture(site.site);
    std::mt19937 random(17);
    std::uniform_real_distribution<double> uniform(0, 1);
    for (int field = 0; field < 12; ++field) {
      const auto seed = static_cast<unsigned>(field + 1);
      const int stars = 4 + (field * 7) % 26;
      SkyView view;
      if (field % 3 == 0) {
        view = RandomField(stars, seed);
      } else {
        CameraPose pose;
        pose.poleRow = -300 + 1500 * uniform(random);
        pose.poleColumn = -300 + 1900 * uniform(random);
        pose.rotationDegrees = 360 * uniform(random);
        pose.mirrored = uniform(random) < 0.3;
        pose.scale = 30.94 * (0.985 + 0.03 * uniform(random));
        const int hemisphere = field % 3 == 1 ? site.hemisphere : 1 - site.hemisphere;
        view = Brightest(ProjectTargets(*fixture.state, hemisphere, pose, 12, seed), stars);
        AddCentroidNoise(view, 0.3 * uniform(random), seed);
        if (field % 2 == 0) AddStrangers(view, 1 + field % 5, seed);
        view = Brightest(view, kMaxSolvedStars);
        if (view.stars.size() < 4) continue;
      }
      SCOPED_TRACE(testing::Message() << site.name << ", field " << field << ", " << view.stars.size() << " stars");
      ExpectSameAsPlainSearch(fixture, view, true);
      ExpectSameAsPlainSearch(fixture, view, false);
    }
  }
}

// Without the fit test most random fields of few stars are taken for the sky, after pruning rounds of
// every kind: the densest test of the pruning and of the ranking of candidates.
TEST(PlateSolveShortcuts, RandomFieldsPruneAndRankLikeThePlainSearch) {
  SolveFixture fixture(EquatorSite());
  for (unsigned seed = 1; seed <= 80; ++seed) {
    const SkyView view = RandomField(6 + static_cast<int>(seed % 11), 500 + seed);
    SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << view.stars.size() << " stars");
    ExpectSameAsPlainSearch(fixture, view, false);
  }
}

// The work keeps what it prepared from the catalogue while the catalogue stays the same; when the
// pole targets are computed anew between frames, the next frame must be solved from the new ones,
// even when as many stars are usable as before.
TEST(PlateSolveShortcuts, WorkReusedAfterTheCatalogueChangedSolvesFromTheNewOne) {
  SolveFixture fixture(NorthernSite());
  SharedState& state = *fixture.state;
  const SkyView field = ProjectTargets(state, 0, Pose(479.5, 639.5, 10));
  ExpectSameAsPlainSearch(fixture, field, true);

  // The same sky with its usable slots in reverse order.
  const int slots = state.usableStarCount[0];
  const auto reversed = [slots](int slot) { return slots - 1 - slot; };
  const auto ra = state.targetRA[0], dec = state.targetDec[0];
  const auto distances = state.catalogueDistances[0];
  const int firstMatchedSlot = state.matchedStarSlots[0];
  for (int i = 0; i < slots; ++i) {
    state.targetRA[0][reversed(i)] = ra[i];
    state.targetDec[0][reversed(i)] = dec[i];
    for (int j = 0; j < slots; ++j) state.catalogueDistances[0][reversed(i)][reversed(j)] = distances[i][j];
  }
  ExpectSameAsPlainSearch(fixture, field, true);
  EXPECT_EQ(state.matchedStarSlots[0], reversed(firstMatchedSlot));
}

}  // namespace
}  // namespace corvane
