#pragma once
// The step of the frame loop that follows the plate solve on the solve path: logs the result,
// decides whether the pole is stable, stores it, draws the markers into state.workImage, offers
// the confirmation of the next position and writes the guidance into the hint text box.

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
//   state.starCount     in   stars kept for the solve; 4..29 when a solve was tried
//   the confirmation and centre fields, the ignore mask and the rectangle being drawn
//                       in   (the confirmation at one position updates them)
//   state.workImage     in   the frame's image; out  with the markers, or the magnified view
//   "CurrentX", "CurrentY"   written on a stable frame: the pole's row and column in tenths
// A stable frame is solved within 1 pixel of the previous solved frame; only it stores the pole,
// draws the pole marker and sets the confirm button. Returns the frame's squared pole-to-centre
// distance for the display's aligned colours, kNotAlignedDistance when the frame is not solved or
// the centre is not known.
double HandleSolvedPole(SharedState& state, const ProgramContext& program, MainWindowView& view,
                        SolvedPoleMemory& memory, bool solved, double poleRow, double poleColumn);

}  // namespace corvane
