/*
 * Colours the working image for the screen and works out how large the picture and the window
 * become at a zoom step. ConvertWorkImage handles grey levels itself and passes other values to
 * ColourOfValue, with one aligned flag deciding the marker and crosshair colours for the whole
 * frame. ApplyZoomStep stores the size from DisplaySizeOfZoom in the shared state, and
 * WindowSizeOfDisplay derives a window size from a displayed size.
 */
#include "app/core/frame_display.h"

#include "app/core/checked_arithmetic.h"

namespace corvane {

bool IsAligned(double frameDistanceSquared) { return frameDistanceSquared < kAlignedBelowSquared; }

DisplayColour ColourOfValue(int value, bool aligned) {
  if (value < 0) return {0, 0, 0};
  if (value <= 255) {
    const auto grey = static_cast<std::uint8_t>(value);
    return {grey, grey, grey};
  }
  switch (value) {
    case kPoleMarkerCode:
      return aligned ? DisplayColour{0, 128, 0} : DisplayColour{128, 0, 0};
    case kCrosshairCode:
      return aligned ? DisplayColour{0, 255, 0} : DisplayColour{255, 0, 0};
    case kIgnoreMaskCode:
      return {128, 128, 0};
    case kRubberBandCode:
      return {64, 64, 0};
    default:
      return {255, 255, 255};
  }
}

void ConvertWorkImage(const std::vector<int>& workImage, bool aligned, std::uint8_t* pixels) {
  for (int i = 0; i < kImagePixels; ++i) {
    const int value = workImage[static_cast<std::size_t>(i)];
    std::uint8_t* pixel = pixels + static_cast<std::ptrdiff_t>(i) * 3;
    // Repeats the grey case of ColourOfValue for the bulk of the range 0..255, so a change to grey
    // handling has to be made in both places.
    if (value >= 0 && value <= 255) {
      const auto grey = static_cast<std::uint8_t>(value);
      pixel[0] = pixel[1] = pixel[2] = grey;
    } else {
      const DisplayColour colour = ColourOfValue(value, aligned);
      pixel[0] = colour.blue;
      pixel[1] = colour.green;
      pixel[2] = colour.red;
    }
  }
}

std::optional<double> DisplayScaleOfZoom(int zoomStep, double scale100, double scale60) {
  switch (zoomStep) {
    case 0:
      return scale100;
    // Halving is exact, so the mean scale gives the same sizes as halving the summed ones.
    case 1:
      return (scale100 + scale60) * 0.5;
    case 2:
      return scale60;
    default:
      return std::nullopt;
  }
}

std::optional<DisplaySize> DisplaySizeOfZoom(int zoomStep, double scale100, double scale60) {
  const std::optional<double> scale = DisplayScaleOfZoom(zoomStep, scale100, scale60);
  if (!scale) return std::nullopt;
  // With scales 0.5 and 0.3, step 1 uses 0.4, which turns 1280 x 960 into 512 x 384.
  return DisplaySize{RoundHalfEvenChecked<int>(*scale * kImageColumns), RoundHalfEvenChecked<int>(*scale * kImageRows)};
}

DisplaySize WindowSizeOfDisplay(const DisplaySize& display, double scale100, int windowWidth100, int windowHeight100) {
  // The shrinkage is what gets rounded: at scale100 0.5 and a display 512 wide it is 640 - 512 =
  // 128, so a window 1000 wide becomes 872.
  return {CheckedSubtract(windowWidth100, RoundHalfEvenChecked<int>(scale100 * kImageColumns - display.width)),
          CheckedSubtract(windowHeight100, RoundHalfEvenChecked<int>(scale100 * kImageRows - display.height))};
}

bool ApplyZoomStep(SharedState& state) {
  state.zoomApplied = state.zoomSelected;
  if (const auto size = DisplaySizeOfZoom(state.zoomApplied, state.scale100, state.scale60)) {
    state.displayWidth = size->width;
    state.displayHeight = size->height;
  }
  // The previous size is only compared here, so the result stays true on later calls until that
  // size is updated elsewhere.
  return state.displayWidth != state.previousDisplayWidth || state.displayHeight != state.previousDisplayHeight;
}

}  // namespace corvane
