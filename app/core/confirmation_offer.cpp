/*
 * Maps the number of confirmed positions to what the user may do next, reading the shared state
 * without changing it.
 */
#include "app/core/confirmation_offer.h"

namespace corvane {
namespace {

constexpr double kThreePointAngleDeg = 60;

ConfirmationOffer EnabledIf(bool enabled) { return enabled ? ConfirmationOffer::Enable : ConfirmationOffer::Disable; }

}  // namespace

ConfirmationOffer OfferAfterStableFrame(const SharedState& state) {
  switch (state.confirmedCount) {
    case 0:
      return ConfirmationOffer::Enable;
    case 1:
      if (state.rotationReady) return state.autoConfirm ? ConfirmationOffer::AutoConfirm : ConfirmationOffer::Enable;
      // The comparison is strict, so a turn of exactly 60 degrees gives Disable, and so does any
      // negative angle.
      return EnabledIf(state.rotationAngle > kThreePointAngleDeg);
    case 2:
      return EnabledIf(!state.centerKnown);
    default:
      return ConfirmationOffer::Disable;
  }
}

}  // namespace corvane
