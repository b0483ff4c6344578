#include "app/core/position_confirmation.h"

#include <string>

#include "app/analysis/rotation_center.h"
#include "platform/culture.h"

namespace corvane {
namespace {

constexpr const char* kHintTitleEnglish = "Hint";
constexpr const char* kHintTitleChinese = "提示";

bool InChinese(const ProgramContext& program) { return program.language == 1; }

const char* HintTitle(const ProgramContext& program) {
  return InChinese(program) ? kHintTitleChinese : kHintTitleEnglish;
}

// " X: 512.30, Y: 640.70", the pole point as every confirmation reports it.
std::string PointText(double row, double column) {
  return " X: " + FormatFixed(row, 2) + ", Y: " + FormatFixed(column, 2);
}

}  // namespace

void ConfirmPosition(SharedState& state, const ProgramContext& program, MainWindowView& view) {
  view.SetConfirmPositionEnabled(false);
  // A centre typed in the settings window counts every position as confirmed, while the button
  // may still be enabled from the last stable frame: such a click has nothing left to confirm.
  if (state.confirmedCount < 0 || state.confirmedCount >= kConfirmedPositions) {
    view.SetText();
    return;
  }
  const auto announce = [&](const ConfirmedPosition& position) {
    view.SetText();
    const std::string number = std::to_string(position.number);
    const std::string point = PointText(position.row, position.column);
    const std::string english = "Position " + number + " has been confirmed!" + point;
    program.log.Write(english);
    view.ShowHintDialog(HintTitle(program), InChinese(program) ? "已确认位置" + number + "！" + point : english);
  };
  if (ConfirmPosition(state, program.settings, program.log, announce) == PositionRecord::NoCircle) {
    // The third point on a line with the other two gives no circle: nothing was recorded, so the
    // user confirms position 3 again from elsewhere.
    view.SetText();
    const std::string point = PointText(state.poleX, state.poleY);
    const std::string english = "Position 3 was not confirmed!" + point +
                                " lies on one line with positions 1 and 2. Please slew the HA (RA) axis to "
                                "another position and confirm again.";
    program.log.Write(english);
    view.ShowHintDialog(
        HintTitle(program),
        InChinese(program)
            ? "位置3未确认！" + point + " 与位置1和位置2在同一直线上，请转动赤道仪的时角(赤经)轴到另一位置后再次确认."
            : english);
    return;
  }
  view.SetText();
}

void ConfirmPosition2(SharedState& state, const ProgramContext& program, MainWindowView& view) {
  view.SetConfirmPositionEnabled(false);
  // The auto-mode button needs no separate disabling: SetText disables it once the centre is known.
  const PolePoint pole = ConfirmPosition2(state, program.settings, program.log);
  const std::string point = PointText(pole.row, pole.column);
  const std::string english =
      (state.autoConfirm ? "Automatically confirmed position 2!" : "Position 2 has been confirmed!") + point;
  program.log.Write(english);
  view.SetText();
  // Modeless: the frame loop that confirms automatically must keep reading frames.
  view.ShowHintModeless(HintTitle(program), InChinese(program)
                                                ? (state.autoConfirm ? "已自动确认位置2！" : "已确认位置2！") + point
                                                : english);
}

}  // namespace corvane
