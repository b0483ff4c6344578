/*
 * Locates the camera module on disk and loads it into the process, wrapping its exported function
 * in a factory that gives the caller ownership of each new capture.
 */
#include "app/camera/camera_module.h"

#include <dlfcn.h>

#include <system_error>

namespace corvane {

std::filesystem::path CameraModuleBesideExecutable() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  // If the link cannot be read, the bare file name remains, which dlopen looks up on its library
  // search path.
  return (error ? std::filesystem::path() : executable.parent_path()) / kCameraModuleFileName;
}

CameraCaptureFactory LoadCameraModule(const std::filesystem::path& module) {
  // Never closed: the captures it makes run its code until the process ends.
  void* library = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return {};
  auto* create = reinterpret_cast<CreateCameraCaptureFunction*>(::dlsym(library, kCreateCameraCaptureSymbol));
  if (create == nullptr) return {};
  return [create] { return std::unique_ptr<CameraCapture>(create()); };
}

}  // namespace corvane
