/*
 * Computes the main window's texts and one button's enabled state afresh from the shared state, so
 * a caller must ask again after that state changes.
 */
#include "app/core/main_panel_captions.h"

namespace corvane {

// With confirmedCount 1 the button reads "Confirm Position 2"; once centerKnown is set, the number
// goes unused.
std::optional<MainPanelCaptions> CaptionsFor(int language, bool connectEnabled, const SharedState& state) {
  // The number of the next position is written as a plain integer.
  const std::string nextPosition = std::to_string(state.confirmedCount + 1);
  if (language == 0) {
    // The values fill the struct by position and all are strings, so a swapped pair would still
    // compile and mislabel two controls.
    return MainPanelCaptions{
        connectEnabled ? "Connect" : "Connected",
        state.centerKnown ? "Center Determined" : "Auto-Find Center",
        "Settings",
        state.centerKnown ? "All position confirmed" : "Confirm Position " + nextPosition,
        "Exposure Time",
        "ms",
        state.maskDrawing ? "End Draw" : "Draw Mask",
        "Clear Mask",
    };
  }
  if (language == 1) {
    return MainPanelCaptions{
        connectEnabled ? "连接" : "已连接",
        state.centerKnown ? "中心已获得" : "自动获取中心",
        "设置",
        state.centerKnown ? "所有位置已确认" : "确认位置" + nextPosition,
        "曝光时间",
        "毫秒",
        state.maskDrawing ? "停止绘制" : "绘制忽略区",
        "清除忽略区",
    };
  }
  return std::nullopt;
}

bool AutoModeEnabled(const SharedState& state) { return state.connected && !state.centerKnown; }

}  // namespace corvane
