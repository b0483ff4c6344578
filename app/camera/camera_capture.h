#pragma once
// The camera as the capture run sees it: open by device index, set a property, read a frame,
// ask whether it is open, release. Plain C++: the program's implementation lives in a module that
// is loaded after the start-up check has found the video input library; tests script their own.

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace corvane {

// The capture properties the program sets, by the numbers the capture library gives them.
enum class CaptureProperty : int {
  FrameWidth = 3,
  FrameHeight = 4,
  Gain = 14,
  Exposure = 15,  // base-2 logarithm of seconds (-13 .. -1)
  ConvertRgb = 16,  // 0: hand the driver's bytes unconverted
};

// One frame as the capture hands it over: rows x columns bytes, contiguous, row-major.
// An empty frame has no bytes (and 0 rows and columns).
struct CameraFrame {
  int rows = 0;
  int columns = 0;
  std::vector<std::uint8_t> bytes;

  bool empty() const { return bytes.empty(); }
  void clear() {
    rows = 0;
    columns = 0;
    bytes.clear();
  }
};

// A failure inside the capture library (not a refused property, which Set reports as false).
class CameraError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class CameraCapture {
 public:
  virtual ~CameraCapture() = default;

  // Opens the device with that index; a device that cannot be opened leaves the capture closed
  // (IsOpened false), as the capture library does. May raise CameraError.
  virtual void Open(int index) = 0;

  // Sets one property; false when the camera refuses it or the capture is not open.
  // May raise CameraError.
  virtual bool Set(CaptureProperty property, double value) = 0;

  // Reads the next frame into `frame`; an empty frame when none could be read. May raise
  // CameraError.
  virtual void Read(CameraFrame& frame) = 0;

  // Whether the capture is open. Called only on the UI thread, never during Read.
  virtual bool IsOpened() = 0;

  // Closes the device; a closed capture stays closed. May raise CameraError.
  virtual void Release() = 0;
};

// Makes a new, closed capture each time a run opens the camera.
using CameraCaptureFactory = std::function<std::unique_ptr<CameraCapture>()>;

}  // namespace corvane
