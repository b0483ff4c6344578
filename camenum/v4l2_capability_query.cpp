#include "camenum/v4l2_capability_query.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace corvane::platform {

namespace {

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

}  // namespace

std::optional<VideoNodeCapabilities> V4l2CapabilityQuery::Query(const std::filesystem::path& node) const {
  // Non-blocking, so that a node whose driver waits on open cannot hang the enumeration.
  const FileDescriptor file(::open(node.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC));
  // Whatever keeps a node from answering (gone, not V4L2, no permission, held by another program,
  // an I/O error), it is not the camera to report, and a camera on another node must still be
  // found: the device list of the other platform never opens a device either.
  if (file.get() < 0) return std::nullopt;

  v4l2_capability answer{};
  int result;
  do {
    result = ::ioctl(file.get(), VIDIOC_QUERYCAP, &answer);
  } while (result < 0 && errno == EINTR);
  if (result < 0) return std::nullopt;

  VideoNodeCapabilities capabilities;
  capabilities.capabilities = answer.capabilities;
  capabilities.deviceCaps = answer.device_caps;
  // The card name is meant to be NUL-terminated, but a driver could fill all its bytes.
  const auto* card = reinterpret_cast<const char*>(answer.card);
  capabilities.card.assign(card, ::strnlen(card, sizeof answer.card));
  return capabilities;
}

}  // namespace corvane::platform
