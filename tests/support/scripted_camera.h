#pragma once
// A camera for tests: each capture its factory makes follows one shared script (whether it opens,
// which properties it refuses or fails, what each read delivers) and records what the run asked
// of it, so a test can drive a whole capture run without a device.

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "app/camera/camera_capture.h"

namespace corvane {

class ScriptedCamera;

class CameraScript {
 public:
  struct SetCall {
    CaptureProperty property;
    double value;
    int readsBefore;  // reads made (over every capture) when the property was set
    bool operator==(const SetCall&) const = default;
  };

  // Fills the frame of the read with that number (0-based, counted over every capture made);
  // leaving it empty delivers an empty frame. Without a source every read is empty.
  using FrameSource = std::function<void(int read, CameraFrame& frame)>;

  // --- the script ---
  bool opens = true;  // Open leaves the capture open
  std::set<CaptureProperty> refused;  // Set gives false
  std::set<CaptureProperty> raising;  // Set raises CameraError
  FrameSource frames;
  std::function<void()> beforeRead;  // runs at the start of every read (to step a clock, say)

  // --- what happened ---
  std::vector<int> openedIndices;
  std::vector<SetCall> sets;  // every Set, refused and raising ones too
  int reads = 0;
  int releases = 0;
  int capturesMade = 0;

  // Makes a new, closed scripted capture that follows this script; the script must outlive it.
  CameraCaptureFactory Factory();

  // The capture made last while it lives, else null.
  ScriptedCamera* latest() const { return latest_; }

  // The device goes away: the latest capture reports that it is closed and reads nothing.
  void Disconnect();

 private:
  friend class ScriptedCamera;
  ScriptedCamera* latest_ = nullptr;
};

class ScriptedCamera : public CameraCapture {
 public:
  explicit ScriptedCamera(CameraScript& script);
  ~ScriptedCamera() override;

  void Open(int index) override;
  bool Set(CaptureProperty property, double value) override;
  void Read(CameraFrame& frame) override;
  bool IsOpened() override;
  void Release() override;

 private:
  friend class CameraScript;
  CameraScript& script_;
  bool open_ = false;
};

// kImagePixels bytes as the camera hands them with conversion off: one row.
CameraFrame MosaicFrame(const std::vector<std::uint8_t>& bytes);

// The same bytes as a matrix of 960 rows x 1280 columns, which the run must refuse.
CameraFrame TwoDimensionalFrame(const std::vector<std::uint8_t>& bytes);

}  // namespace corvane
