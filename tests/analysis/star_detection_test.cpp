#include "app/analysis/star_detection.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/analysis/analysis_fixture.h"

namespace corvane {
namespace {

using StarDetectionTest = DetectionTest;

struct BackgroundCase {
  std::string name;
  int row;
  int column;
  int value;
  int expected;
};

// A lone pixel on a black frame: the interior keeps its value, a border pixel (whose clipped
// window's other pixels are all 0) loses 1.
TEST_F(StarDetectionTest, LonePixelKeepsItsValueInsideAndLosesOneInTheBorderBands) {
  const std::vector<BackgroundCase> cases = {
      {"interior", 500, 600, 50, 50},
      {"first interior row and column", 6, 6, 50, 50},
      {"last interior row and column", 953, 1273, 50, 50},
      {"top row", 0, 600, 50, 49},
      {"last top band row", 5, 600, 50, 49},
      {"first bottom band row", 954, 600, 50, 49},
      {"left band", 500, 5, 50, 49},
      {"right band", 500, 1274, 50, 49},
      {"corner", 959, 1279, 50, 49},
  };
  for (const BackgroundCase& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    std::fill(state.workImage.begin(), state.workImage.end(), 0);
    PixelAt(state.workImage, testCase.row, testCase.column) = testCase.value;
    FindStars(state, *work, true);
    EXPECT_EQ(PixelAt(state.detectionImage, testCase.row, testCase.column), testCase.expected);
    EXPECT_EQ(std::count(state.detectionImage.begin(), state.detectionImage.end(), 0), kImagePixels - 1);
  }
}

TEST_F(StarDetectionTest, BackgroundIsTheMeanOfTheOtherWindowPixels) {
  // Interior: 168 other pixels of 3, one of them 4: sum 505, floor(505 / 168) = 3.
  std::fill(state.workImage.begin(), state.workImage.end(), 0);
  FillRectangle(state.workImage, 494, 594, 13, 13, 3);
  PixelAt(state.workImage, 500, 600) = 10;
  PixelAt(state.workImage, 494, 594) = 4;
  FindStars(state, *work, true);
  EXPECT_EQ(PixelAt(state.detectionImage, 500, 600), 7);

  // Corner (0, 0): a 7 x 7 window, 48 other pixels; the mean is rounded up.
  for (const auto& [others, expected] : {std::pair{96, 98}, {97, 97}, {0, 99}}) {
    SCOPED_TRACE(others);
    std::fill(state.workImage.begin(), state.workImage.end(), 0);
    PixelAt(state.workImage, 0, 0) = 100;
    PixelAt(state.workImage, 6, 6) = others;
    FindStars(state, *work, true);
    EXPECT_EQ(PixelAt(state.detectionImage, 0, 0), expected);
  }
}

struct BlobCase {
  std::string name;
  int rows;
  int columns;
  int value;
  bool saturatedPixel;
  bool kept;
};

TEST_F(StarDetectionTest, KeepsBlobsOfFourToEightyPixelsWithEnoughFlux) {
  const std::vector<BlobCase> cases = {
      {"3 pixels", 1, 3, 100, false, false},
      {"4 pixels, flux 16, mean 4", 2, 2, 4, false, true},
      {"4 pixels, flux 12", 2, 2, 3, false, false},
      {"8 pixels, flux 16, mean 2", 2, 4, 2, false, false},
      {"6 pixels, flux 18, mean exactly 3", 2, 3, 3, false, true},
      {"80 pixels", 8, 10, 100, false, true},
      {"81 pixels", 9, 9, 100, false, false},
      {"bright blob with one saturated pixel", 3, 3, 200, true, false},
  };
  for (const BlobCase& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    std::fill(state.workImage.begin(), state.workImage.end(), 0);
    std::fill(state.saturationMask.begin(), state.saturationMask.end(), 0);
    FillRectangle(state.workImage, 400, 600, testCase.rows, testCase.columns, testCase.value);
    if (testCase.saturatedPixel) PixelAt(state.saturationMask, 401, 601) = 1;
    FindStars(state, *work, true);
    EXPECT_EQ(state.detectedStarCount, testCase.kept ? 1 : 0);
  }
}

TEST_F(StarDetectionTest, CentroidIsIntensityWeighted) {
  FillRectangle(state.workImage, 100, 200, 1, 2, 10);
  FillRectangle(state.workImage, 101, 200, 1, 2, 30);
  FindStars(state, *work, true);
  ASSERT_EQ(state.detectedStarCount, 1);
  EXPECT_DOUBLE_EQ(state.starRows[0], 100.75);
  EXPECT_DOUBLE_EQ(state.starColumns[0], 200.5);
}

TEST_F(StarDetectionTest, BlobsTouchingAtACornerAreOneStar) {
  FillRectangle(state.workImage, 100, 100, 2, 2, 20);
  FillRectangle(state.workImage, 102, 102, 2, 2, 20);
  FillRectangle(state.workImage, 300, 100, 2, 2, 20);  // one column of gap: two stars
  FillRectangle(state.workImage, 302, 103, 2, 2, 20);
  FindStars(state, *work, true);
  ASSERT_EQ(state.detectedStarCount, 3);
  EXPECT_DOUBLE_EQ(state.starRows[0], 101.5);
  EXPECT_DOUBLE_EQ(state.starColumns[0], 101.5);
  EXPECT_EQ(state.labelPixelCounts[0], 8);
}

// 3072 blobs of 2 x 2 pixels, 16 apart so that no box holds two: every pixel of a blob keeps
// 99 (100 minus floor(300 / 168)), 12288 pixels in all.
void DrawBlobGrid(std::vector<int>& image) {
  int drawn = 0;
  for (int row = 16; row < kImageRows - 16 && drawn < 3072; row += 16) {
    for (int column = 16; column < kImageColumns - 16 && drawn < 3072; column += 16, ++drawn) {
      FillRectangle(image, row, column, 2, 2, 100);
    }
  }
  ASSERT_EQ(drawn, 3072);
}

TEST_F(StarDetectionTest, ThresholdLeavesAtMostOnePercentOfTheFrame) {
  DrawBlobGrid(state.workImage);
  FindStars(state, *work, true);
  EXPECT_EQ(state.detectedStarCount, 3072) << "12288 pixels do not exceed one per cent";
  EXPECT_EQ(PixelAt(state.detectionImage, 16, 16), 99);

  // One more pixel, brighter: now the level of the blobs is the threshold, and nothing is left
  // above it but the lone pixel, which is no star.
  PixelAt(state.workImage, 8, 8) = 200;
  FindStars(state, *work, true);
  EXPECT_EQ(state.detectedStarCount, 0);
  EXPECT_EQ(PixelAt(state.detectionImage, 16, 16), 0);
  EXPECT_EQ(PixelAt(state.detectionImage, 8, 8), 101);
}

TEST_F(StarDetectionTest, EmptyFrameAndFrameFullOfLonePixelsGiveNoStars) {
  FindStars(state, *work, true);
  EXPECT_EQ(state.detectedStarCount, 0);
  // Pixels of 255, 7 apart: no box holds two, so each keeps 255 (254 in the border bands), and
  // there are far more than one per cent of them: the threshold is 255.
  for (int row = 0; row < kImageRows; row += 7) {
    for (int column = 0; column < kImageColumns; column += 7) PixelAt(state.workImage, row, column) = 255;
  }
  FindStars(state, *work, true);
  EXPECT_EQ(state.detectedStarCount, 0);
  EXPECT_EQ(std::count(state.detectionImage.begin(), state.detectionImage.end(), 0), kImagePixels);
}

TEST_F(StarDetectionTest, IgnoredPixelsAndTheRectangleBeingDrawnAreCleared) {
  struct Case {
    std::string name;
    int corner1Row, corner1Column, rubberRow, rubberColumn;
  };
  // Blobs near three corners of the frame; the rectangles reach past the image border.
  const std::vector<Case> cases = {
      {"band beyond the bottom right", 900, 1200, 1500, 2000},
      {"band beyond the bottom right, corners swapped", 1500, 2000, 900, 1200},
      {"band beyond the top left", 50, 50, -30, -400},
  };
  const auto drawBlobs = [&] {
    std::fill(state.workImage.begin(), state.workImage.end(), 0);
    FillRectangle(state.workImage, 20, 20, 2, 2, 50);  // top left
    FillRectangle(state.workImage, 930, 1250, 2, 2, 50);  // bottom right
    FillRectangle(state.workImage, 930, 20, 2, 2, 50);  // bottom left, never cleared
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    drawBlobs();
    state.maskCornerSet = true;
    state.maskCorner1Row = testCase.corner1Row;
    state.maskCorner1Column = testCase.corner1Column;
    state.rubberBandRow = testCase.rubberRow;
    state.rubberBandColumn = testCase.rubberColumn;
    FindStars(state, *work, true);
    EXPECT_EQ(state.detectedStarCount, 2);
  }

  drawBlobs();
  state.maskCornerSet = false;
  FillRectangle(state.ignoreMask, 925, 1245, 10, 10, std::uint8_t{1});
  FindStars(state, *work, true);
  ASSERT_EQ(state.detectedStarCount, 2);
  EXPECT_LT(state.starColumns[0], 100);
  EXPECT_LT(state.starColumns[1], 100);
}

TEST_F(StarDetectionTest, SecondPassKeepsStarsThatReappearWithinOneAndAHalfPixels) {
  struct Case {
    std::string name;
    bool alongRows;
    int secondStart;  // first row (or column) of the second-pass blob
    int secondSize;  // its extent in that direction
    int lastLineValue;  // value of its last row (or column); the others 10
    bool matched;
  };
  // The first-pass blob is 2 x 2 at (100..101, 200..201) of value 10: centroid (100.5, 200.5).
  const std::vector<Case> cases = {
      {"rows, 1.25 away", true, 101, 2, 30, true},  // centroid row 101.75
      {"rows, exactly 1.5 away", true, 101, 3, 10, false},  // centroid row 102
      {"columns, 1.25 away", false, 201, 2, 30, true},  // centroid column 201.75
      {"columns, exactly 1.5 away", false, 201, 3, 10, false},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    std::fill(state.workImage.begin(), state.workImage.end(), 0);
    FillRectangle(state.workImage, 100, 200, 2, 2, 10);
    FindStars(state, *work, true);
    ASSERT_EQ(state.detectedStarCount, 1);

    std::fill(state.workImage.begin(), state.workImage.end(), 0);
    if (testCase.alongRows) {
      FillRectangle(state.workImage, testCase.secondStart, 200, testCase.secondSize, 2, 10);
      FillRectangle(state.workImage, testCase.secondStart + testCase.secondSize - 1, 200, 1, 2, testCase.lastLineValue);
    } else {
      FillRectangle(state.workImage, 100, testCase.secondStart, 2, testCase.secondSize, 10);
      FillRectangle(state.workImage, 100, testCase.secondStart + testCase.secondSize - 1, 2, 1, testCase.lastLineValue);
    }
    FindStars(state, *work, false);
    ASSERT_EQ(state.detectedStarCount, testCase.matched ? 1 : 0);
    if (testCase.matched) {
      EXPECT_DOUBLE_EQ(state.starFlux[0], 80);  // the second pass's flux and position
      EXPECT_EQ(state.starPixelCounts[0], 4);
      EXPECT_DOUBLE_EQ(state.starRows[0], testCase.alongRows ? 101.75 : 100.5);
      EXPECT_DOUBLE_EQ(state.starColumns[0], testCase.alongRows ? 200.5 : 201.75);
      EXPECT_EQ(state.starLabels[0], 1);
    }
  }
}

TEST_F(StarDetectionTest, SortByFluxFollowsTheExactExchanges) {
  struct Case {
    std::vector<int> values;  // 2 x 2 blobs in scan order, flux 4 x value
    std::vector<int> expected;  // scan-order indices, brightest first
  };
  const std::vector<Case> cases = {
      {{4, 4, 8}, {2, 1, 0}},
      {{8, 4, 4}, {0, 1, 2}},
      {{4, 8, 4}, {1, 0, 2}},
      {{4, 4, 4, 8}, {3, 1, 2, 0}},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(::testing::PrintToString(testCase.values));
    std::fill(state.workImage.begin(), state.workImage.end(), 0);
    for (std::size_t i = 0; i < testCase.values.size(); ++i) {
      FillRectangle(state.workImage, 100 + 50 * static_cast<int>(i), 100, 2, 2, testCase.values[i]);
    }
    FindStars(state, *work, true);
    FindStars(state, *work, false);
    ASSERT_EQ(state.detectedStarCount, static_cast<int>(testCase.values.size()));
    for (std::size_t k = 0; k < testCase.expected.size(); ++k) {
      EXPECT_DOUBLE_EQ(state.starRows[k], 100.5 + 50 * testCase.expected[k]) << "place " << k;
      EXPECT_EQ(state.starLabels[k], testCase.expected[k] + 1) << "place " << k;
    }
  }
}

TEST_F(StarDetectionTest, ValuesOutsideByteRangeAreRejected) {
  for (const int value : {-1, 256}) {
    SCOPED_TRACE(value);
    PixelAt(state.workImage, 10, 10) = value;
    EXPECT_THROW(FindStars(state, *work, true), std::invalid_argument);
  }
}

}  // namespace
}  // namespace corvane
