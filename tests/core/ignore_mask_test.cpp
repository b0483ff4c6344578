/*
 * Plays cursor moves and clicks against the ignore mask and checks the marked pixels, the placed
 * corners and the rubber band. A click carries no position of its own: UpdateMaskCursor records
 * the point and ClickMaskCorner then uses it, so the move has to come first. Two clicks complete a
 * rectangle, whose pixels join those already marked. The last test covers the conversion from
 * picture-box pixels to the frame points that such clicks work with.
 */
#include "app/core/ignore_mask.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace corvane {
namespace {

class IgnoreMaskTest : public ::testing::Test {
 protected:
  // The state outlives each test, so whatever a test may change and a later one relies on is put
  // back here, including the scales and zoom step that the conversion test overwrites.
  void SetUp() override {
    ClearIgnoreMask(state);
    state.maskDrawing = true;
    state.maskCornerSet = false;
    state.mouseRow = state.mouseColumn = 0;
    state.rubberBandRow = state.rubberBandColumn = 0;
    state.zoomSelected = 0;
    state.scale100 = 1;
    state.scale60 = 0.65;
  }

  // The cursor moves to a frame point and the user clicks there.
  MaskClick ClickAt(FramePoint point) {
    UpdateMaskCursor(state, point);
    return ClickMaskCorner(state);
  }

  int MarkedPixels() const { return static_cast<int>(std::count(state.ignoreMask.begin(), state.ignoreMask.end(), 1)); }
  bool Marked(int row, int column) const {
    return state.ignoreMask[static_cast<std::size_t>(row) * kImageColumns + static_cast<std::size_t>(column)] != 0;
  }

  // Built on first use and then shared by every test of the fixture, so nothing starts from a
  // fresh state without SetUp.
  static SharedState& Shared() {
    static const std::unique_ptr<SharedState> shared = InitializeSharedState();
    return *shared;
  }

