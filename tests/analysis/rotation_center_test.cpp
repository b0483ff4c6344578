/*
 * Checks how the poles and matched stars of solved frames become a rotation centre, by two routes.
 * Three confirmed poles give the circle through them, whose centre is saved; or the stars matched
 * at two positions give the centre and the angle turned. The fixture writes a solved frame into
 * the shared state, records it, writes the next frame over it and reads the results from the same
 * state, so position 1 has to be recorded before the current frame replaces it. In that state the
 * X fields hold rows and the Y fields columns.
 */
#include "app/analysis/rotation_center.h"

#include <cmath>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/analysis/analysis_fixture.h"
#include "tests/support/fake_settings_store.h"
#include "tests/support/temporary_log.h"
#include "tests/support/turned_point.h"

namespace corvane {
namespace {

using Point = ImagePoint;

class RotationCenterTest : public ::testing::Test {
 protected:
  // GoogleTest runs this before each test, and some loops call it again between cases. The state
  // is held by reference, so building the fixture does not clear it. Without the reset, a case
  // that ended with confirmedCount at 3 would make the next confirmation throw.
  void SetUp() override {
    state.confirmedCount = 0;
    state.centerX = state.centerY = 0;
    state.centerKnown = false;
    state.rotationReady = false;
    state.rotationAngle = 0;
    state.matchedStarCount = 0;
    state.confirmedPoleX = {};
    state.confirmedPoleY = {};
  }

  // The solved frame of one position: its pole and its matched stars with their slots.
  void SolveFrame(Point pole, const std::vector<Point>& stars = {}, const std::vector<int>& slots = {}) {
    state.poleX = pole.row;
    state.poleY = pole.column;
    // Entries past this count keep what an earlier frame left there, so the count alone tells how
    // many are valid.
    state.matchedStarCount = static_cast<int>(stars.size());
    for (std::size_t i = 0; i < stars.size(); ++i) {
      state.matchedStarRows[i] = stars[i].row;
      state.matchedStarColumns[i] = stars[i].column;
      // Without a slot list star i takes slot i, so two frames that both leave it out have their
      // stars in common, index by index.
      state.matchedStarSlots[i] = slots.empty() ? static_cast<int>(i) : slots[i];
    }
  }

  // The frame has no stars and nobody is told of the confirmation: the circle needs the poles
  // alone.
  PositionRecord Confirm(Point pole) {
    SolveFrame(pole);
    return ConfirmPosition(state, store, log.log(), nullptr);
  }

  // Position 1 from the first solved frame, then the estimate from the current one.
  void EstimateBetween(Point firstPole, const std::vector<Point>& firstStars, const std::vector<int>& firstSlots,
                       Point currentPole, const std::vector<Point>& currentStars,
                       const std::vector<int>& currentSlots) {
    SolveFrame(firstPole, firstStars, firstSlots);
    // Starting from 0 makes this frame position 1 whatever an earlier case left, so loops can call
    // this helper repeatedly without SetUp.
    state.confirmedCount = 0;
    RecordPositionAndFindCenter(state, store, log.log());
    // Set by hand: position 1 now lies at index 0, and the estimate weighs it against the current,
    // unconfirmed frame.
    state.confirmedCount = 1;
    SolveFrame(currentPole, currentStars, currentSlots);
    EstimateRotationCenter(state);
  }

