#pragma once
// A point of the image turned about another, as a star or the pole moves when the camera turns
// with the mount's axis.

#include <cmath>

#include "app/astronomy/angles.h"

namespace corvane {

struct ImagePoint {
  double row = 0;
  double column = 0;
};

inline ImagePoint TurnedAbout(ImagePoint point, ImagePoint center, double degrees) {
  const double turn = degrees / kDegreesPerRadian;
  const double dr = point.row - center.row, dc = point.column - center.column;
  return {center.row + dr * std::cos(turn) - dc * std::sin(turn),
          center.column + dr * std::sin(turn) + dc * std::cos(turn)};
}

}  // namespace corvane
