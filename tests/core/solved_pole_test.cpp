/*
 * Feeds HandleSolvedPole solved and unsolved frames and checks what it leaves behind: the stored
 * pole, the log line, the overlays in workImage, the hint text, the confirm button and the
 * returned squared distance. The base fixture holds the shared state, a fake store, a scripted
 * view and the memory of the previous pole, and these carry over from one call to the next within
 * a test. Tests set the memory or the known centre, then call Solved, Stable or Unsolved. The
 * derived fixture first records position 1, then turns its pole and stars about a fixed centre, so
 * the centre to be found is known beforehand.
 */
#include "app/core/solved_pole.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/analysis/rotation_center.h"
#include "app/core/frame_display.h"
#include "tests/core/marker_pixels.h"
#include "tests/support/fake_settings_store.h"
#include "tests/support/scripted_main_window_view.h"
#include "tests/support/temporary_log.h"
#include "tests/support/turned_point.h"

namespace corvane {
namespace {

const std::string kDiscSentence =
    "17 stars detected.    Plate solve succeed! The position of the virtual pole was show as a maroon circle. ";
const std::string kArrowSentence =
    "17 stars detected.    Plate solve succeed! The maroon arrow is pointing to the position of the virtual pole. ";
const std::string kAdjustKnobs =
    "Please adjust altitude and azimuth knob of the mount, to let the virtual pole match the red crosshair.";
const std::string kSlewFurther =
    "Please slew the HA (RA) axis to make the mount at least 45 degrees from all confirmed position.";
const std::string kZoomMode =
    "Zoom mode enabled. Please fine tune altitude and azimuth knob of the mount, to let the virtual pole match the "
    "red crosshair.";
const std::string kCompleted = "Polar alignment completed! You are all set.";

std::string ConfirmNow(int position) {
  return "You may click \"Confirm Position " + std::to_string(position) + "\" button now.";
}

using Point = ImagePoint;

// GoogleTest builds a new fixture for each TEST_F, but the cases of a table loop share one, so the
// loops reset by hand whatever an earlier case could have left behind.
class SolvedPoleTest : public ::testing::Test {
 protected:
  // The expected sentences spell out "17 stars detected", so a test that changes the count must
  // also expect another text.
  void SetUp() override { state->starCount = 17; }

  double Solved(Point pole) { return HandleSolvedPole(*state, program, view, memory, true, pole.row, pole.column); }
  // An unsolved frame passes the pole (0, 0), which must not be taken for a real position near the
  // top left corner.
  double Unsolved() { return HandleSolvedPole(*state, program, view, memory, false, 0, 0); }

  // A solved frame a tenth of a pixel from the one before: stable.
  double Stable(Point pole) {
    // Overwrites the remembered pole with one 0.1 pixel to the left, a squared distance of about
    // 0.01, so the frame counts as stable whatever came before it.
    memory = {pole.row, pole.column - 0.1};
    return Solved(pole);
  }

  // The position, the flag and the count are set together, as they stand once the centre has been
  // found; the automatic confirmation test below also ends with a count of 3.
  void KnowCentre(Point centre) {
    state->centerX = centre.row;
    state->centerY = centre.column;
    state->centerKnown = true;
    state->confirmedCount = 3;
  }

  std::set<Pixel> Drawn(int code) const { return PixelsWithCode(state->workImage, code); }

  // What the hint text box shows: the text of the last SetHintText.
  std::string HintText() const {
    // The view records calls as text, so the search runs from the newest back, then cuts off the
    // "SetHintText(" prefix and the closing parenthesis. With no such call recorded the result is
    // empty.
    const std::string call = "SetHintText(";
    for (auto it = view.calls().rbegin(); it != view.calls().rend(); ++it) {
      if (it->starts_with(call)) return it->substr(call.size(), it->size() - call.size() - 1);
    }
    return {};
  }

