#include "camenum/v4l2_capability_query.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace corvane::platform {

namespace {

// A node removed or unplugged between listing and opening, or one that is not a V4L2 device: it
// simply is not a camera.
bool MeansNoVideoDevice(int error) {
  return error == ENOENT || error == ENODEV || error == ENXIO || error == ENOTTY || error == EINVAL;
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  int get() const { return descriptor_; }

 private:
  int descriptor_;
};

[[noreturn]] void RaiseQueryError(const char* step, const std::filesystem::path& node, int error) {
  throw VideoEnumerationError(std::string(step) + " " + node.string() + ": " + std::strerror(error));
}

}  // namespace

std::optional<VideoNodeCapabilities> V4l2CapabilityQuery::Query(const std::filesystem::path& node) const {
  // Non-blocking, so that a node whose driver waits on open cannot hang the enumeration.
  const FileDescriptor file(::open(node.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC));
  if (file.get() < 0) {
    const int error = errno;
    if (MeansNoVideoDevice(error)) return std::nullopt;
    RaiseQueryError("Cannot open", node, error);
  }

  v4l2_capability answer{};
  int result;
  do {
    result = ::ioctl(file.get(), VIDIOC_QUERYCAP, &answer);
  } while (result < 0 && errno == EINTR);
  if (result < 0) {
    const int error = errno;
    if (MeansNoVideoDevice(error)) return std::nullopt;
    RaiseQueryError("Cannot query the capabilities of", node, error);
  }

  VideoNodeCapabilities capabilities;
  capabilities.capabilities = answer.capabilities;
  capabilities.deviceCaps = answer.device_caps;
  // The card name is meant to be NUL-terminated, but a driver could fill all its bytes.
  const auto* card = reinterpret_cast<const char*>(answer.card);
  capabilities.card.assign(card, ::strnlen(card, sizeof answer.card));
  return capabilities;
}

}  // namespace corvane::platform
