#pragma once
// The attached video-capture devices, in place of the Media Foundation enumeration of the other
// platform. A device is a /dev/videoN node whose V4L2 capabilities include video capture; it is
// known by N, which is also the index under which OpenCV's V4L2 back end opens it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace corvane::platform {

// Where the device nodes and the kernel's device tree live; the program uses the real ones, tests
// a tree of their own.
struct VideoDeviceTree {
  std::filesystem::path deviceRoot = "/dev";
  std::filesystem::path sysfsRoot = "/sys";
};

// What VIDIOC_QUERYCAP tells of one node.
struct VideoNodeCapabilities {
  std::uint32_t capabilities = 0;  // of the whole physical device
  std::uint32_t deviceCaps = 0;  // of this node; meaningful when capabilities has V4L2_CAP_DEVICE_CAPS
  std::string card;  // the driver's name for the device
};

class CapabilityQuery {
 public:
  virtual ~CapabilityQuery() = default;
  // The capabilities of the node, or nothing when the node cannot be opened or queried for any
  // reason: not a V4L2 device, gone since it was listed, no permission, busy, an I/O error.
  virtual std::optional<VideoNodeCapabilities> Query(const std::filesystem::path& node) const = 0;
};

struct VideoCaptureDevice {
  int deviceNumber = 0;  // N of /dev/videoN
  std::string friendlyName;
};

// Whether the node itself (not merely its physical device) captures video.
bool IsVideoCaptureNode(const VideoNodeCapabilities& capabilities);

// The video-capture devices in ascending N, each with the name a user sees: the USB product string
// of a USB device, else the V4L2 card name; a node that cannot be queried is skipped. Raises
// std::filesystem::filesystem_error when the device folder cannot be listed.
std::vector<VideoCaptureDevice> EnumerateVideoCaptureNames(const VideoDeviceTree& tree, const CapabilityQuery& query);

}  // namespace corvane::platform
