#pragma once
// The main window's captions for the program's language and the state they depend on, and which
// of its buttons the state enables. UTF-8 texts.

#include <optional>
#include <string>

#include "app/core/shared_state.h"

namespace corvane {

struct MainPanelCaptions {
  std::string connect;  // buttonConnect
  std::string autoMode;  // buttonAutoMode
  std::string settings;  // buttonSettings
  std::string confirmPosition;  // buttonConfirmPosition
  std::string exposureTime;  // labelExposureTime
  std::string milliseconds;  // labelms
  std::string drawMask;  // buttonDrawMask
  std::string clearMask;  // buttonClearMask
};

// The captions for language 0 (English) or 1 (Chinese); empty for any other language, which
// leaves the captions as they are.
//   connectEnabled   buttonConnect is enabled ("Connect") or not ("Connected")
//   state            centerKnown, confirmedCount and maskDrawing choose the other variants
std::optional<MainPanelCaptions> CaptionsFor(int language, bool connectEnabled, const SharedState& state);

// "Auto-Find Center" is offered only while connected and the centre is unknown.
bool AutoModeEnabled(const SharedState& state);

}  // namespace corvane
