#include "app/core/position_confirmation.h"

#include "app/analysis/rotation_center.h"

namespace corvane {

// The geometry only, for now; the hints and log lines come with the confirmation dialogs.
void ConfirmPosition(SharedState& state, const ProgramContext& program, MainWindowView& /*view*/) {
  ConfirmPosition(state, program.settings, program.log, [](const ConfirmedPosition&) {});
}

void ConfirmPosition2(SharedState& state, const ProgramContext& program, MainWindowView& /*view*/) {
  ConfirmPosition2(state, program.settings, program.log);
}

}  // namespace corvane
