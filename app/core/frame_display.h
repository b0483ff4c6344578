#pragma once
// The plain part of showing a frame: the working image's values and drawing codes as 24-bit
// pixels, and the sizes of the picture and the window for a zoom step. The main window makes the
// bitmap, scales and shows it.

#include <cstdint>
#include <optional>
#include <vector>

#include "app/core/shared_state.h"

namespace corvane {

// Drawing codes of state.workImage; values 0..255 are grey levels.
inline constexpr int kPoleMarkerCode = 1000;  // disc or border arrow
inline constexpr int kCrosshairCode = 1001;  // at the rotation centre
inline constexpr int kIgnoreMaskCode = 1002;  // a pixel of the user's ignore mask
inline constexpr int kRubberBandCode = 1003;  // the rectangle being drawn

// A frame is aligned when its squared pole-to-centre distance is below this (strictly), pixels².
inline constexpr double kAlignedBelowSquared = 0.42;
// The distance the raw-preview path passes: nothing is aligned there.
inline constexpr double kNotAlignedDistance = 2147483647;

// Bytes of the converted frame: kImageColumns x kImageRows pixels of blue, green, red, the rows
// one after the other without padding.
inline constexpr int kDisplayRowBytes = kImageColumns * 3;  // 3840
inline constexpr int kDisplayBytes = kDisplayRowBytes * kImageRows;  // 3686400

struct DisplayColour {
  std::uint8_t red = 0, green = 0, blue = 0;
  bool operator==(const DisplayColour&) const = default;
};

bool IsAligned(double frameDistanceSquared);

// The colour of one working-image value: below 0 black, 0..255 grey, 256..999 white, the drawing
// codes by the aligned state, other values from 1000 white.
DisplayColour ColourOfValue(int value, bool aligned);

// Converts state.workImage into pixels in one pass.
//   pixels  out  kDisplayBytes, BGR, row-major; the caller allocates it once
void ConvertWorkImage(const std::vector<int>& workImage, bool aligned, std::uint8_t* pixels);

struct DisplaySize {
  int width = 0;
  int height = 0;
  bool operator==(const DisplaySize&) const = default;
};

// The display scale of a zoom step (0 "100%", 1 "80%", 2 "60%"); 80 % is the mean of the other
// two. Empty for another step.
std::optional<double> DisplayScaleOfZoom(int zoomStep, double scale100, double scale60);

// The displayed size of a zoom step (0 "100%", 1 "80%", 2 "60%"), each side rounded half to even
// and converted with overflow checking; 80 % uses the mean of the two scales. Empty for another
// step. Raises ArithmeticOverflow.
std::optional<DisplaySize> DisplaySizeOfZoom(int zoomStep, double scale100, double scale60);

// The main window's size for a displayed size: it shrinks by exactly what the picture shrinks
// against its size at the 100 % step. Raises ArithmeticOverflow.
DisplaySize WindowSizeOfDisplay(const DisplaySize& display, double scale100, int windowWidth100, int windowHeight100);

// The zoom step of a frame: state.zoomApplied takes state.zoomSelected, and the displayed size
// that step's (kept for another step). True when it differs from the size the picture box was
// last made for, so the picture box, the window and the scaled bitmap must be resized.
bool ApplyZoomStep(SharedState& state);

}  // namespace corvane
