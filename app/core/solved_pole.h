#pragma once
// The step of the frame loop that follows the plate solve on the solve path: logs the result,
// decides whether the pole is stable, stores it, draws the markers into state.workImage and
// writes the guidance.

#include "app/core/main_window_view.h"
#include "app/core/program_context.h"
#include "app/core/shared_state.h"

namespace corvane {

// What the step remembers from one solved frame to the next, for one capture run.
struct SolvedPoleMemory {
  double previousRow = 0;  // previous solved pole, (0, 0) when the run starts
  double previousColumn = 0;
};

// Handles one solve-path frame.
//   solved              in   the plate solve found the pole
//   poleRow, poleColumn in   the pole point, (0, 0) when not solved
// Returns the frame's squared pole-to-centre distance, which the display uses for the aligned
// colours.
double HandleSolvedPole(SharedState& state, const ProgramContext& program, MainWindowView& view,
                        SolvedPoleMemory& memory, bool solved, double poleRow, double poleColumn);

}  // namespace corvane