  std::unique_ptr<SharedState> state = InitializeSharedState();
  FakeSettingsStore store;
  TemporaryLog log;
  int language = 0;
  // Must stay declared after log, store and language, since members are initialised in declaration
  // order. The program sees later changes to store and language, which is why tests can replace
  // the store's contents or switch the language after construction.
  ProgramContext program{log.log(), store, language, {}, {}, {}};
  ScriptedMainWindowView view;
  SolvedPoleMemory memory;
};

TEST_F(SolvedPoleTest, StableFrameStoresThePoleInTenthsAndDrawsItsMarker) {
  struct Case {
    std::string name;
    Point pole;
    std::string currentX, currentY;
    std::string sentence;
    // One pixel that the marker must cover, not its whole shape.
    Pixel marked;
  };
  // Ties go to the even neighbour, in the stored tenths and in the marker's pixel alike. A row of
  // 0.25 is 2.5 tenths and is stored as 2; 1.25 is 12.5 tenths and is stored as 12. Row 958.5
  // rounds to 958 and gets a disc, while 959.5 rounds to 960, one past the last row, and gets an
  // arrow.
  const std::vector<Case> cases = {
      {"inside: disc", {512.3, 640.7}, "5123", "6407", kDiscSentence, {512, 641}},
      {"above: arrow", {-40.2, 700}, "-402", "7000", kArrowSentence, {69, 701}},
      {"ties round to even", {0.25, 1.25}, "2", "12", kDiscSentence, {0, 1}},
      {"959.5 lies beyond the bottom row", {959.5, 10}, "9595", "100", kArrowSentence, {959 - 69, 9}},
      {"958.5 is inside", {958.5, 10}, "9585", "100", kDiscSentence, {950, 10}},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    // Without this, a marker left by an earlier case could satisfy the pixel check.
    state->workImage.assign(kImagePixels, 0);
    // Assigning keeps the same store object, so the program still writes to it, while the list of
    // writes starts empty for each case.
    store = FakeSettingsStore();
    Stable(testCase.pole);
    // X holds the row and Y the column, both in tenths of a pixel and written in this order.
    EXPECT_EQ(store.writes(),
              (std::vector<FakeSettingsStore::Write>{{SettingsKey::Application, "CurrentX", testCase.currentX},
                                                     {SettingsKey::Application, "CurrentY", testCase.currentY}}));
    EXPECT_EQ(ValueAt(state->workImage, testCase.marked.first, testCase.marked.second), kPoleMarkerCode);
    EXPECT_TRUE(view.ConfirmPositionEnabled()) << "nothing confirmed yet";
    EXPECT_EQ(HintText(), testCase.sentence + ConfirmNow(1));
  }
  // The log is not cleared between cases, so its first entry belongs to the first case.
  EXPECT_EQ(log.Texts().front(), "PlateSolved: true, Pole:(512.3,640.7)");
}

TEST_F(SolvedPoleTest, FrameThatMovedAPixelOrMoreStoresAndDrawsNothingAndLeavesTheButton) {
  struct Case {
    std::string name;
    Point previous, pole;
    bool buttonBefore;
    std::string hint;
  };
  // Stability needs a squared distance below 1: 1.5 pixels gives 2.25, and exactly 1 pixel gives
  // 1, which already counts as moved. With nothing confirmed, the guidance follows the button as
  // it was left: enabled invites a confirmation, disabled asks for a further slew.
  const std::vector<Case> cases = {
      {"1.5 pixels, button enabled", {512, 640}, {512, 641.5}, true, "17 stars detected. " + ConfirmNow(1)},
      {"1.5 pixels, button disabled", {512, 640}, {513.5, 640}, false, "17 stars detected. " + kSlewFurther},
      {"exactly 1 pixel", {100, 100}, {101, 100}, false, "17 stars detected. " + kSlewFurther},
      {"first frame of a run, away from (0, 0)", {0, 0}, {512, 640}, false, "17 stars detected. " + kSlewFurther},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    memory = {testCase.previous.row, testCase.previous.column};
    view.SetConfirmPositionEnabled(testCase.buttonBefore);
    Solved(testCase.pole);
    // Neither the store nor the image is reset in this loop, so a write or a marker from one case
    // would also fail the cases after it.
    EXPECT_TRUE(store.writes().empty());
    EXPECT_TRUE(Drawn(kPoleMarkerCode).empty());
    EXPECT_EQ(view.ConfirmPositionEnabled(), testCase.buttonBefore);
    EXPECT_EQ(HintText(), testCase.hint);
    // The pole is remembered even when the frame was not stable, so the next frame is compared
    // with this one and a mount that comes to rest is stable again one solved frame later.
    EXPECT_EQ(memory.previousRow, testCase.pole.row);
    EXPECT_EQ(memory.previousColumn, testCase.pole.column);
  }
}

TEST_F(SolvedPoleTest, StabilityComparesWithThePreviousSolvedFrameAcrossUnsolvedOnes) {
  // Compared with the initial (0, 0) this pole has moved hundreds of pixels, so nothing is stored
  // yet.
  Solved({512.0, 640.2});
  EXPECT_TRUE(store.writes().empty());
  // If this frame put its (0, 0) into the memory, the solved frame after it would look moved and
  // store nothing.
  Unsolved();
  Solved({512.3, 640.7});  // 0.34 squared pixels from the last solved frame
  EXPECT_EQ(store.writes().size(), 2u);
  EXPECT_EQ(HintText(), kDiscSentence + ConfirmNow(1));
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"PlateSolved: true, Pole:(512,640.2)", "PlateSolved: false",
                                                   "PlateSolved: true, Pole:(512.3,640.7)"}));
}

