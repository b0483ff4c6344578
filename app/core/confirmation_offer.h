#pragma once
// What a stable solved frame offers for the confirmation of the next position.

#include "app/core/shared_state.h"

namespace corvane {

enum class ConfirmationOffer {
  Enable,  // the confirm button is enabled
  Disable,  // the confirm button is disabled
  AutoConfirm,  // the two-position estimate is accepted at once ("AutoConfirm" is set)
};

// The offer by state.confirmedCount; with one position confirmed it reads the estimate made from
// this frame (rotationReady, rotationAngle):
//   0        Enable
//   1        ready: AutoConfirm when state.autoConfirm is set, else Enable; not ready: Enable only
//            when the turn exceeds 60 degrees (the three-point method goes on), else Disable
//   2        Enable unless the centre is known
//   other    Disable
ConfirmationOffer OfferAfterStableFrame(const SharedState& state);

}  // namespace corvane
