/*
 * Pins down the smoothing of the 960 by 1280 image: each pixel becomes a weighted mean of itself
 * and its neighbours, with weights that depend on whether row + column is odd or even and on
 * whether it lies on a border or corner. Hand-computed cases fix the weights and the rounding, and
 * noisy frames are then compared with a plain reference. The working image is smoothed in place,
 * so a test has to take its copies of the input before the call.
 */
#include "app/analysis/smoothing.h"

#include <cmath>
#include <numeric>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/analysis/analysis_fixture.h"
#include "tests/analysis/plain_smoothing.h"

namespace corvane {
namespace {

using SmoothingTest = DetectionTest;

// Holds only if the weights of every pixel class, borders and corners included, add up to that
// class's divisor; a wrong weight at one corner would already lower the count.
TEST_F(SmoothingTest, ConstantImageStaysUnchanged) {
  for (const int value : {0, 7, 128, 255}) {
    SCOPED_TRACE(value);
    std::fill(state.workImage.begin(), state.workImage.end(), value);
    SmoothImage(state);
    EXPECT_EQ(std::count(state.workImage.begin(), state.workImage.end(), value), kImagePixels);
  }
}

struct Pixel {
  int row;
  int column;
  int value;
};

// Only the expected pixel is compared, so a case says nothing about the others it changes.
struct RoundingCase {
  std::string name;
  std::vector<Pixel> input;  // on an all-zero image
  Pixel expected;
};

// Each case sits on its own otherwise black image; the expected value is the weighted mean
// rounded half to even.
TEST_F(SmoothingTest, WeightedMeansRoundHalfToEven) {
  // An interior odd pixel weighs itself 2 and its edge neighbours 1, over 6: (2 + 3 + 4) / 6 = 1.5
  // becomes 2. An interior even pixel weighs itself 4 and all eight neighbours 1, over 12. An even
  // pixel on a border divides by 18 and weighs an inner diagonal 3: 9 * 3 / 18 = 1.5 becomes 2.
  const std::vector<RoundingCase> cases = {
      {"interior odd, 3/6 rounds down to 0", {{10, 11, 0}, {9, 11, 1}, {11, 11, 2}}, {10, 11, 0}},
      {"interior odd, 9/6 rounds up to 2", {{10, 11, 0}, {9, 11, 2}, {10, 10, 3}, {10, 12, 4}}, {10, 11, 2}},
      {"interior odd, 15/6 rounds to even 2", {{10, 11, 0}, {9, 11, 7}, {11, 11, 8}}, {10, 11, 2}},
      {"interior odd ignores its diagonals", {{10, 11, 0}, {9, 10, 200}, {11, 12, 200}}, {10, 11, 0}},
      {"interior even, 6/12 rounds down to 0", {{10, 10, 0}, {9, 9, 6}}, {10, 10, 0}},
      {"interior even, 18/12 rounds up to 2", {{10, 10, 0}, {9, 9, 9}, {11, 10, 9}}, {10, 10, 2}},
      {"interior even weighs itself 4", {{10, 10, 3}}, {10, 10, 1}},
      {"corner (0,0), 3/6 rounds to 0", {{0, 1, 1}, {1, 0, 2}}, {0, 0, 0}},
      {"corner (0,0) weighs its diagonal 2", {{1, 1, 3}}, {0, 0, 1}},
      {"corner (0,1279) weighs (0,1278) 1", {{0, 1278, 6}}, {0, 1279, 1}},
      {"corner (0,1279) weighs (1,1278) 2", {{1, 1278, 6}}, {0, 1279, 2}},
      {"corner (959,0) weighs (958,1) 2", {{958, 1, 6}}, {959, 0, 2}},
      {"corner (959,1279) weighs (959,1278) 1", {{959, 1278, 6}}, {959, 1279, 1}},
      {"top row odd weighs the pixel below 2", {{1, 5, 3}}, {0, 5, 1}},
      {"top row even, 9/18 rounds to 0", {{1, 5, 3}}, {0, 4, 0}},
      {"top row even, 27/18 rounds up to 2", {{1, 5, 9}}, {0, 4, 2}},
      {"top row even weighs an edge neighbour 2", {{0, 5, 9}}, {0, 4, 1}},
      {"bottom row odd weighs the pixel above 2", {{958, 4, 3}}, {959, 4, 1}},
      {"left column odd weighs its right neighbour 2", {{1, 1, 3}}, {1, 0, 1}},
      {"left column even, 27/18 rounds up to 2", {{1, 1, 9}}, {2, 0, 2}},
      {"right column odd weighs its left neighbour 2", {{2, 1278, 3}}, {2, 1279, 1}},
      {"right column even weighs a diagonal 3", {{2, 1278, 9}}, {1, 1279, 2}},
  };
  for (const RoundingCase& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    // The last case left its smoothed values here, which would add to this one's sums.
    std::fill(state.workImage.begin(), state.workImage.end(), 0);
    for (const Pixel& pixel : testCase.input) PixelAt(state.workImage, pixel.row, pixel.column) = pixel.value;
    SmoothImage(state);
    EXPECT_EQ(PixelAt(state.workImage, testCase.expected.row, testCase.expected.column), testCase.expected.value);
  }
}

TEST_F(SmoothingTest, SingleBrightPixelSpreadsToItsEdgeNeighbours) {
  const int row = 101, column = 100;  // odd class
  PixelAt(state.workImage, row, column) = 255;
  SmoothImage(state);
  // 2 * 255 / 6. The sums must use unsmoothed neighbours: with the pixel above already smoothed to
  // 21, this would be (510 + 21) / 6 = 88.5, rounded to 88.
  EXPECT_EQ(PixelAt(state.workImage, row, column), 85);
  for (const auto& [dr, dc] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
    EXPECT_EQ(PixelAt(state.workImage, row + dr, column + dc), 21) << dr << "," << dc;  // 255 / 12
  }
  // The diagonals are odd-class pixels, which do not look at their diagonals.
  for (const auto& [dr, dc] : {std::pair{-1, -1}, {-1, 1}, {1, -1}, {1, 1}}) {
    EXPECT_EQ(PixelAt(state.workImage, row + dr, column + dc), 0) << dr << "," << dc;
  }
  // The total of 169 shows that nothing spread beyond the direct neighbours.
  EXPECT_EQ(std::accumulate(state.workImage.begin(), state.workImage.end(), 0), 85 + 4 * 21);
}

// Small values make ties of the half-to-even rounding frequent; large ones reach the largest sums.
// The working image in place and a byte image into another must both give the double forms.
TEST_F(SmoothingTest, MatchesTheDoubleFormOnNoisyFrames) {
  struct Case {
    int lowest, highest;
  };
  for (const Case& range : {Case{0, 3}, Case{0, 255}, Case{240, 255}}) {
    SCOPED_TRACE(::testing::Message() << range.lowest << ".." << range.highest);
    std::mt19937 random(4);
    std::uniform_int_distribution<int> value(range.lowest, range.highest);
    for (int& pixel : state.workImage) pixel = value(random);
    // In the 0..3 range this sets one bright pixel among dim ones, a step far above the noise.
    PixelAt(state.workImage, 480, 640) = 255;
    // Taken before SmoothImage overwrites the input, as is the byte copy below. Values stay within
    // 0..255, so the copy loses nothing.
    const std::vector<int> expected = ReferenceSmoothedImage(state.workImage);
    ByteImage bytes, smoothedBytes;
    std::copy(state.workImage.begin(), state.workImage.end(), bytes.data());
    SmoothImage(state);
    SmoothByteImage(bytes, smoothedBytes);
    int mismatches = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const bool same = state.workImage[i] == expected[i] && smoothedBytes.data()[i] == expected[i];
      // Failures are printed for the first five pixels only, while the counting goes on for the
      // total below.
      if (!same && ++mismatches <= 5) ADD_FAILURE() << "pixel " << i / kImageColumns << "," << i % kImageColumns;
    }
    EXPECT_EQ(mismatches, 0);
  }
}

}  // namespace
}  // namespace corvane
