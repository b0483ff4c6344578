#pragma once
// The camera enumerator's whole logic: which camera family the argument names, which friendly names
// belong to it, and the exit code that reports the camera's device index.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "camenum/video_capture_devices.h"

namespace corvane {

enum class CameraFamily { Kesvin, Vexoro };

// Returned for a wrong argument, no accepted camera, or a camera whose index the 8-bit exit status
// cannot carry as a non-negative signed value.
inline constexpr int kCameraNotFound = -1;
// Returned when the enumeration itself fails; the main program treats it, like -1, as not found.
inline constexpr int kEnumerationFailed = -2;
// The exit status is read back as a signed 8-bit value, so larger indices would look negative.
inline constexpr int kLargestReportableIndex = 127;

using VideoCaptureEnumeration = std::function<std::vector<platform::VideoCaptureDevice>()>;

// The family that the argument names exactly (ordinal, case-sensitive), or nothing.
std::optional<CameraFamily> ParseCameraFamily(std::string_view argument);

// The friendly names of the family's cameras, in the order in which a device's name is tested.
std::array<std::string_view, 2> AcceptedCameraNames(CameraFamily family);

// The device number of the first device, in enumeration order, whose friendly name is accepted for
// the family named by the single argument, else kCameraNotFound. The enumeration runs only for a
// valid argument; its failures propagate.
int FindCameraIndex(const std::vector<std::string>& arguments, const VideoCaptureEnumeration& enumerate);

// FindCameraIndex as the process's exit code: a failure inside the enumeration gives
// kEnumerationFailed, without any output.
int CameraEnumeratorExitCode(const std::vector<std::string>& arguments, const VideoCaptureEnumeration& enumerate);

}  // namespace corvane