TEST_F(SolvedPoleTest, FirstFrameOfARunIsStableNearTheCornerButNeverAlignedWithoutAKnownCentre) {
  // The run starts from (0, 0), which is also the centre while none is known.
  EXPECT_EQ(Solved({0.3, 0.4}), kNotAlignedDistance);
  EXPECT_EQ(store.writes().size(), 2u) << "stable";
  EXPECT_EQ(ValueAt(state->workImage, 0, 0), kPoleMarkerCode);
  EXPECT_EQ(HintText(), kDiscSentence + ConfirmNow(1));
}

TEST_F(SolvedPoleTest, UnsolvedFrameDisablesTheButtonAndReportsOnlyAnAttemptedSolve) {
  struct Case {
    std::string name;
    int starCount;
    std::string hint;
  };
  const std::string tooFew = "Only 3 stars detected, ...";
  // The failure text appears for 4 to 29 stars, the counts for which a solve is attempted; 3 and
  // 30 are the nearest counts on either side.
  const std::vector<Case> cases = {
      {"29 stars", 29, "29 stars detected.    Plate solve failed!"},
      {"4 stars", 4, "4 stars detected.    Plate solve failed!"},
      {"3 stars: the capture run's text stays", 3, tooFew},
      {"too many: the capture run's text stays", 30, tooFew},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    state->starCount = testCase.starCount;
    // Goes through the view so that it is recorded as the last hint; HintText returns it again if
    // the handler sets no text of its own.
    view.SetHintText(tooFew);
    // Enabled first, so the check below can only pass if the handler disables it.
    view.SetConfirmPositionEnabled(true);
    EXPECT_EQ(Unsolved(), kNotAlignedDistance);
    EXPECT_EQ(HintText(), testCase.hint);
    EXPECT_FALSE(view.ConfirmPositionEnabled());
  }
}

TEST_F(SolvedPoleTest, UnsolvedFrameWithAKnownCentreDrawsTheCrosshairButNeverAligns) {
  KnowCentre({0.3, 0.4});  // within the aligned distance of the unsolved frame's (0, 0)
  state->starCount = 29;
  EXPECT_EQ(Unsolved(), kNotAlignedDistance);
  EXPECT_EQ(HintText(), "29 stars detected.    Plate solve failed!");
  EXPECT_EQ(ValueAt(state->workImage, 0, 0), kCrosshairCode);
}

