#pragma once
// Confirming positions as the main window does it: the three-point method and the acceptance of
// the two-position estimate, with their hints and log lines, on top of the rotation-centre
// geometry of app/analysis/rotation_center.h.

#include "app/core/main_window_view.h"
#include "app/core/program_context.h"
#include "app/core/shared_state.h"

namespace corvane {

// The confirm-position button without a ready two-position estimate: records the current pole as
// the next position, logs it and reports it in a modal hint, then counts it; at position 3 finds
// the centre. A third position on one line with the other two is neither recorded nor counted:
// a modal hint asks for another. With every position confirmed already (a centre typed in the
// settings window) it only disables the button.
void ConfirmPosition(SharedState& state, const ProgramContext& program, MainWindowView& view);

// Accepts the two-position estimate as the rotation centre, logs it and reports it in a modeless
// hint; from the button (one position confirmed and the rotation ready) or from the frame loop
// when "AutoConfirm" is set.
void ConfirmPosition2(SharedState& state, const ProgramContext& program, MainWindowView& view);

}  // namespace corvane
