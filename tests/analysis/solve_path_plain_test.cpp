// The solve path works on bytes, a few pixels at a time, clears only what its last pass set and
// copies no image that a later step overwrites; none of that may change a bit of what it leaves in
// the shared state. The procedure written straight on whole images (plain_detection.h, with the
// plain plate search) is the reference; both run the same rendered frames, one after another on
// the same state, as a capture run does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/analysis/smoothing.h"
#include "app/analysis/solve_path.h"
#include "app/analysis/star_detection.h"
#include "tests/analysis/analysis_fixture.h"
#include "tests/analysis/plain_detection.h"
#include "tests/analysis/plain_plate_search.h"
#include "tests/support/sample_skies.h"
#include "tests/support/sky_simulator.h"

namespace corvane {
namespace {

struct FrameCase {
  std::string name;
  SkySite site;
  CameraPose pose;
  int catalogueStars;  // brightest in view kept; 0 with randomStars for a field that is no sky
  int strangers;
  int randomStars = 0;
  RenderOptions options = {};
  int saturatedStars = 0;  // the brightest drawn far past 255
  bool masked = false;  // ignore rectangles and a rectangle being drawn across the border
};

std::vector<FrameCase> Frames() {
  RenderOptions hot;
  hot.hotPixels = 300;
  hot.seed = 2;
  RenderOptions brightSky;
  brightSky.sky = 70;
  brightSky.skyNoise = 9;
  brightSky.seed = 3;
  RenderOptions darkAboveSky;
  darkAboveSky.sky = 1;
  darkAboveSky.darkLevel = 30;
  darkAboveSky.seed = 4;
  return {
      {"noise only", NorthernSite(), {}, 0, 0},
      {"four stars", NorthernSite(), Pose(479.5, 639.5, 20), 4, 0},
      {"29 stars, 13 of them strangers", NorthernSite(), Pose(200, 639.5, 100), 16, 13},
      {"45 random stars", NorthernSite(), {}, 0, 0, 45},
      {"hot pixels", NorthernSite(), Pose(600, 300, 200), 29, 0, 0, hot},
      {"saturated stars", NorthernSite(), Pose(450, 700, 10), 29, 0, 0, {}, 3},
      {"ignore rectangles", NorthernSite(), Pose(479.5, 639.5, 0), 29, 0, 0, {}, 0, true},
      {"bright noisy sky", NorthernSite(), Pose(300, 900, 137, true), 20, 4, 0, brightSky},
      {"dark frame brighter than the sky", NorthernSite(), Pose(520, 610, 45), 29, 0, 0, darkAboveSky},
      {"pole far outside the frame", LowNorthernSite(), FarPoleFramePose(), 29, 20},
      {"both hemispheres searched", EquatorSite(), Pose(200, 639.5, 0), 29, 17},
  };
}

SimulatedFrame RenderCase(const FrameCase& f, const SharedState& sky) {
  SkyView view = f.randomStars > 0 ? RandomField(f.randomStars, 31) : ProjectTargets(sky, 0, f.pose);
  if (f.randomStars == 0 && static_cast<int>(view.stars.size()) > f.catalogueStars) view.stars.resize(f.catalogueStars);
  AddStrangers(view, f.strangers, 13);
  for (int i = 0; i < f.saturatedStars && i < static_cast<int>(view.stars.size()); ++i) view.stars[i].peak = 400;
  return RenderFrame(view, f.options);
}

void SetMasks(SharedState& state, bool masked) {
  std::fill(state.ignoreMask.begin(), state.ignoreMask.end(), 0);
  state.maskCornerSet = masked;
  if (!masked) return;
  std::vector<std::uint8_t> mask(kImagePixels, 0);
  FillRectangle(mask, 100, 200, 300, 250, std::uint8_t{1});
  FillRectangle(mask, 0, 1100, 960, 7, std::uint8_t{1});
  state.ignoreMask = mask;
  state.maskCorner1Row = 700;
  state.maskCorner1Column = 1200;
  state.rubberBandRow = 1100;
  state.rubberBandColumn = 1500;
}

// Reports the first differing element and how many differ.
template <typename T>
void ExpectSameValues(const char* name, const std::vector<T>& actual, const std::vector<T>& expected) {
  ASSERT_EQ(actual.size(), expected.size()) << name;
  std::size_t differing = 0, first = 0;
  for (std::size_t i = 0; i < actual.size(); ++i) {
    if (actual[i] != expected[i] && differing++ == 0) first = i;
  }
  EXPECT_EQ(differing, 0u) << name << ": first at " << first << " (row " << first / kImageColumns << ", column "
                           << first % kImageColumns << "): " << +actual[first] << " instead of " << +expected[first];
}

void ExpectSameDetection(const SharedState& state, const SharedState& plain) {
  EXPECT_EQ(state.detectedStarCount, plain.detectedStarCount);
  ExpectSameValues("detection image", state.detectionImage, plain.detectionImage);
  ExpectSameValues("label image", state.labelImage, plain.labelImage);
  ExpectSameValues("label flux", state.labelFlux, plain.labelFlux);
  ExpectSameValues("label row sums", state.labelRowSums, plain.labelRowSums);
  ExpectSameValues("label column sums", state.labelColumnSums, plain.labelColumnSums);
  ExpectSameValues("label pixel counts", state.labelPixelCounts, plain.labelPixelCounts);
  ExpectSameValues("star rows", state.starRows, plain.starRows);
  ExpectSameValues("star columns", state.starColumns, plain.starColumns);
  ExpectSameValues("star flux", state.starFlux, plain.starFlux);
  ExpectSameValues("star pixel counts", state.starPixelCounts, plain.starPixelCounts);
  ExpectSameValues("star labels", state.starLabels, plain.starLabels);
  EXPECT_EQ(state.floodQueueCount, plain.floodQueueCount);
  ExpectSameValues("flood queue rows", state.floodQueueRows, plain.floodQueueRows);
  ExpectSameValues("flood queue columns", state.floodQueueColumns, plain.floodQueueColumns);
}

// Both states of one site, the dark frame of each frame set in both.
struct StatePair {
  explicit StatePair(const SkySite& site) : state(StateForSky(site)), plain(StateForSky(site)) {}
  std::unique_ptr<SharedState> state;
  std::unique_ptr<SharedState> plain;
};

TEST(SolvePathPlain, RenderedFramesLeaveWhatThePlainProcedureLeaves) {
  // One work for every frame, and one state pair per site, kept from frame to frame.
  auto work = std::make_unique<FrameWork>();
  std::vector<std::pair<double, StatePair>> sites;  // by latitude
  const auto pairFor = [&](const FrameCase& f) -> StatePair& {
    for (auto& [latitude, pair] : sites) {
      if (latitude == f.site.latitude) return pair;
    }
    return sites.emplace_back(f.site.latitude, StatePair(f.site)).second;
  };
  for (const FrameCase& f : Frames()) {
    SCOPED_TRACE(f.name);
    StatePair& pair = pairFor(f);
    SharedState& state = *pair.state;
    SharedState& plain = *pair.plain;
    const SimulatedFrame frame = RenderCase(f, state);
    for (SharedState* s : {&state, &plain}) {
      s->darkFrame = frame.dark;
      SetMasks(*s, f.masked);
    }

    const SolvePathResult result = RunSolvePath(state, *work, frame.frame.data(), Log());
    const double background = PlainDetection(plain).RunImageSteps(frame.frame.data());
    EXPECT_EQ(result.background, background);
    EXPECT_EQ(state.starCount, plain.starCount);
    ExpectSameValues("saturation mask", state.saturationMask, plain.saturationMask);
    ExpectSameValues("working image", state.workImage, plain.workImage);
    ExpectSameDetection(state, plain);

    if (plain.starCount < 4 || plain.starCount > 29) continue;
    const PlainSolution solution = PlainSearch(plain, true).Run();
    ASSERT_EQ(result.plate.solved, solution.solved);
    if (!solution.solved) continue;
    EXPECT_EQ(result.plate.poleRow, solution.poleRow);
    EXPECT_EQ(result.plate.poleColumn, solution.poleColumn);
    ASSERT_EQ(state.matchedStarCount, static_cast<int>(solution.slots.size()));
    for (std::size_t e = 0; e < solution.slots.size(); ++e) {
      EXPECT_EQ(state.matchedStarSlots[e], solution.slots[e]) << "entry " << e;
      EXPECT_EQ(state.matchedStarRows[e], solution.rows[e]) << "entry " << e;
      EXPECT_EQ(state.matchedStarColumns[e], solution.columns[e]) << "entry " << e;
    }
  }
}

// The public passes on the working image, with the same work that the solve path used before
// them, so that each one clears what the other set.
TEST(SolvePathPlain, PassesOnTheWorkingImageMatchThePlainProcedure) {
  auto work = std::make_unique<FrameWork>();
  StatePair pair(NorthernSite());
  SharedState& state = *pair.state;
  SharedState& plain = *pair.plain;
  const std::vector<FrameCase> frames = Frames();
  for (const FrameCase& f : {frames[2], frames[6], frames[7]}) {
    SCOPED_TRACE(f.name);
    const SimulatedFrame frame = RenderCase(f, state);
    for (SharedState* s : {&state, &plain}) {
      s->darkFrame = frame.dark;
      SetMasks(*s, f.masked);
    }
    RunSolvePath(state, *work, frame.frame.data(), Log());
    PlainDetection(plain).RunImageSteps(frame.frame.data());

    for (SharedState* s : {&state, &plain}) {
      for (int i = 0; i < kImagePixels; ++i) s->workImage[i] = std::max(0, frame.frame[i] - frame.dark[i]);
    }
    FindStars(state, work->detection, true);
    PlainDetection(plain).FindStars(true);
    ExpectSameDetection(state, plain);
    SmoothImage(state);
    plain.workImage = ReferenceSmoothedImage(plain.workImage);
    ExpectSameValues("smoothed working image", state.workImage, plain.workImage);
    FindStars(state, work->detection, false);
    PlainDetection(plain).FindStars(false);
    ExpectSameDetection(state, plain);
  }
}

}  // namespace
}  // namespace corvane
