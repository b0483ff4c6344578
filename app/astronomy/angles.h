#pragma once
// Angle units of the pole-region astronomy and the checked reduction to one turn.

namespace corvane {

inline constexpr double kDegreesPerRadian = 57.29577951308232;
inline constexpr double kArcsecondsPerRadian = 206264.80624709636;

// Reduces an angle in degrees to 0..360: value - 360 * floor(value / 360), with the floor converted
// to a 32-bit integer and the product checked; raises ArithmeticOverflow when either does not fit.
double ReduceDegreesChecked(double degrees);

}  // namespace corvane
