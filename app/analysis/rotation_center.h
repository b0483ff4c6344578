#pragma once
// The rotation centre: the point of the image about which the mount's RA axis turns, found from
// three confirmed pole positions (the circle through them) or from two positions and the motion
// of the matched stars between them (the common point of the displacements' bisectors).
// Points are (row, column) of the frame, in pixels.

#include <functional>

#include "app/core/log.h"
#include "app/core/settings_store.h"
#include "app/core/shared_state.h"

namespace corvane {

enum class PositionRecord {
  Recorded,  // position 1 or 2 stored
  CenterFound,  // position 3 stored; the circle's centre is the rotation centre, saved and known
  NoCircle,  // position 3 on a line with (or on) the other two: nothing changed, ask for another
};

// Records the current pole (state.poleX, poleY) as position state.confirmedCount + 1 (count 0..2;
// any other count raises std::logic_error). Positions 1 and 2 also keep the matched stars of the
// current frame. At position 3 the centre of the circle through the three pole points goes to
// state.centerX, centerY, is saved with SaveCameraCenter and state.centerKnown is set. The count
// itself is not changed.
PositionRecord RecordPositionAndFindCenter(SharedState& state, SettingsStore& store, const Log& log);

struct ConfirmedPosition {
  PositionRecord record = PositionRecord::Recorded;
  int number = 1;  // 1, 2 or 3
  double row = 0;  // the pole point just recorded
  double column = 0;
};

// Confirms the current position (three-point method): records it, calls `announce` with what was
// recorded (the window reports it there), then counts it in state.confirmedCount. A position
// that gives no circle is neither announced nor counted.
PositionRecord ConfirmPosition(SharedState& state, SettingsStore& store, const Log& log,
                               const std::function<void(const ConfirmedPosition&)>& announce);

// With one position confirmed, stores the current frame as position 2 and estimates from it:
//   state.centerX, centerY   the point nearest the bisectors of the pole's and the matched stars'
//                            displacements since position 1, on a 0.1-pixel grid about the
//                            largest cluster of their intersections (unchanged when no star is
//                            matched at both positions)
//   state.rotationAngle      degrees turned since position 1, from the chord and midpoint of
//                            the bisector passing nearest the centre; 0 when the pole and the
//                            stars moved under 10 pixels; without a centre from the stars 0 or
//                            90 by whether the pole moved under 10 pixels
//   state.rotationReady      rotationAngle > 30, and never without a centre from the stars
// state.centerKnown is not changed.
void EstimateRotationCenter(SharedState& state);

struct PolePoint {
  double row = 0;
  double column = 0;
};

// Accepts the estimated centre as final: clears state.rotationReady, sets state.centerKnown,
// saves the centre with SaveCameraCenter and sets state.confirmedCount to 3. Returns the
// position-2 pole that the last estimate stored (the window reports it).
PolePoint ConfirmPosition2(SharedState& state, SettingsStore& store, const Log& log);

}  // namespace corvane
