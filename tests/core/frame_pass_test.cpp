/*
 * Tests the decisions taken around a frame as plain functions of their inputs, with no camera or
 * window involved. Status line tests cover priority, the site check and blinking; setup tests
 * follow the timed sequence of exposure and gain changes; the last two cover star count hints and
 * the limit on retries. Times are passed in as ticks, ten million to the second, so the tests need
 * no waiting.
 */
#include "app/core/frame_pass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane {
namespace {

TEST(StatusLine, TheFirstRowThatAppliesWinsInTheTablesOrder) {
  // Every condition holds in the first input; each later one clears the row before it.
  const StatusInputs allActions{0, 157.3, false, 0, 0, true};
  // Each input is a copy of the one before with a single field changed, so the copies must be made
  // in this order.
  StatusInputs frames = allActions;
  frames.frameCount = 1;
  StatusInputs darkBackground = frames;
  darkBackground.previousBackground = 157.2;
  StatusInputs withDark = darkBackground;
  withDark.darkFramePresent = true;
  StatusInputs withSite = withDark;
  // One coordinate at 1e-6 is enough to make the site count as set, although latitude stays 0.
  withSite.longitude = 1e-6;
  StatusInputs solving = withSite;
  solving.rawPreview = false;

  struct Case {
    const char* name;
    StatusInputs inputs;
    int language;
    StatusLine expected;
  };
  const Case cases[] = {
      {"no frame yet", allActions, 0, {"Initializing", "", true, {}}},
      {"background too bright",
       frames,
       0,
       {"Actions needed", "Background too bright, please reduce the exposure time.", false, false}},
      {"no dark frame",
       darkBackground,
       0,
       {"Actions needed", "Plate solve only works after a dark frame has been taken or loaded.", false, false}},
      {"site unset",
       withDark,
       0,
       {"Actions needed", "Plate solve only works after a valid site location set.", false, false}},
      {"raw preview",
       withSite,
       0,
       {"Actions needed", "RAW image is only for preview. Untick RAW image to proceed.", false, false}},
      {"ready", solving, 0, {"Plate solving", {}, true, true}},
      {"no frame yet, Chinese", allActions, 1, {"正在初始化", "", true, {}}},
      {"background too bright, Chinese", frames, 1, {"需要采取措施", "背景太亮，请减少曝光时间.", false, false}},
      {"no dark frame, Chinese",
       darkBackground,
       1,
       {"需要采取措施", "解析必须在有暗场的前提下才能正常工作.", false, false}},
      {"site unset, Chinese", withDark, 1, {"需要采取措施", "解析必须在有地理位置的前提下才能正常工作.", false, false}},
      {"raw preview, Chinese", withSite, 1, {"需要采取措施", "原始图像仅用来预览，请不要勾选原始图像.", false, false}},
      {"ready, Chinese", solving, 1, {"正在解析", {}, true, true}},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    const std::optional<StatusLine> line = DecideStatusLine(testCase.inputs, testCase.language);
    // Stops the test when no line came back, since the checks below dereference it.
    ASSERT_TRUE(line);
    EXPECT_EQ(line->status, testCase.expected.status);
    EXPECT_EQ(line->hint, testCase.expected.hint);
    EXPECT_EQ(line->blinking, testCase.expected.blinking);
    EXPECT_EQ(line->readiness, testCase.expected.readiness);
  }
  // Languages other than 0 and 1 have no text: 2 gives no line even though the inputs are ready
  // for solving.
  EXPECT_FALSE(DecideStatusLine(solving, 2));
}

TEST(StatusLine, ASiteCountsAsUnsetOnlyWhileBothCoordinatesAreNearZero) {
  // One frame, a dark background, a dark frame and no raw preview leave the site as the only
  // condition that can still hold solving back.
  StatusInputs inputs{1, 0, true, 0, 0, false};
  // Changes the shared inputs through the reference capture. Both coordinates are set on each
  // call, so the order of the checks does not matter.
  const auto statusAt = [&](double latitude, double longitude) {
    inputs.latitude = latitude;
    inputs.longitude = longitude;
    return DecideStatusLine(inputs, 0)->status;
  };
  EXPECT_EQ(statusAt(0, 0), "Actions needed");
  // Signs are ignored: -9.9e-7 and 9.9e-7 are both closer to zero than 1e-6, so the site is unset.
  // A single coordinate at 1e-6, of either sign, is enough to set it.
  EXPECT_EQ(statusAt(-9.9e-7, 9.9e-7), "Actions needed");
  EXPECT_EQ(statusAt(1e-6, 0), "Plate solving");
  EXPECT_EQ(statusAt(0, -1e-6), "Plate solving");
}

TEST(StatusLine, BlinksFourTenthsOnAndFourTenthsOff) {
  struct Case {
    std::int64_t ticks;
    bool visible;
  };
  // A period lasts 8'000'000 ticks, and its first half is visible. 12'345'678 leaves 4'345'678
  // after one full period, which falls in the dark half.
  for (const Case& testCase : {Case{0, true}, Case{3'999'999, true}, Case{4'000'000, false}, Case{7'999'999, false},
                               Case{8'000'000, true}, Case{12'345'678, false}}) {
    EXPECT_EQ(BlinkVisible(testCase.ticks), testCase.visible) << testCase.ticks;
  }
}

TEST(SetupSequence, TheFifthFrameEndsTheExposureToggles) {
  // The arguments are the stage and the frame count. Stage 0 moves to 1 from the fifth frame on,
  // even when that frame is noticed late, as with 90; the later stages ignore the count.
  EXPECT_EQ(SetupStageAfterFrame(0, 4), 0);
  EXPECT_EQ(SetupStageAfterFrame(0, 5), 1);
  EXPECT_EQ(SetupStageAfterFrame(0, 90), 1);
  EXPECT_EQ(SetupStageAfterFrame(2, 5), 2);
  EXPECT_EQ(SetupStageAfterFrame(1, 1), 1);
}

TEST(SetupSequence, EachStageWaitsForMoreThanThreeTenthsOfASecond) {
  using P = CaptureProperty;
  struct Case {
    const char* name;
    int stage;
    std::int64_t ticks;
    int toggleCount;
    SetupAction expected;
  };
  // The wait is strict: at 3'000'000 ticks, exactly 0.3 s, nothing is due, and one tick more
  // triggers the step. In stage 0 an even toggle count asks for -3 and an odd one for -2, and the
  // stage stays 0 because frames, not time, end it. Stages 1 to 3 advance by one each, leave the
  // toggle count alone and end in stage 4, which stays idle however long it lasts.
  const Case cases[] = {
      {"stage 0 not yet due", 0, 3'000'000, 0, {false, P::Exposure, 0, false, false, false, 0, 0}},
      {"stage 0, first toggle", 0, 3'000'001, 0, {true, P::Exposure, -3, true, false, false, 0, 1}},
      {"stage 0, second toggle", 0, 3'000'001, 1, {true, P::Exposure, -2, true, false, false, 0, 2}},
      {"stage 0, third toggle", 0, 9'000'000, 2, {true, P::Exposure, -3, true, false, false, 0, 3}},
      {"stage 1 not yet due", 1, 2'999'999, 1, {false, P::Exposure, 0, false, false, false, 1, 1}},
      {"stage 1: the user's exposure", 1, 3'000'001, 1, {true, P::Exposure, -5, false, false, false, 2, 1}},
      {"stage 2: gain 320", 2, 3'000'001, 1, {true, P::Gain, 320, false, false, false, 3, 1}},
      {"stage 3: gain 480", 3, 3'000'001, 1, {true, P::Gain, 480, false, true, true, 4, 1}},
      {"stage 4 does nothing", 4, 50'000'000, 1, {false, P::Exposure, 0, false, false, false, 4, 1}},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    const SetupAction action = DecideSetupStep(testCase.stage, testCase.ticks, testCase.toggleCount, 8);
    EXPECT_EQ(action.due, testCase.expected.due);
    // Property and value mean nothing when no step is due, so they are compared only for due ones.
    // The remaining fields are checked either way, because an idle step must leave stage and count
    // unchanged.
    if (action.due) {
      EXPECT_EQ(action.property, testCase.expected.property);
      EXPECT_EQ(action.value, testCase.expected.value);
    }
    EXPECT_EQ(action.errorEndsRun, testCase.expected.errorEndsRun);
    EXPECT_EQ(action.stopsClock, testCase.expected.stopsClock);
    EXPECT_EQ(action.enablesExposureChoice, testCase.expected.enablesExposureChoice);
    EXPECT_EQ(action.nextStage, testCase.expected.nextStage);
    EXPECT_EQ(action.toggleCount, testCase.expected.toggleCount);
  }
}

TEST(StarCountHint, TooFewAndTooManyStarsInBothLanguages) {
  // Shared by the English rows below. It starts with a space because the count and "star" or
  // "stars" come before it; just a count of 1 takes the singular.
  const std::string tooFewTail =
      " detected, Please adjust pointing of the camera, or increase exposure time to let at least 4 stars to be "
      "recognized.";
  struct Case {
    StarCountOutcome outcome;
    int count;
    int language;
    std::optional<std::string> hint;
  };
  // The accepted range is 4 to 29 stars. Solved and NotSolved give no hint, since in those
  // outcomes the number of stars is not the problem.
  const Case cases[] = {
      {StarCountOutcome::TooFew, 0, 0, "Only 0 stars" + tooFewTail},
      {StarCountOutcome::TooFew, 1, 0, "Only 1 star" + tooFewTail},
      {StarCountOutcome::TooFew, 3, 0, "Only 3 stars" + tooFewTail},
      {StarCountOutcome::TooFew, 1, 1, "只检测到1颗星，请调整相机的指向，或增加曝光时间，使得视野里有至少4颗星被识别."},
      {StarCountOutcome::TooMany, 30, 0,
       "More than 29 stars detected, Please decrease exposure time to let at most 29 stars to be recognized."},
      {StarCountOutcome::TooMany, 30, 1, "检测到超过29颗星，请减少曝光时间，使得视野里有至多29颗星被识别."},
      {StarCountOutcome::Solved, 29, 0, std::nullopt},
      {StarCountOutcome::NotSolved, 4, 0, std::nullopt},
  };
  for (const Case& testCase : cases) {
    EXPECT_EQ(StarCountHint(testCase.outcome, testCase.count, testCase.language), testCase.hint)
        << testCase.count << " stars, language " << testCase.language;
  }
}

TEST(RetrySeries, RetriesWhileTheCountIsOneToNineAndTenRunsAreNotReached) {
  struct Case {
    int retryCount;
    int runs;
    bool retry;
  };
  // Both limits apply separately. With count 3 the ninth run may be followed by another and the
  // tenth may not, while count 11 is refused after a single run. Counts of 0 and below mean no
  // retry at all.
  const Case cases[] = {{0, 1, false}, {1, 1, true},   {9, 9, true},   {10, 10, false},
                        {3, 9, true},  {3, 10, false}, {-1, 1, false}, {11, 1, false}};
  for (const Case& testCase : cases) {
    EXPECT_EQ(RetryFollows(testCase.retryCount, testCase.runs), testCase.retry)
        << "count " << testCase.retryCount << ", runs " << testCase.runs;
  }
}

}  // namespace
}  // namespace corvane
