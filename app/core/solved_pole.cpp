#include "app/core/solved_pole.h"

#include <limits>
#include <string>

#include "platform/culture.h"

namespace corvane {

// Logs the result only; the markers and the guidance come with the guidance step.
double HandleSolvedPole(SharedState& /*state*/, const ProgramContext& program, MainWindowView& /*view*/,
                        SolvedPoleMemory& memory, bool solved, double poleRow, double poleColumn) {
  if (!solved) {
    program.log.Write("PlateSolved: false");
    return std::numeric_limits<int>::max();
  }
  program.log.Write("PlateSolved: true, Pole:(" + FormatShortest(poleRow) + "," +
                    FormatShortest(poleColumn) + ")");
  memory.previousRow = poleRow;
  memory.previousColumn = poleColumn;
  return std::numeric_limits<int>::max();
}

}  // namespace corvane
