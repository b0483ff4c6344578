// CorvaneModule01: reports, as its exit code, the device index of the first attached camera of the
// family named by its single argument. It shows nothing and writes nothing.

#include <string>
#include <vector>

#include "camenum/camera_index.h"
#include "camenum/v4l2_capability_query.h"
#include "camenum/video_capture_devices.h"

int main(int argc, char* argv[]) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return corvane::CameraEnumeratorExitCode(arguments, [] {
    return corvane::platform::EnumerateVideoCaptureNames(corvane::platform::VideoDeviceTree{},
                                                         corvane::platform::V4l2CapabilityQuery{});
  });
}