  SharedState& state = Shared();
};

TEST_F(IgnoreMaskTest, CornersInAnyOrderMarkTheSameRectangle) {
  struct Case {
    std::string name;
    FramePoint first, second;
  };
  const std::vector<Case> cases = {
      {"top-left first", {100, 200}, {110, 215}},
      {"bottom-right first", {110, 215}, {100, 200}},
      {"top-right first", {100, 215}, {110, 200}},
      {"bottom-left first", {110, 200}, {100, 215}},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    // Google Test runs SetUp once per test, not once per table row. Without this call the previous
    // rectangle would still be marked and the count after the first corner would not be 0.
    SetUp();
    EXPECT_EQ(ClickAt(testCase.first), MaskClick::FirstCorner);
    EXPECT_TRUE(state.maskCornerSet);
    EXPECT_EQ(MarkedPixels(), 0) << "the first corner marks nothing yet";
    EXPECT_EQ(ClickAt(testCase.second), MaskClick::RectangleAdded);
    EXPECT_FALSE(state.maskCornerSet);
    EXPECT_EQ((FramePoint{state.maskCorner2Row, state.maskCorner2Column}), testCase.second);
    // Both corners belong to the rectangle: rows 100..110 are 11 and columns 200..215 are 16.
    EXPECT_EQ(MarkedPixels(), 11 * 16);
    for (const FramePoint inside : {FramePoint{100, 200}, FramePoint{110, 215}, FramePoint{105, 207}}) {
      EXPECT_TRUE(Marked(inside.row, inside.column)) << inside.row << "," << inside.column;
    }
  }
}

TEST_F(IgnoreMaskTest, TwoClicksOnOnePointMarkOnePixel) {
  ClickAt({959, 1279});
  ClickAt({959, 1279});
  EXPECT_EQ(MarkedPixels(), 1);
  EXPECT_TRUE(Marked(959, 1279));
}

TEST_F(IgnoreMaskTest, RectanglesAddUpToTheirUnion) {
  ClickAt({0, 0});
  ClickAt({9, 9});
  ClickAt({14, 14});
  ClickAt({5, 5});
  // The squares cover 0..9 and 5..14 in each direction. They share 5..9, which is 5 * 5 pixels
  // that must be counted once.
  EXPECT_EQ(MarkedPixels(), 100 + 100 - 25);
}

TEST_F(IgnoreMaskTest, BandFollowsTheCursorOnlyWhileTheFirstCornerIsPlaced) {
  ClickAt({100, 100});
  ClickAt({200, 300});
  // With the rectangle complete, this move changes the recorded cursor but must leave the band at
  // its last corner, (200, 300).
  UpdateMaskCursor(state, {50, 60});
  EXPECT_EQ((FramePoint{state.rubberBandRow, state.rubberBandColumn}), (FramePoint{200, 300})) << "no corner placed";

  ClickMaskCorner(state);
  EXPECT_EQ((FramePoint{state.rubberBandRow, state.rubberBandColumn}), (FramePoint{50, 60}))
      << "a click without moving starts the band at its corner, not at the last rectangle";
  UpdateMaskCursor(state, {70, 90});
  EXPECT_EQ((FramePoint{state.rubberBandRow, state.rubberBandColumn}), (FramePoint{70, 90}));
  EXPECT_EQ((FramePoint{state.maskCorner1Row, state.maskCorner1Column}), (FramePoint{50, 60}));
}

TEST_F(IgnoreMaskTest, ClearMaskKeepsACornerThatIsPlaced) {
  ClickAt({10, 10});
  ClickAt({20, 20});
  ClickAt({300, 400});
  UpdateMaskCursor(state, {310, 420});
  ClearIgnoreMask(state);
  EXPECT_EQ(MarkedPixels(), 0);
  EXPECT_TRUE(state.maskDrawing);
  EXPECT_TRUE(state.maskCornerSet);
  EXPECT_EQ((FramePoint{state.rubberBandRow, state.rubberBandColumn}), (FramePoint{310, 420}))
      << "the band stays shown";
  // The click lands where the cursor last moved, (310, 420), and pairs with the corner kept at
  // (300, 400): 11 rows by 21 columns.
  EXPECT_EQ(ClickMaskCorner(state), MaskClick::RectangleAdded);
  EXPECT_EQ(MarkedPixels(), 11 * 21);
}

TEST_F(IgnoreMaskTest, EndDrawLeavesTheCornerPlacedAndIgnoresClicksUntilDrawingResumes) {
  ClickAt({300, 400});
  ToggleMaskDrawing(state);
  EXPECT_FALSE(state.maskDrawing);
  EXPECT_EQ(ClickMaskCorner(state), MaskClick::Ignored);
  EXPECT_TRUE(state.maskCornerSet);
  EXPECT_EQ(MarkedPixels(), 0);
  ToggleMaskDrawing(state);
  // The corner placed before the pause is still the first one, so this click completes rows
  // 300..301 and columns 400..401, 4 pixels.
  EXPECT_EQ(ClickAt({301, 401}), MaskClick::RectangleAdded);
  EXPECT_EQ(MarkedPixels(), 4);
}

TEST_F(IgnoreMaskTest, PicturePixelsBecomeFramePixelsAtEachZoomStep) {
  struct Case {
    std::string name;
    double scale100, scale60;
    int zoomStep;
    int x, y;  // picture-box pixel
    FramePoint expected;
  };
  // x gives the column and y the row, each divided by the scale of the zoom step, cut to a whole
  // number and held to the image. At 60%, (100, 50) gives 100 / 0.65 = 153.8 and 50 / 0.65 = 76.9,
  // hence {76, 153}. The 80% results fit a scale midway between the two, 0.825: 1055 / 0.825 =
  // 1278.8 becomes 1278. The INT_MAX and INT_MIN row needs the limits to hold without integer
  // overflow.
  const std::vector<Case> cases = {
      {"100% top-left", 1, 0.65, 0, 0, 0, {0, 0}},
      {"100% bottom-right", 1, 0.65, 0, 1279, 959, {959, 1279}},
      {"100% inside", 1, 0.65, 0, 640, 321, {321, 640}},
      {"80% bottom-right of 1056 x 792", 1, 0.65, 1, 1055, 791, {958, 1278}},
      {"80% inside", 1, 0.65, 1, 100, 50, {60, 121}},
      {"60% bottom-right of 832 x 624", 1, 0.65, 2, 831, 623, {958, 1278}},
      {"60% inside", 1, 0.65, 2, 100, 50, {76, 153}},
      {"144 dpi 100% bottom-right of 1920 x 1440", 1.5, 0.975, 0, 1919, 1439, {959, 1279}},
      {"144 dpi 60% inside", 1.5, 0.975, 2, 100, 50, {51, 102}},
      {"left of and above the image", 1, 0.65, 0, -8, -31, {0, 0}},
      {"beyond the image", 1, 0.65, 2, 2000, 1500, {959, 1279}},
      {"far beyond any screen", 1, 0.65, 2, INT_MAX, INT_MIN, {0, 1279}},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    state.scale100 = testCase.scale100;
    state.scale60 = testCase.scale60;
    state.zoomSelected = testCase.zoomStep;
    EXPECT_EQ(FramePointInPicture(state, testCase.x, testCase.y), testCase.expected);
  }
}

}  // namespace
}  // namespace corvane
