/*
 * Draws the pole marker into a blank image and checks its pixels: a disc while the rounded pole
 * lies inside the image, otherwise an arrow at the border or corner beyond which it lies.
 * ClampPole makes that choice through its border code, so its table comes first and the shape
 * tests build on it. One border arrow and one corner arrow are checked pixel by pixel, and the
 * others are compared with them after mirroring or swapping coordinates.
 */
#include "app/core/pole_marker.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/checked_arithmetic.h"
#include "app/core/frame_display.h"
#include "tests/core/marker_pixels.h"

namespace corvane {
namespace {

// Each call starts from its own image of zeros, so the sets of two calls can be compared directly.
std::set<Pixel> MarkerOf(double poleRow, double poleColumn) {
  std::vector<int> image(kImagePixels, 0);
  DrawPoleMarker(image, poleRow, poleColumn);
  return PixelsWithCode(image, kPoleMarkerCode);
}

TEST(PoleMarkerTest, RoundsHalfToEvenAndCodesTheBorderBeyondWhichThePoleLies) {
  struct Case {
    std::string name;
    double row, column;
    ClampedPole expected;
  };
  // Rounding comes before the border test, and halves go to the even neighbour. So 958.5 becomes
  // 958 and stays inside, while 959.5 becomes 960, is held to row 959 and gets code 6. Code 0
  // means inside; a pole beyond two borders gets a corner code of its own, such as 4 for the
  // top-left.
  const std::vector<Case> cases = {
      {"inside", 512.3, 640.7, {512, 641, 0}},
      {"959.5 rounds to 960: bottom", 959.5, 10, {959, 10, 6}},
      {"958.5 rounds to 958: inside", 958.5, 10, {958, 10, 0}},
      {"-0.5 rounds to 0: inside", -0.5, 0, {0, 0, 0}},
      {"top", -40.2, 700, {0, 700, 3}},
      {"left", 500, -3, {500, 0, 1}},
      {"1279.5 rounds to 1280: right", 10, 1279.5, {10, 1279, 2}},
      {"top-left", -5, -5, {0, 0, 4}},
      {"top-right", -5, 1300, {0, 1279, 5}},
      {"bottom-left", 1000, -1, {959, 0, 7}},
      {"bottom-right", 1000, 1280, {959, 1279, 8}},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    const ClampedPole pole = ClampPole(testCase.row, testCase.column);
    EXPECT_EQ(pole.row, testCase.expected.row);
    EXPECT_EQ(pole.column, testCase.expected.column);
    EXPECT_EQ(pole.borderCode, testCase.expected.borderCode);
  }
  // The rounded value does not fit an integer, so the call must throw before any clamping could
  // hide the overflow.
  EXPECT_THROW(ClampPole(1e300, 0), ArithmeticOverflow);
}

TEST(PoleMarkerTest, DiscIsCentredOnTheUnroundedPole) {
  // From 512.3, row 504 is 8.3 away and row 521 is 8.7, both inside, while 503 and 522 are 9.3 and
  // 9.7 away. A disc centred on the rounded 512 would give the two sides equal reach.
  const std::set<Pixel> disc = MarkerOf(512.3, 640.7);
  struct Case {
    Pixel pixel;
    bool inside;
  };
  // Each pair straddles the radius of 9 on one side; the centre's fractions make the sides differ.
  const std::vector<Case> cases = {
      {{512, 641}, true}, {{504, 641}, true},  {{503, 641}, false}, {{521, 641}, true},  {{522, 641}, false},
      {{512, 632}, true}, {{512, 631}, false}, {{512, 649}, true},  {{512, 650}, false},
  };
  for (const Case& testCase : cases) {
    EXPECT_EQ(disc.contains(testCase.pixel), testCase.inside) << testCase.pixel.first << "," << testCase.pixel.second;
  }
}

TEST(PoleMarkerTest, DiscAtTheBorderIsClippedToTheImage) {
  // The pole rounds to row 958 and still gets a disc, whose lower part would pass row 959. Row 950
  // is 8.5 above the centre and row 949 is 9.5.
  const std::set<Pixel> disc = MarkerOf(958.5, 10);
  EXPECT_TRUE(disc.contains({959, 10}));
  EXPECT_TRUE(disc.contains({950, 10}));
  EXPECT_FALSE(disc.contains({949, 10}));
  EXPECT_EQ(disc.rbegin()->first, 959);
}

TEST(PoleMarkerTest, BorderArrowHasItsTipOnTheBorderAndItsShaftSeventyPixelsDeep) {
  // The pole above the image: the arrow stands on row 0 at the pole's column.
  const std::set<Pixel> arrow = MarkerOf(-40.2, 700);
  for (int row = 0; row < 70; ++row) {
    for (int column = 699; column <= 701; ++column) EXPECT_TRUE(arrow.contains({row, column})) << row << "," << column;
  }
  EXPECT_FALSE(arrow.contains({70, 700}));
  EXPECT_FALSE(arrow.contains({0, 698}));
  EXPECT_FALSE(arrow.contains({0, 702}));
  // The arms open to 18 pixels either side at depth 34 and stop there.
  for (const int column : {682, 683, 684, 716, 717, 718}) EXPECT_TRUE(arrow.contains({34, column})) << column;
  EXPECT_FALSE(arrow.contains({34, 681}));
  EXPECT_FALSE(arrow.contains({34, 719}));
  EXPECT_FALSE(arrow.contains({35, 682}));
  // The shaft's 210, then 2 more pixels at each of depths 2 and 3, 4 at 4 and 5, 6 at 6..34.
  EXPECT_EQ(arrow.size(), 396u);
}

TEST(PoleMarkerTest, BorderArrowsOfTheFourSidesAreOneShapeTurned) {
  const std::set<Pixel> top = MarkerOf(-40.2, 700);
  struct Case {
    std::string name;
    double row, column;
    Pixel (*fromTop)(Pixel);  // where the top arrow's pixel lies in this side's arrow
  };
  // Each pole keeps 700 as its position along its side, so the arrows line up after the turn. The
  // top arrow's tip (0, 700) goes to (959, 700) at the bottom, (700, 0) on the left and (700,
  // 1279) on the right.
  const std::vector<Case> cases = {
      {"bottom", 2000, 700,
       [](Pixel p) {
         return Pixel{959 - p.first, p.second};
       }},
      {"left", 700, -50,
       [](Pixel p) {
         return Pixel{p.second, p.first};
       }},
      {"right", 700, 1300,
       [](Pixel p) {
         return Pixel{p.second, 1279 - p.first};
       }},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    std::set<Pixel> expected;
    for (const Pixel& pixel : top) expected.insert(testCase.fromTop(pixel));
    EXPECT_EQ(MarkerOf(testCase.row, testCase.column), expected);
  }
}

TEST(PoleMarkerTest, BorderArrowNearACornerKeepsItsShaftInsideAndCutsTheArmBeyondTheBorder) {
  // (0.2, -3): left of the image at row 0, the tip held to row 1.
  const std::set<Pixel> arrow = MarkerOf(0.2, -3);
  for (int depth = 0; depth < 70; ++depth) {
    for (int row = 0; row <= 2; ++row) EXPECT_TRUE(arrow.contains({row, depth})) << row << "," << depth;
  }
  for (const int depth : {0, 1, 69}) EXPECT_FALSE(arrow.contains({3, depth})) << depth;
  // At depth 34 only the shaft and the lower arm remain; the upper arm lies above row 0.
  std::set<int> rowsAtDepth34;
  for (const Pixel& pixel : arrow) {
    if (pixel.second == 34) rowsAtDepth34.insert(pixel.first);
  }
  // The arm's 16 to 18 pixels from the tip's row 1 give rows 17..19. On the other side they would
  // be rows -17..-15.
  EXPECT_EQ(rowsAtDepth34, (std::set<int>{0, 1, 2, 17, 18, 19}));

  // The same clamp at the far end of a side: (-3, 1279.4) is above the image at column 1279.
  const std::set<Pixel> topRight = MarkerOf(-3, 1279.4);
  EXPECT_TRUE(topRight.contains({0, 1279}));
  EXPECT_TRUE(topRight.contains({69, 1277}));
  // Here the tip is held to column 1278, so the shaft covers columns 1277..1279 and 1276 stays
  // clear.
  EXPECT_FALSE(topRight.contains({69, 1276}));
}

TEST(PoleMarkerTest, CornerArrowPointsIntoItsCornerWhateverThePolesDistance) {
  const std::set<Pixel> topLeft = MarkerOf(-5, -5);
  // Both poles clamp to (0, 0) with the top-left code, so how far away they lie must not affect
  // the drawing.
  EXPECT_EQ(topLeft, MarkerOf(-4000, -9000));
  for (int n = 0; n < 50; ++n) EXPECT_TRUE(topLeft.contains({n, n})) << n;
  // The shape is not symmetric about its diagonal: (49, 50) belongs to it, but (50, 49) cannot,
  // because row 49 is the last one checked below.
  for (const Pixel& pixel : {Pixel{24, 49}, Pixel{49, 24}, Pixel{0, 1}, Pixel{1, 0}, Pixel{49, 50}, Pixel{25, 49}}) {
    EXPECT_TRUE(topLeft.contains(pixel)) << pixel.first << "," << pixel.second;
  }
  for (const Pixel& pixel : {Pixel{50, 50}, Pixel{0, 4}, Pixel{26, 49}, Pixel{22, 49}}) {
    EXPECT_FALSE(topLeft.contains(pixel)) << pixel.first << "," << pixel.second;
  }
  EXPECT_EQ(topLeft.rbegin()->first, 49);

  struct Case {
    std::string name;
    double row, column;
    Pixel (*fromTopLeft)(Pixel);
  };
  // The other corners come from flipping rows, columns or both, and never from swapping them,
  // which would move the uneven pixels to the wrong side. The tip (0, 0) goes to (0, 1279), (959,
  // 0) and (959, 1279).
  const std::vector<Case> cases = {
      {"top-right", -5, 1290,
       [](Pixel p) {
         return Pixel{p.first, 1279 - p.second};
       }},
      {"bottom-left", 970, -5,
       [](Pixel p) {
         return Pixel{959 - p.first, p.second};
       }},
      {"bottom-right", 970, 1290,
       [](Pixel p) {
         return Pixel{959 - p.first, 1279 - p.second};
       }},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    std::set<Pixel> expected;
    for (const Pixel& pixel : topLeft) expected.insert(testCase.fromTopLeft(pixel));
    EXPECT_EQ(MarkerOf(testCase.row, testCase.column), expected);
  }
}

}  // namespace
}  // namespace corvane
