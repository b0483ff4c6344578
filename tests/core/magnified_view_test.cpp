/*
 * Magnifies the surroundings of the centre tenfold in place and checks the result, first at chosen
 * display pixels and then against a plain reimplementation over the whole image. Display pixel
 * (480, 640) shows the centre, and each display pixel away from it is a tenth of a source pixel.
 * The work image is both source and target, so anything needed from the source must be computed or
 * copied before DrawMagnifiedView runs.
 */
#include "app/core/magnified_view.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/checked_arithmetic.h"
#include "app/core/frame_display.h"
#include "app/core/image_markers.h"
#include "tests/core/marker_pixels.h"

namespace corvane {
namespace {

class MagnifiedViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state->centerX = 480;
    state->centerY = 640;
    // Each source pixel's value tells its row and column apart near the centre.
    for (int row = 0; row < kImageRows; ++row) {
      for (int column = 0; column < kImageColumns; ++column) {
        state->workImage[static_cast<std::size_t>(row) * kImageColumns + column] = (row % 10) * 10 + column % 10;
      }
    }
  }

  // The same pattern that SetUp writes, worked out from the coordinates because the drawn view has
  // replaced the image: (481, 646) gives 1 * 10 + 6 = 16.
  int Source(int row, int column) const { return (row % 10) * 10 + column % 10; }

  std::unique_ptr<SharedState> state = InitializeSharedState();
};

TEST_F(MagnifiedViewTest, ShowsTheCentreTenTimesLargerAtTheMiddleOfTheView) {
  state->workImage[480 * kImageColumns + 670] = kPoleMarkerCode;  // a marker of the full view
  DrawMagnifiedView(*state, 490, 640);
  struct Case {
    std::string name;
    Pixel display;
    int value;
  };
  // A display pixel maps to 480 + (row - 480) / 10 and 640 + (column - 640) / 10. Column 725 is
  // therefore source 648.5, inside the arm's reach of 9, and column 730 is 649.0, just outside it.
  // Column 940 is source 670, where the full view's marker was put; it must come out as 0.
  const std::vector<Case> cases = {
      {"the centre is on the crosshair", {480, 640}, kCrosshairCode},
      {"the arm ends 8.5 source pixels out", {480, 725}, kCrosshairCode},
      {"beyond the arm", {480, 730}, Source(480, 649)},
      {"the arm is 1.9 source pixels thick", {489, 700}, kCrosshairCode},
      {"beside the arm", {490, 700}, Source(481, 646)},
      {"the pole disc, 9 source pixels about the pole", {580, 640}, kPoleMarkerCode},
      {"the disc's edge 8.9 source pixels out", {580, 729}, kPoleMarkerCode},
      {"beyond the disc", {580, 730}, Source(490, 649)},
      {"the full view's marker is not magnified", {480, 940}, 0},
      {"a source row of 480.5 takes the even row 480", {485, 900}, Source(480, 666)},
      {"a source row of 482.5 takes the even row 482", {505, 900}, Source(482, 666)},
      {"the top-left corner shows source (432, 576)", {0, 0}, Source(432, 576)},
  };
  for (const Case& testCase : cases) {
    EXPECT_EQ(ValueAt(state->workImage, testCase.display.first, testCase.display.second), testCase.value)
        << testCase.name;
  }
}

TEST_F(MagnifiedViewTest, SourcePointsBeyondTheImageTakeTheNearestBorderPixel) {
  state->centerX = 3;
  state->centerY = 1276;
  // The pattern ends at 99, so 200 sets this corner pixel apart from it.
  state->workImage[0 * kImageColumns + 1279] = 200;
  DrawMagnifiedView(*state, 500, 500);
  EXPECT_EQ(ValueAt(state->workImage, 0, 1279), 200);
  EXPECT_EQ(ValueAt(state->workImage, 0, 1100), 200) << "source (-45, 1322) held to (0, 1279)";
  // Row 959 maps to 3 + 47.9 = 50.9, which rounds to 51, and column 0 to 1276 - 64 = 1212.
  EXPECT_EQ(ValueAt(state->workImage, 959, 0), Source(51, 1212));
}

// The view as the procedure states it: every display pixel from a copy of the whole image.
std::vector<int> PlainMagnifiedView(const SharedState& state, double poleRow, double poleColumn) {
  std::vector<int> view(kImagePixels);
  for (int row = 0; row < kImageRows; ++row) {
    const double sourceRow = state.centerX + (row - 480) / 10.0;
    for (int column = 0; column < kImageColumns; ++column) {
      const double sourceColumn = state.centerY + (column - 640) / 10.0;
      int& pixel = view[static_cast<std::size_t>(row) * kImageColumns + column];
      // The crosshair is tested before the disc, so it wins where they overlap. Both tests take
      // the unrounded source point, which lets their edges fall between source pixels.
      if (OnCrosshair(state.centerX, state.centerY, sourceRow, sourceColumn)) {
        pixel = kCrosshairCode;
      } else if (InPoleDisc(poleRow, poleColumn, sourceRow, sourceColumn)) {
        pixel = kPoleMarkerCode;
      } else {
        // Rounding comes before clamping: 959.5 rounds to 960 and is then held to 959.
        const int value = ValueAt(state.workImage, std::clamp(RoundHalfEvenChecked<int>(sourceRow), 0, 959),
                                  std::clamp(RoundHalfEvenChecked<int>(sourceColumn), 0, 1279));
        // A marker already drawn in the source would appear enlarged beside the disc drawn here,
        // so its pixels turn to 0.
        pixel = value == kPoleMarkerCode ? 0 : value;
      }
    }
  }
  return view;
}

TEST_F(MagnifiedViewTest, MatchesTheWholeImageProcedureAndLeavesDetectionsImagesAlone) {
  struct Case {
    double centerRow, centerColumn, poleRow, poleColumn;
  };
  // The centres include ones near opposite corners, where much of the view lies beyond the image,
  // and fractions that put source points on or near rounding halves.
  const Case cases[] = {{480.05, 640.95, 481.3, 633.7},
                        {0.45, 0.55, 3, 4},
                        {959.5, 1279.5, 955, 1270},
                        {47.95, 64.05, 50, 60},
                        {311.25, 1000.75, 300, 1010}};
  // Neighbouring pixels get different values, so a sample taken one row or column off shows up.
  for (std::size_t i = 0; i < state->workImage.size(); ++i) state->workImage[i] = static_cast<int>(i * 7919 % 1005);
  state->detectionImage.assign(kImagePixels, 17);
  state->labelImage.assign(kImagePixels, 23);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.centerRow) + "," + std::to_string(c.centerColumn));
    state->centerX = c.centerRow;
    state->centerY = c.centerColumn;
    // The expected view reads the work image, so it has to be built before the call below
    // overwrites it.
    const std::vector<int> expected = PlainMagnifiedView(*state, c.poleRow, c.poleColumn);
    const std::vector<int> before = state->workImage;
    DrawMagnifiedView(*state, c.poleRow, c.poleColumn);
    EXPECT_EQ(state->workImage, expected);
    // Without this the next case would magnify a view that is already magnified.
    state->workImage = before;
  }
  // Detection clears only what it set itself, so another writer there would spoil the next frame.
  EXPECT_EQ(state->detectionImage, std::vector<int>(kImagePixels, 17));
  EXPECT_EQ(state->labelImage, std::vector<int>(kImagePixels, 23));
}

}  // namespace
}  // namespace corvane
