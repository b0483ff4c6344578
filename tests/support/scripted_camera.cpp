/*
 * Captures take their behaviour from the shared script and write their calls back into it, while
 * latest_ lets the script close the newest capture.
 */
#include "tests/support/scripted_camera.h"

#include "app/core/shared_state.h"

namespace corvane {

CameraCaptureFactory CameraScript::Factory() {
  return [this]() -> std::unique_ptr<CameraCapture> { return std::make_unique<ScriptedCamera>(*this); };
}

void CameraScript::Disconnect() {
  if (latest_ != nullptr) latest_->open_ = false;
}

ScriptedCamera::ScriptedCamera(CameraScript& script) : script_(script) {
  ++script_.capturesMade;
  script_.latest_ = this;
}

ScriptedCamera::~ScriptedCamera() {
  // An older capture may be destroyed after a newer one was made, and must then leave the newer
  // one's pointer alone.
  if (script_.latest_ == this) script_.latest_ = nullptr;
}

void ScriptedCamera::Open(int index) {
  script_.openedIndices.push_back(index);
  open_ = script_.opens;
}

bool ScriptedCamera::Set(CaptureProperty property, double value) {
  // Recorded before the throw and the refusal, so that failed calls are listed too.
  script_.sets.push_back({property, value, script_.reads});
  if (script_.raising.contains(property)) throw CameraError("scripted failure of a property");
  return open_ && !script_.refused.contains(property);
}

void ScriptedCamera::Read(CameraFrame& frame) {
  // Runs before open_ is tested, so a hook that calls Disconnect makes this same read of the
  // latest capture empty.
  if (script_.beforeRead) script_.beforeRead();
  const int read = script_.reads++;
  frame.clear();
  if (open_ && script_.frames) script_.frames(read, frame);
}

bool ScriptedCamera::IsOpened() { return open_; }

void ScriptedCamera::Release() {
  ++script_.releases;
  open_ = false;
}

CameraFrame MosaicFrame(const std::vector<std::uint8_t>& bytes) { return {1, static_cast<int>(bytes.size()), bytes}; }

CameraFrame TwoDimensionalFrame(const std::vector<std::uint8_t>& bytes) { return {kImageRows, kImageColumns, bytes}; }

}  // namespace corvane