TEST_F(SolvedPoleTest, KnownCentreFarFromThePoleGetsTheCrosshairOverlaysAndKnobGuidance) {
  KnowCentre({100, 100});
  // The mask pixel lies where the pole (512.3, 640.7) rounds to, so both overlays want it and the
  // value found there shows which one is drawn last.
  state->ignoreMask[512 * kImageColumns + 641] = 1;
  state->maskCornerSet = true;
  state->maskCorner1Row = 700;
  state->maskCorner1Column = 700;
  state->rubberBandRow = 701;
  state->rubberBandColumn = 702;
  const double distance = Stable({512.3, 640.7});
  // The result is the squared distance in pixels, with no root taken: rows differ by 412.3 and
  // columns by 540.7.
  EXPECT_DOUBLE_EQ(distance, 412.3 * 412.3 + 540.7 * 540.7);
  EXPECT_EQ(HintText(), kDiscSentence + kAdjustKnobs);
  EXPECT_FALSE(view.ConfirmPositionEnabled()) << "the centre is known";
  EXPECT_EQ(ValueAt(state->workImage, 100, 100), kCrosshairCode);
  EXPECT_EQ(ValueAt(state->workImage, 512, 641), kIgnoreMaskCode) << "the mask is drawn over the disc";
  EXPECT_EQ(ValueAt(state->workImage, 512, 640), kPoleMarkerCode);
  // The corners (700, 700) and (701, 702) span 2 rows by 3 columns. Each of these 6 pixels lies on
  // the edge, so the outline and the full rectangle have the same count.
  EXPECT_EQ(Drawn(kRubberBandCode).size(), 6u);

  // The previous pole was in row 512.3, so this one has moved by more than 17 pixels.
  Solved({530, 640});  // moved: no marker, the bare count before the guidance
  EXPECT_EQ(HintText(), "17 stars detected. " + kAdjustKnobs);
}

TEST_F(SolvedPoleTest, WithinTwentyPixelsOfTheCentreTheViewIsMagnified) {
  struct Case {
    std::string name;
    Point pole;
    double distance;
    std::string hint;
    Pixel disc;  // a display pixel of the magnified disc off the crosshair
  };
  // Distances are squared: 10 rows away gives 100, and offsets of 0.3 and 0.4 give 0.09 + 0.16 =
  // 0.25, which is below the aligned limit.
  const std::vector<Case> cases = {
      {"10 pixels: zoom mode", {490, 640}, 100, kZoomMode, {580, 640}},
      {"0.5 pixels: aligned", {480.3, 640.4}, 0.25, kCompleted, {510, 680}},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    state->workImage.assign(kImagePixels, 0);
    KnowCentre({480, 640});
    // Lies 60 columns to the right of the centre, inside the frame, so the ordinary view would
    // show it.
    state->ignoreMask[480 * kImageColumns + 700] = 1;
    const double distance = Stable(testCase.pole);
    // Differences such as 480.3 - 480 are not exact in binary, hence the tolerance.
    EXPECT_NEAR(distance, testCase.distance, 1e-9);
    // Ties the returned distance to the limit that callers can compare it with: the 0.25 case must
    // fall below it and the 100 case must not.
    EXPECT_EQ(distance < kAlignedBelowSquared, testCase.distance < 1);
    EXPECT_EQ(HintText(), testCase.hint);
    EXPECT_EQ(ValueAt(state->workImage, 480, 640), kCrosshairCode) << "the centre at the middle of the view";
    EXPECT_EQ(ValueAt(state->workImage, testCase.disc.first, testCase.disc.second), kPoleMarkerCode);
    EXPECT_TRUE(Drawn(kIgnoreMaskCode).empty()) << "no mask in the magnified view";
  }
}