  // The current frame has the pole and stars of position 1 turned by `degrees` about `center`, its
  // slots in reverse order; each turned star is moved by Gaussian centroid noise of `noise` pixels.
  void TurnBetweenPositions(Point pole, const std::vector<Point>& stars, Point center, double degrees,
                            double noise = 0) {
    std::vector<int> slots;
    for (std::size_t i = 0; i < stars.size(); ++i) slots.push_back(static_cast<int>(10 + i));
    std::mt19937 random(7);
    // A normal distribution requires a positive deviation, so zero noise builds it with 1 and the
    // loop below then draws nothing from it.
    std::normal_distribution<double> centroidNoise(0, noise > 0 ? noise : 1);
    std::vector<Point> turned;
    std::vector<int> turnedSlots;
    // The test comes before the decrement, so the unsigned index runs from size - 1 down to 0
    // without wrapping, and an empty list is skipped. Of nine stars the first ends up last but
    // keeps slot 10, so pairing by list index instead of by slot would follow the wrong stars.
    for (std::size_t i = stars.size(); i-- > 0;) {
      Point star = TurnedAbout(stars[i], center, degrees);
      if (noise > 0) {
        star.row += centroidNoise(random);
        star.column += centroidNoise(random);
      }
      turned.push_back(star);
      turnedSlots.push_back(slots[i]);
    }
    EstimateBetween(pole, stars, slots, TurnedAbout(pole, center, degrees), turned, turnedSlots);
  }

