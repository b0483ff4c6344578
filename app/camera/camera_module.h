#pragma once
// The camera module: the program's camera implementation lives in a library of its own, loaded
// after the start-up check has found the video input library it needs, so that a machine without
// that library gets the start-up's message instead of a loader failure before the program runs.

#include <filesystem>

#include "app/camera/camera_capture.h"

namespace corvane {

// The module's one entry point: makes a new, closed capture, owned by the caller.
using CreateCameraCaptureFunction = CameraCapture*();
inline constexpr const char* kCreateCameraCaptureSymbol = "CorvaneCreateCameraCapture";

// The module's file name; it lies next to the program's executable.
inline constexpr const char* kCameraModuleFileName = "libcorvane_camera_opencv.so";

// The module beside the running executable (the folder of /proc/self/exe).
std::filesystem::path CameraModuleBesideExecutable();

// Loads the module and gives a factory of its captures, or an empty factory when the module, a
// library it needs or its entry point cannot be loaded. The module stays loaded for the rest of
// the process, since its captures' code lives in it.
CameraCaptureFactory LoadCameraModule(const std::filesystem::path& module);

}  // namespace corvane