TEST_F(SolvedPoleTest, TextsFollowTheChineseLanguage) {
  // The program was built while the language was 0, so this also shows that the language is looked
  // up when a text is made.
  language = 1;
  Stable({512.3, 640.7});
  EXPECT_EQ(HintText(), "已检测到17颗星，解析成功! 暗红色的圆圈为极点的虚拟位置. 你现在可以点击\"确认位置1\"按钮.");
  // Disabled by hand, so that the next stable frame has to enable it again.
  view.SetConfirmPositionEnabled(false);
  Stable({-40.2, 700});
  EXPECT_TRUE(view.ConfirmPositionEnabled());
  // An unstable frame leaves the button alone, so it must be off here for the slew guidance to
  // appear instead of the confirm text.
  view.SetConfirmPositionEnabled(false);
  Solved({600, 600});
  EXPECT_EQ(HintText(), "已检测到17颗星. 请转动赤道仪的时角(赤经)轴,使得赤道仪离所有已确认位置至少45度.");
  state->starCount = 29;
  Unsolved();
  EXPECT_EQ(HintText(), "已检测到29颗星，解析失败!");

  KnowCentre({480, 640});
  // Back to 17 after the failed solve with 29, since the next sentence names the count.
  state->starCount = 17;
  Stable({-40.2, 700});
  EXPECT_EQ(HintText(),
            "已检测到17颗星，解析成功! 暗红色箭头指向极点的虚拟位置. "
            "请调整赤道仪的俯仰和水平旋钮，使得虚拟极点尽可能重合红色的准星.");
  Stable({490, 640});
  EXPECT_EQ(HintText(), "已启用放大模式，请精调赤道仪的俯仰和水平旋钮，使得虚拟极点尽可能重合红色的准星.");
  Stable({480.3, 640.4});
  EXPECT_EQ(HintText(), "已完成极轴校准！");
}

// One position confirmed: each stable frame estimates the centre from the stars' motion since then.
class OnePositionConfirmedTest : public SolvedPoleTest {
 protected:
  // Kept away from the frame's middle, so a crosshair at the true centre and one in the magnified
  // view fall on different pixels.
  static constexpr Point kCentre{470, 655};

  // Position 1: the pole and six matched stars.
  void ConfirmFirst(Point pole) {
    firstPole_ = pole;
    SolveFrame(pole, kStars);
    // A table loop calls this again with the count still at 1, so it goes back to 0 before the
    // recording, which then takes the frame as position 1 again.
    state->confirmedCount = 0;
    RecordPositionAndFindCenter(*state, store, log.log());
    state->confirmedCount = 1;
  }

  // A stable frame with position 1's pole, and its stars when withStars, turned about kCentre.
  double StableTurned(double degrees, bool withStars) {
    std::vector<Point> stars;
    if (withStars) {
      for (const Point& star : kStars) stars.push_back(TurnedAbout(star, kCentre, degrees));
    }
    const Point pole = TurnedAbout(firstPole_, kCentre, degrees);
    SolveFrame(pole, stars);
    return Stable(pole);
  }

 private:
  inline static const std::vector<Point> kStars = {{120, 200},  {300, 1100}, {850, 300},
                                                   {700, 1000}, {450, 150},  {80, 900}};

  // Fills in what a successful solve leaves in the state. An empty list sets the matched count to
  // 0 and leaves older entries in the arrays beyond that count.
  void SolveFrame(Point pole, const std::vector<Point>& stars) {
    state->poleX = pole.row;
    state->poleY = pole.column;
    state->matchedStarCount = static_cast<int>(stars.size());
    for (std::size_t i = 0; i < stars.size(); ++i) {
      state->matchedStarRows[i] = stars[i].row;
      state->matchedStarColumns[i] = stars[i].column;
      // The slot identifies a star across frames. Star i gets slot i before and after the turn,
      // which lets the two positions be paired.
      state->matchedStarSlots[i] = static_cast<int>(i);
    }
  }

  Point firstPole_{};
};