  SharedState& state = ReusedState();
  FakeSettingsStore store;
  TemporaryLog log;
};

// In the first case the chords from (100, 100) run along a row and along a column; their bisectors
// are column 200 and row 200, which meet at (200, 200). Such chords have a zero row or column
// difference, which a formula built on slopes would divide by.
TEST_F(RotationCenterTest, ThirdPositionGivesTheCentreOfTheCircleThroughAllThree) {
  struct Case {
    std::string name;
    Point p0, p1, p2;
    Point center;
  };
  const std::vector<Case> cases = {
      {"two share a row, two a column", {100, 100}, {100, 300}, {300, 100}, {200, 200}},
      {"same, other order", {300, 100}, {100, 100}, {100, 300}, {200, 200}},
      {"chord along a column", {0, 0}, {200, 0}, {100, 100}, {100, 0}},
      {"off the frame's grid", {480.25 + 30, 640.5 + 40}, {480.25 - 50, 640.5}, {480.25, 640.5 + 50}, {480.25, 640.5}},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    SetUp();
    // A fresh store per case, so that the two writes expected below are those of this case's three
    // confirmations.
    store = FakeSettingsStore();
    ASSERT_EQ(Confirm(testCase.p0), PositionRecord::Recorded);
    ASSERT_EQ(Confirm(testCase.p1), PositionRecord::Recorded);
    ASSERT_EQ(Confirm(testCase.p2), PositionRecord::CenterFound);
    EXPECT_NEAR(state.centerX, testCase.center.row, 1e-9);
    EXPECT_NEAR(state.centerY, testCase.center.column, 1e-9);
    EXPECT_TRUE(state.centerKnown);
    EXPECT_EQ(state.confirmedCount, 3);
    EXPECT_EQ(state.confirmedPoleX[2], testCase.p2.row);
    ASSERT_EQ(store.writes().size(), 2u) << "the centre is saved";
    EXPECT_EQ(store.writes()[0].name, "CenterX");
  }
}

TEST_F(RotationCenterTest, PointsOnOneLineGiveNoCircleAndChangeNothing) {
  struct Case {
    std::string name;
    Point p0, p1, p2;
  };
  const std::vector<Case> cases = {
      {"collinear", {0, 0}, {100, 100}, {250, 250}},
      {"collinear, not representable", {0.1, 0.2}, {0.2, 0.4}, {0.3, 0.6}},
      {"along a row", {100, 10}, {100, 20}, {100, 700}},
      {"third on the first", {100, 100}, {300, 100}, {100, 100}},
      {"all three coincide", {50, 60}, {50, 60}, {50, 60}},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    SetUp();
    store = FakeSettingsStore();
    // A marker: a centre found earlier has to survive a third position that gives no circle.
    state.centerX = 12;
    Confirm(testCase.p0);
    Confirm(testCase.p1);
    EXPECT_EQ(Confirm(testCase.p2), PositionRecord::NoCircle);
    // The refused position is neither counted nor kept, so the next confirmation is again the
    // third.
    EXPECT_EQ(state.confirmedCount, 2);
    EXPECT_EQ(state.confirmedPoleX[2], 0);
    EXPECT_EQ(state.centerX, 12);
    EXPECT_FALSE(state.centerKnown);
    EXPECT_TRUE(store.writes().empty());
  }
}

TEST_F(RotationCenterTest, ConfirmationIsAnnouncedBeforeItIsCounted) {
  std::vector<ConfirmedPosition> announced;
  const auto announce = [&](const ConfirmedPosition& position) {
    // Position 1 is announced while the count is still 0, position 2 while it is 1; a listener
    // that reads the count sees the positions before this one.
    EXPECT_EQ(state.confirmedCount, position.number - 1);
    announced.push_back(position);
  };
  SolveFrame({512.3, 640.7}, {{10, 20}, {30, 40}}, {7, 3});
  ConfirmPosition(state, store, log.log(), announce);
  SolveFrame({100, 100});
  ConfirmPosition(state, store, log.log(), announce);
  ASSERT_EQ(announced.size(), 2u);
  EXPECT_EQ(announced[0].number, 1);
  EXPECT_EQ(announced[0].row, 512.3);
  EXPECT_EQ(announced[0].column, 640.7);
  EXPECT_EQ(announced[1].number, 2);
  EXPECT_EQ(state.confirmedCount, 2);
  // Position 1 keeps its matched stars for the estimate; position 2's frame had none.
  EXPECT_EQ(state.confirmedMatchCount[0], 2);
  EXPECT_EQ(state.confirmedSlots[0][0], 7);
  EXPECT_EQ(state.confirmedStarColumns[0][1], 40);
  EXPECT_EQ(state.confirmedMatchCount[1], 0);

  // The count is set directly, since no circle is needed to show that a fourth confirmation is
  // refused.
  state.confirmedCount = 3;
  EXPECT_THROW(ConfirmPosition(state, store, log.log(), announce), std::logic_error);
}

// Spread on all sides of the centres used below, so that the chords point in many directions and
// their bisectors cross at wide angles.
const std::vector<Point> kStars = {{120, 200}, {300, 1100}, {850, 300},  {700, 1000}, {450, 150},
                                   {80, 900},  {600, 620},  {900, 1200}, {250, 500}};

// No SetUp runs between the cases, so the 20 degree one, which follows two ready ones, also shows
// that a new estimate withdraws readiness. Its centre and angle meet the same limits as the
// others.
TEST_F(RotationCenterTest, StarMotionGivesTheCentreAndTheAngleTurned) {
  struct Case {
    std::string name;
    Point center;
    Point pole;
    double degrees;
    bool ready;
  };
  const std::vector<Case> cases = {
      {"40 degrees", {470.0, 655.0}, {300, 500}, 40, true},
      {"40 degrees the other way, centre off the grid", {512.34, 601.27}, {700, 800}, -40, true},
      {"20 degrees", {470.0, 655.0}, {300, 500}, 20, false},
      {"35 degrees", {430.5, 700.5}, {480, 400}, 35, true},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    TurnBetweenPositions(testCase.pole, kStars, testCase.center, testCase.degrees);
    EXPECT_NEAR(state.centerX, testCase.center.row, 0.5);
    EXPECT_NEAR(state.centerY, testCase.center.column, 0.5);
    // The grid of the refinement lies on tenths of a pixel about the rounded intersection.
    EXPECT_NEAR(state.centerX * 10, std::round(state.centerX * 10), 1e-6);
    EXPECT_NEAR(state.centerY * 10, std::round(state.centerY * 10), 1e-6);
    // The angle carries no direction: a turn of -40 degrees is reported as 40.
    EXPECT_NEAR(state.rotationAngle, std::fabs(testCase.degrees), 0.5);
    EXPECT_EQ(state.rotationReady, testCase.ready);
    // An estimate, even a ready one, does not make the centre known; that takes a confirmation.
    EXPECT_FALSE(state.centerKnown);
    // The estimate also stores the current pole at index 1, before position 2 is confirmed.
    EXPECT_EQ(state.confirmedPoleX[1], TurnedAbout(testCase.pole, testCase.center, testCase.degrees).row);
  }
}

// A mount that is nearly aligned already: the pole hardly moves, and the stars alone tell the turn.
TEST_F(RotationCenterTest, PoleNearTheCentreLeavesTheAngleToTheStars) {
  // At 2 degrees a star r pixels from the centre moves 2 * r * sin(1 degree), about 0.035 * r. The
  // star at (120, 200) lies 568 px out and moves 19.8 px; the one at (600, 620) lies 122 px out
  // and moves 4.2 px, less than the 10 px a chord needs.
  struct Case {
    std::string name;
    Point center;
    Point pole;  // at position 1
    double degrees;
    double noise;  // pixels, on every star at position 2
    bool ready;
  };
  const std::vector<Case> cases = {
      {"2 degrees, pole 3 px from the centre", {480, 640}, {483, 640}, 2, 0, false},
      {"40 degrees, pole 3 px from the centre", {480, 640}, {480, 643}, 40, 0, true},
      {"40 degrees, pole 5 px from the centre", {480, 640}, {483, 644}, 40, 0, true},
      {"-20 degrees, centre off the grid", {512.34, 601.27}, {510.21, 603.39}, -20, 0, false},
      {"2 degrees, noisy stars", {480, 640}, {481, 642}, 2, 0.3, false},
      {"40 degrees, noisy stars", {480, 640}, {481, 642}, 40, 0.3, true},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    TurnBetweenPositions(testCase.pole, kStars, testCase.center, testCase.degrees, testCase.noise);
    // Holds the cases to their premise. A pole 5 px from the centre turned by 40 degrees moves 2 *
    // 5 * sin(20 degrees) = 3.4 px.
    ASSERT_LT(std::hypot(state.confirmedPoleX[1] - state.confirmedPoleX[0],
                         state.confirmedPoleY[1] - state.confirmedPoleY[0]),
              10);
    EXPECT_NEAR(state.rotationAngle, std::fabs(testCase.degrees), 0.5);
    // Short noisy chords place the centre poorly; only a centre that readiness offers must be good.
    if (testCase.ready || testCase.noise == 0) {
      // Noise of 0.3 px allows the centre 0.4 px of error, noiseless stars 0.1 px.
      EXPECT_NEAR(state.centerX, testCase.center.row, testCase.noise + 0.1);
      EXPECT_NEAR(state.centerY, testCase.center.column, testCase.noise + 0.1);
    }
    EXPECT_EQ(state.rotationReady, testCase.ready);
  }
}

// With no star followed, a long enough pole chord yields 90 and a short one 0, neither of them
// ready. The pole is 60 px from the centre: 14.4 degrees move it 15.0 px, 5 degrees 5.2 px. In the
// last case the longest star chord is 7.6 px.
TEST_F(RotationCenterTest, SmallMotionsGiveNoAngle) {
  struct Case {
    std::string name;
    Point pole;  // pole at position 1; the centre is (480, 640)
    std::vector<Point> stars;
    double degrees;
    double angle;
    bool ready;
  };
  const std::vector<Case> cases = {
      {"no star at both positions, pole moved 15 px", {480, 700}, {}, 14.4, 90, false},
      {"no star at both positions, pole moved under 10 px", {480, 700}, {}, 5, 0, false},
      {"pole and stars moved under 10 px", {483, 644}, {{470, 645}, {488, 636}, {485, 650}}, 40, 0, false},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    TurnBetweenPositions(testCase.pole, testCase.stars, {480, 640}, testCase.degrees);
    EXPECT_EQ(state.rotationAngle, testCase.angle);
    EXPECT_EQ(state.rotationReady, testCase.ready);
  }
}

// Only a chord under 10 pixels tells no angle.
TEST_F(RotationCenterTest, ChordsOfExactlyTenPixelsTellAnAngle) {
  // The second star moves by (6, 8), a chord of exactly 10, or by (5.994, 7.992), which is 9.99.
  // Once the stars give a centre, even the pole's 1 px chord tells an angle, here about 0.329
  // degrees.
  struct Case {
    std::string name;
    Point pole1, pole2;
    std::vector<Point> stars1, stars2;
    double angle;
    bool ready;
  };
  const std::vector<Case> cases = {
      {"pole moved exactly 10 px, no star followed", {100, 100}, {100, 110}, {}, {}, 90, false},
      {"pole moved 9.99 px, no star followed", {100, 100}, {100, 109.99}, {}, {}, 0, false},
      // The bisectors meet at (654.3, 640.5), where the pole's passes nearest: its half chord of
      // 0.5 px, 174.3 px from that centre, tells the angle.
      {"pole moved 1 px, stars exactly 10 px",
       {480, 640},
       {480, 641},
       {{100, 100}, {300, 900}},
       {{100, 110}, {306, 908}},
       2 * std::atan(0.5 / 174.3) * 57.29577951308232,
       false},
      {"pole moved 1 px, stars 9.99 px",
       {480, 640},
       {480, 641},
       {{100, 100}, {300, 900}},
       {{100, 109.99}, {305.994, 907.992}},
       0,
       false},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    EstimateBetween(testCase.pole1, testCase.stars1, {}, testCase.pole2, testCase.stars2, {});
    EXPECT_NEAR(state.rotationAngle, testCase.angle, 1e-3);
    EXPECT_EQ(state.rotationReady, testCase.ready);
  }
}

// Slots 0 to 8 face slots 40 to 48, so no star is paired although each was turned correctly. The
// pole's chord of 156 px is left, which gives the 90 of an unfollowed field and no centre.
TEST_F(RotationCenterTest, StarsInNoCommonSlotAreNotFollowed) {
  std::vector<Point> turned;
  std::vector<int> otherSlots;
  for (std::size_t i = 0; i < kStars.size(); ++i) {
    turned.push_back(TurnedAbout(kStars[i], {480, 640}, 40));
    otherSlots.push_back(static_cast<int>(40 + i));
  }
  state.centerX = 1;
  EstimateBetween({300, 500}, kStars, {}, TurnedAbout({300, 500}, {480, 640}, 40), turned, otherSlots);
  EXPECT_EQ(state.centerX, 1);
  EXPECT_EQ(state.rotationAngle, 90);
  EXPECT_FALSE(state.rotationReady);
}

TEST_F(RotationCenterTest, SecondConfirmationMakesTheEstimateFinal) {
  TurnBetweenPositions({300, 500}, kStars, {470, 655}, 40);
  ASSERT_TRUE(state.rotationReady);
  const PolePoint pole = ConfirmPosition2(state, store, log.log());
  EXPECT_EQ(pole.row, state.confirmedPoleX[1]);
  EXPECT_EQ(pole.column, state.confirmedPoleY[1]);
  EXPECT_FALSE(state.rotationReady);
  EXPECT_TRUE(state.centerKnown);
  // The count goes from 1 straight to 3, the same end state as after a circle through three
  // positions.
  EXPECT_EQ(state.confirmedCount, 3);
  ASSERT_EQ(store.writes().size(), 2u);
  // The centre is saved in tenths of a pixel, 470.0 as 4700, so the tolerance of 1 is a tenth of a
  // pixel.
  EXPECT_NEAR(std::stoi(store.writes()[0].text), 4700, 1);
  EXPECT_NEAR(std::stoi(store.writes()[1].text), 6550, 1);
}

}  // namespace
}  // namespace corvane
