/*
 * Draws the crosshair, the rubber band and the ignore mask into the work image, then reads the
 * coded pixels back as sets or single values. The fixture gives each test its own state, in which
 * the test sets the centre, the corners or the mask before it calls a Draw function. Tables that
 * run several cases on one state refill the image first, because pixels left by the previous case
 * would be counted again.
 */
#include "app/core/guidance_overlay.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/frame_display.h"
#include "tests/core/marker_pixels.h"

namespace corvane {
namespace {

class GuidanceOverlayTest : public ::testing::Test {
 protected:
  std::unique_ptr<SharedState> state = InitializeSharedState();
};

TEST_F(GuidanceOverlayTest, CrosshairArmsReachLessThanNinePixelsAndAreOneOrTwoPixelsThick) {
  struct Case {
    std::string name;
    double row, column;
    std::size_t pixels;
    Pixel farthestOnArm;  // the last pixel of the right arm
    Pixel beyondArm;
  };
  // An arm covers the pixels less than 9 from the centre: 8 either side of a whole coordinate
  // makes 17, and 8.5 either side of a half makes 18. Pixels shared by both arms are subtracted
  // once, as in 2 * 17 + 18 - 2 = 50.
  const std::vector<Case> cases = {
      {"whole-numbered: one pixel thick", 480, 640, 17 + 17 - 1, {480, 648}, {480, 649}},
      {"half row: the horizontal arm two rows thick", 480.5, 640, 2 * 17 + 18 - 2, {481, 648}, {481, 649}},
      {"off both grids: both arms two thick", 480.5, 640.5, 2 * 18 + 2 * 18 - 4, {481, 649}, {481, 650}},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    state->workImage.assign(kImagePixels, 7);
    state->centerX = testCase.row;
    state->centerY = testCase.column;
    DrawCrosshair(*state);
    EXPECT_EQ(PixelsWithCode(state->workImage, kCrosshairCode).size(), testCase.pixels);
    EXPECT_EQ(ValueAt(state->workImage, testCase.farthestOnArm.first, testCase.farthestOnArm.second), kCrosshairCode);
    EXPECT_EQ(ValueAt(state->workImage, testCase.beyondArm.first, testCase.beyondArm.second), 7);
  }
}

// Pixels are stored row after row, so an unclipped column 1280 of row 2 would land on row 3,
// column 0 and raise the count.
TEST_F(GuidanceOverlayTest, CrosshairAtTheCornerIsClippedToTheImage) {
  state->centerX = 2;
  state->centerY = 1278;
  DrawCrosshair(*state);
  const std::set<Pixel> crosshair = PixelsWithCode(state->workImage, kCrosshairCode);
  // Rows 0..10 of column 1278, columns 1270..1279 of row 2.
  EXPECT_EQ(crosshair.size(), 11u + 10u - 1u);
  EXPECT_TRUE(crosshair.contains({0, 1278}));
  EXPECT_TRUE(crosshair.contains({2, 1279}));
}

TEST_F(GuidanceOverlayTest, RubberBandFillsTheRectangleBetweenItsCornersInAnyOrder) {
  struct Case {
    std::string name;
    int firstRow, firstColumn, bandRow, bandColumn;
  };
  const std::vector<Case> cases = {
      {"top-left first", 5, 15, 10, 20},
      {"bottom-right first", 10, 20, 5, 15},
      {"other diagonal", 5, 20, 10, 15},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    state->workImage.assign(kImagePixels, 0);
    state->maskCornerSet = true;
    state->maskCorner1Row = testCase.firstRow;
    state->maskCorner1Column = testCase.firstColumn;
    state->rubberBandRow = testCase.bandRow;
    state->rubberBandColumn = testCase.bandColumn;
    DrawRubberBand(*state);
    const std::set<Pixel> band = PixelsWithCode(state->workImage, kRubberBandCode);
    EXPECT_EQ(band.size(), 6u * 6u);
    // Pixels sort by row and then column, so the first and last of the set are the top-left and
    // bottom-right corners.
    EXPECT_EQ(*band.begin(), Pixel(5, 15));
    EXPECT_EQ(*band.rbegin(), Pixel(10, 20));
  }

  // The last case's coordinates stay in the state, so the cleared flag alone has to keep the band
  // away.
  state->workImage.assign(kImagePixels, 0);
  state->maskCornerSet = false;
  DrawRubberBand(*state);
  EXPECT_TRUE(PixelsWithCode(state->workImage, kRubberBandCode).empty()) << "no corner placed";
}

TEST_F(GuidanceOverlayTest, IgnoreMaskIsDrawnOverTheMarker) {
  state->workImage.assign(kImagePixels, 0);
  state->workImage[100 * kImageColumns + 200] = kPoleMarkerCode;
  state->ignoreMask[100 * kImageColumns + 200] = 1;
  state->ignoreMask[959 * kImageColumns + 1279] = 1;
  DrawIgnoreMask(*state);
  EXPECT_EQ(PixelsWithCode(state->workImage, kIgnoreMaskCode), (std::set<Pixel>{{100, 200}, {959, 1279}}));
}

}  // namespace
}  // namespace corvane
