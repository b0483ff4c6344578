/*
 * Turns the program's single argument into a camera family, searches the enumerated devices for
 * that family's names and returns the device number or a negative code. The enumeration is passed
 * in as a function, so the search itself touches no hardware.
 */
#include "camenum/camera_index.h"

#include <exception>

namespace corvane {

std::optional<CameraFamily> ParseCameraFamily(std::string_view argument) {
  if (argument == "Kesvin") return CameraFamily::Kesvin;
  if (argument == "Vexoro") return CameraFamily::Vexoro;
  return std::nullopt;
}

std::array<std::string_view, 2> AcceptedCameraNames(CameraFamily family) {
  switch (family) {
    case CameraFamily::Kesvin:
      return {"Corvane Kesvin Internal", "Corvane Kesvin External"};
    case CameraFamily::Vexoro:
      return {"Corvane Vexoro", "Corvane Vexoro 1.1"};
  }
  // Reached only by a value outside the enumerators; both names are then empty.
  return {};
}

int FindCameraIndex(const std::vector<std::string>& arguments, const VideoCaptureEnumeration& enumerate) {
  if (arguments.size() != 1) return kCameraNotFound;
  const std::optional<CameraFamily> family = ParseCameraFamily(arguments.front());
  if (!family) return kCameraNotFound;

  const std::array<std::string_view, 2> accepted = AcceptedCameraNames(*family);
  for (const platform::VideoCaptureDevice& device : enumerate()) {
    // The comparison is exact, so a name with an extra blank or other letter case is passed over.
    if (device.friendlyName != accepted[0] && device.friendlyName != accepted[1]) continue;
    // Devices come in ascending order, so no later one could be reported either.
    return device.deviceNumber <= kLargestReportableIndex ? device.deviceNumber : kCameraNotFound;
  }
  return kCameraNotFound;
}

int CameraEnumeratorExitCode(const std::vector<std::string>& arguments, const VideoCaptureEnumeration& enumerate) {
  try {
    // A Linux parent sees only the low 8 bits of an exit status: -1 arrives as 255 and -2 as 254,
    // while 0 to 127 arrive unchanged.
    return FindCameraIndex(arguments, enumerate);
  } catch (const std::exception&) {
    // The program has no output of its own; the code alone tells the caller.
    return kEnumerationFailed;
  }
}

}  // namespace corvane