TEST_F(OnePositionConfirmedTest, ButtonFollowsTheTurnSincePositionOne) {
  struct Case {
    std::string name;
    double degrees;
    bool withStars;
    bool enabled;
    std::string guidance;
  };
  // The first pole lies about 230 pixels from kCentre. In the last case no star is matched, yet a
  // turn of 40 degrees still moves the pole by 2 * 230 * sin(20), about 157 pixels, and that is
  // enough to enable the button.
  const std::vector<Case> cases = {
      {"20 degrees: not ready", 20, true, false, kSlewFurther},
      {"40 degrees: ready", 40, true, true, ConfirmNow(2)},
      {"no star followed, the pole moved: the three-point method goes on", 40, false, true, ConfirmNow(2)},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    state->workImage.assign(kImagePixels, 0);
    ConfirmFirst({300, 500});
    EXPECT_EQ(StableTurned(testCase.degrees, testCase.withStars), kNotAlignedDistance);
    EXPECT_EQ(view.ConfirmPositionEnabled(), testCase.enabled);
    EXPECT_EQ(HintText(), kDiscSentence + testCase.guidance);
    EXPECT_EQ(state->confirmedCount, 1);
    // Without automatic confirmation a ready estimate only enables the button; the centre stays
    // unknown and the count stays at 1.
    EXPECT_FALSE(state->centerKnown);
    EXPECT_TRUE(Drawn(kCrosshairCode).empty());
  }
}

TEST_F(OnePositionConfirmedTest, AutomaticConfirmationDrawsTheCrosshairInTheSameFrame) {
  state->autoConfirm = true;
  ConfirmFirst({300, 500});
  const double distance = StableTurned(40, true);
  EXPECT_TRUE(state->centerKnown);
  // The count goes from 1 to 3 within this one frame, since the stars' motion gives the centre
  // without a third position.
  EXPECT_EQ(state->confirmedCount, 3);
  EXPECT_NEAR(state->centerX, kCentre.row, 0.5);
  EXPECT_NEAR(state->centerY, kCentre.column, 0.5);
  // Measured from the centre that was found, which may be up to half a pixel off kCentre in each
  // direction.
  EXPECT_DOUBLE_EQ(distance, std::pow(state->centerX - state->poleX, 2) + std::pow(state->centerY - state->poleY, 2));
  EXPECT_EQ(HintText(), kDiscSentence + kAdjustKnobs);
  ASSERT_EQ(view.hints().size(), 1u);
  EXPECT_FALSE(view.hints()[0].modal) << "the frame loop goes on";
  // Only the start is compared, because the estimated coordinates follow it.
  EXPECT_TRUE(view.hints()[0].text.starts_with("Automatically confirmed position 2! X: "));
  EXPECT_EQ(ValueAt(state->workImage, static_cast<int>(std::lround(state->centerX)),
                    static_cast<int>(std::lround(state->centerY))),
            kCrosshairCode);
}

TEST_F(OnePositionConfirmedTest, AutomaticConfirmationNearTheCentreMagnifiesInTheSameFrame) {
  state->autoConfirm = true;
  // Starts 12 pixels from the centre. A turn about the centre keeps that distance, so after 40
  // degrees the pole is still within the 20 pixels that bring up the magnified view.
  ConfirmFirst({kCentre.row + 12, kCentre.column});
  StableTurned(40, true);
  EXPECT_TRUE(state->centerKnown);
  EXPECT_EQ(HintText(), kZoomMode);
  EXPECT_EQ(ValueAt(state->workImage, 480, 640), kCrosshairCode) << "the centre at the middle of the view";
}

TEST_F(OnePositionConfirmedTest, AutomaticConfirmationWaitsForAnEstimateFromTheStars) {
  state->autoConfirm = true;
  ConfirmFirst({300, 500});
  // With no stars the button may be enabled on the pole's motion alone, but that gives no centre,
  // so confirming is left to the user.
  StableTurned(40, false);
  EXPECT_FALSE(state->centerKnown);
  EXPECT_TRUE(view.ConfirmPositionEnabled());
  EXPECT_EQ(HintText(), kDiscSentence + ConfirmNow(2));
}

}  // namespace
}  // namespace corvane
