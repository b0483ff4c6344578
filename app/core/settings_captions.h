#pragma once
// The settings window's captions for the program's language, the state of its dark-frame button
// and the messages its handlers show. UTF-8 texts.

#include <cstdint>
#include <optional>
#include <string>

#include "app/core/frame_pass.h"
#include "app/core/mount_read.h"
#include "app/core/shared_state.h"

namespace corvane {

struct SettingsCaptions {
  std::string window;  // the window title
  std::string rawImage;  // checkBoxRAW
  std::string autoConfirmPosition2;  // checkBoxAutoConfirmPosition2, two lines
  std::string siteLocation;  // groupBoxLocation
  std::string latitude;  // labelLatitude
  std::string longitude;  // labelLongitude
  std::string temperature;  // labelTemperature
  std::string barometricPressure;  // labelBarometricPressure
  std::string locationConfirm;  // buttonLocationAtmosphereConfirm
  std::string locationCancel;  // buttonLocationAtmosphereCancel
  std::string readFromMount;  // buttonReadFromMount
  std::string defaultAtmosphere;  // buttonDefaultAtmosphere
  std::string darkFrame;  // groupBoxDarkFrame
  std::string loadLastDarkFrame;  // buttonLoadLastDarkFrame
  std::string cameraCenter;  // groupBoxCameraCenter
  std::string centerConfirm;  // buttonCenterConfirm
  std::string centerCancel;  // buttonCenterCancel
};

// The captions for language 0 (English) or 1 (Chinese); empty for any other language, which
// leaves the captions as they are. While the site or the centre is being edited, its buttons read
// "Confirm" (and "Cancel").
std::optional<SettingsCaptions> SettingsCaptionsFor(int language, bool editingLocation, bool editingCenter);

struct DarkFrameButton {
  bool enabled = false;
  std::string caption;
};

inline constexpr std::int64_t kDarkFrameCountdownMilliseconds = 20000;

// "Take Dark Frame": while connected, disabled during the first 20 s after the capture run's first
// frame (sessionClock), counting down the whole seconds left, "(20)" to "(1)"; otherwise enabled
// exactly while connected.
DarkFrameButton DarkFrameButtonFor(const SharedState& state, int language);

HintMessage InvalidLatitudeHint(int language);
HintMessage InvalidLongitudeHint(int language);
HintMessage CoverCameraHint(int language);
HintMessage OverwriteDarkFrameQuestion(int language);

// What a mount read reports, in English or Chinese; nothing for any other language.
std::optional<HintMessage> MountReadHint(MountReadOutcome outcome, int language);

}  // namespace corvane
