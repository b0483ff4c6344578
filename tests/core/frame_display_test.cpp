/*
 * Covers the way from work image to window: values and drawing codes become colours, the image
 * becomes packed bytes, and a zoom step becomes a picture size and then a window size. The
 * alignment decision feeds the colours, turning red marks green. Zoom tests go from the pure size
 * functions to ApplyZoomStep, which keeps its result in SharedState.
 */
#include "app/core/frame_display.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/core/checked_arithmetic.h"

namespace corvane {
namespace {

TEST(FrameDisplay, ValuesAndDrawingCodesTakeTheirColours) {
  struct Case {
    int value;
    DisplayColour notAligned;
    DisplayColour aligned;
  };
  // Below 1000 a value is a grey level clamped to 0..255, so 300 shows as 255. The codes 1000 to
  // 1003 have colours of their own, of which the first two depend on alignment, and larger values
  // are white.
  const Case cases[] = {
      {-5, {0, 0, 0}, {0, 0, 0}},
      {0, {0, 0, 0}, {0, 0, 0}},
      {77, {77, 77, 77}, {77, 77, 77}},
      {255, {255, 255, 255}, {255, 255, 255}},
      {300, {255, 255, 255}, {255, 255, 255}},
      {999, {255, 255, 255}, {255, 255, 255}},
      {1000, {128, 0, 0}, {0, 128, 0}},
      {1001, {255, 0, 0}, {0, 255, 0}},
      {1002, {128, 128, 0}, {128, 128, 0}},
      {1003, {64, 64, 0}, {64, 64, 0}},
      {1004, {255, 255, 255}, {255, 255, 255}},
      {5000, {255, 255, 255}, {255, 255, 255}},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.value);
    EXPECT_EQ(ColourOfValue(testCase.value, false), testCase.notAligned);
    EXPECT_EQ(ColourOfValue(testCase.value, true), testCase.aligned);
  }
}

// The argument is already squared, and the limit is exclusive: 0.42 itself does not count as
// aligned.
TEST(FrameDisplay, AlignedBelowPointFourTwoSquaredPixels) {
  EXPECT_TRUE(IsAligned(0.64 * 0.64));  // 0.4096
  EXPECT_FALSE(IsAligned(0.65 * 0.65));  // 0.4225
  EXPECT_FALSE(IsAligned(0.42));
  EXPECT_FALSE(IsAligned(kNotAlignedDistance));
}

TEST(FrameDisplay, TheConversionWritesBlueGreenRedRowsWithoutPadding) {
  std::vector<int> work(kImagePixels, 10);
  const auto at = [](int row, int column) { return static_cast<std::size_t>(row) * kImageColumns + column; };
  // The marks sit at the ends of rows and of the image, where a wrong row length or swapped
  // indices would move them.
  work[at(0, 0)] = kPoleMarkerCode;
  work[at(0, 1279)] = kCrosshairCode;
  work[at(1, 0)] = -5;
  work[at(959, 1279)] = 300;
  // The fill value 7 appears in none of the expected pixels, so a checked byte that was not
  // written stands out.
  std::vector<std::uint8_t> pixels(kDisplayBytes, 7);

  struct Case {
    double distanceSquared;
    // The byte order is the reverse of DisplayColour: the unaligned marker {128, 0, 0} arrives as
    // {0, 0, 128}.
    std::vector<std::uint8_t> marker;  // blue, green, red of (0, 0)
    std::vector<std::uint8_t> crosshair;  // of (0, 1279)
  };
  for (const Case& testCase : {Case{0.4096, {0, 128, 0}, {0, 255, 0}}, Case{0.4225, {0, 0, 128}, {0, 0, 255}}}) {
    SCOPED_TRACE(testCase.distanceSquared);
    ConvertWorkImage(work, IsAligned(testCase.distanceSquared), pixels.data());
    const auto bytesAt = [&](int row, int column) {
      const auto first = pixels.begin() + static_cast<std::ptrdiff_t>(row) * kDisplayRowBytes + column * 3;
      return std::vector<std::uint8_t>(first, first + 3);
    };
    EXPECT_EQ(bytesAt(0, 0), testCase.marker);
    EXPECT_EQ(bytesAt(0, 1279), testCase.crosshair);
    EXPECT_EQ(bytesAt(1, 0), (std::vector<std::uint8_t>{0, 0, 0}));
    EXPECT_EQ(bytesAt(1, 1), (std::vector<std::uint8_t>{10, 10, 10}));
    EXPECT_EQ(bytesAt(959, 1279), (std::vector<std::uint8_t>{255, 255, 255}));
  }
}

TEST(FrameDisplay, ZoomStepsGiveTheirDisplayedSizes) {
  struct Case {
    const char* name;
    int step;
    double scale100;
    double scale60;
    std::optional<DisplaySize> size;
  };
  // Step 1 uses the mean of both scales: (1 + 0.65) / 2 = 0.825, which gives 1056 x 792. A step
  // outside 0 to 2, here 3, has no size.
  const Case cases[] = {
      {"100 % at scale 1", 0, 1, 0.65, DisplaySize{1280, 960}},
      {"60 % at scale 1", 2, 1, 0.65, DisplaySize{832, 624}},
      {"80 %: the mean of the scales", 1, 1, 0.65, DisplaySize{1056, 792}},
      // 0.5 x 1281 / 1280 of 1280 and 960 lands halfway: ties go to the even size.
      {"ties to even", 0, 640.5 / 1280, 0.5, DisplaySize{640, 480}},
      {"another step", 3, 1, 0.65, std::nullopt},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    EXPECT_EQ(DisplaySizeOfZoom(testCase.step, testCase.scale100, testCase.scale60), testCase.size);
  }
  // 1e10 x 1280 is far beyond int, so the conversion has to raise instead of returning a
  // meaningless size.
  EXPECT_THROW(DisplaySizeOfZoom(0, 1e10, 0.65), ArithmeticOverflow);
}

TEST(FrameDisplay, TheWindowShrinksByWhatThePictureShrinks) {
  const double scale100 = 0.9;  // the picture is 1152 x 864 at 100 %
  const double scale60 = 0.6;
  const auto sixty = DisplaySizeOfZoom(2, scale100, scale60);
  ASSERT_TRUE(sixty);
  EXPECT_EQ(*sixty, (DisplaySize{768, 576}));
  // The picture loses 1152 - 768 = 384 columns and 864 - 576 = 288 rows, and the window loses the
  // same, ending at 899 x 612. Whatever surrounds the picture keeps its size.
  EXPECT_EQ(WindowSizeOfDisplay(*sixty, scale100, 1283, 900), (DisplaySize{1283 - 384, 900 - 288}));
  // At step 0 the picture has its full size, so nothing is subtracted.
  EXPECT_EQ(WindowSizeOfDisplay(*DisplaySizeOfZoom(0, scale100, scale60), scale100, 1283, 900),
            (DisplaySize{1283, 900}));
}

TEST(FrameDisplay, TheSameZoomStepTwiceAsksForNoResize) {
  auto state = std::make_unique<SharedState>();
  state->scale100 = 1;
  state->scale60 = 0.65;
  state->zoomSelected = 2;
  EXPECT_TRUE(ApplyZoomStep(*state));
  EXPECT_EQ(state->zoomApplied, 2);
  EXPECT_EQ(state->displayWidth, 832);
  EXPECT_EQ(state->displayHeight, 624);
  // The test plays the window's part by recording the new size as the previous one. The second
  // call then finds nothing to resize and returns false.
  state->previousDisplayWidth = state->displayWidth;  // the window resized for it
  state->previousDisplayHeight = state->displayHeight;
  EXPECT_FALSE(ApplyZoomStep(*state));
  // Another step keeps the size.
  state->zoomSelected = 7;
  EXPECT_FALSE(ApplyZoomStep(*state));
  EXPECT_EQ(state->zoomApplied, 7);
  EXPECT_EQ(state->displayWidth, 832);
}

}  // namespace
}  // namespace corvane
