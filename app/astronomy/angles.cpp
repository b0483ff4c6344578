/*
 * Wraps an angle by floor, so -30 gives turns -1 and returns 330.
 */
#include "app/astronomy/angles.h"

#include "app/core/checked_arithmetic.h"

namespace corvane {

double ReduceDegreesChecked(double degrees) {
  const int turns = FloorChecked<int>(degrees / 360);
  return degrees - CheckedMultiply(360, turns);
}

}  // namespace corvane
