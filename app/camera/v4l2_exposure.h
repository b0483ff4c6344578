#pragma once
// The program's exposure values, base-2 logarithms of seconds (-13 .. -1), as the absolute
// exposure that V4L2 takes in units of 100 microseconds.

#include "app/core/checked_arithmetic.h"

#include <algorithm>
#include <cmath>

namespace corvane {

// round(2^log2Seconds x 10000), half to even, and at least 1 (V4L2's shortest exposure):
// -13 gives 1, -3 gives 1250, -2 gives 2500. Raises ArithmeticOverflow beyond the int range.
inline int V4l2ExposureUnits(double log2Seconds) {
  return std::max(1, RoundHalfEvenChecked<int>(std::exp2(log2Seconds) * 10000.0));
}

}  // namespace corvane
