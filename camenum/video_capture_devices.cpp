#include "camenum/video_capture_devices.h"

#include <linux/videodev2.h>
#include <algorithm>
#include <charconv>
#include <string_view>
#include <utility>

#include "camenum/usb_product_name.h"

namespace corvane::platform {

namespace {

// N of a "videoN" node name as the kernel writes it (decimal, no leading zero), or nothing.
std::optional<int> VideoNodeNumber(std::string_view name) {
  constexpr std::string_view prefix = "video";
  if (!name.starts_with(prefix)) return std::nullopt;
  const std::string_view digits = name.substr(prefix.size());
  // from_chars would take a minus sign.
  if (digits.empty() || digits.front() < '0' || digits.front() > '9') return std::nullopt;
  if (digits.size() > 1 && digits.front() == '0') return std::nullopt;
  int number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return number;
}

}  // namespace

bool IsVideoCaptureNode(const VideoNodeCapabilities& capabilities) {
  // Without device caps the driver describes the node and the device alike; with them, the
  // device-wide set also covers sibling nodes such as a camera's metadata node.
  const std::uint32_t nodeCapabilities =
      (capabilities.capabilities & V4L2_CAP_DEVICE_CAPS) != 0 ? capabilities.deviceCaps : capabilities.capabilities;
  return (nodeCapabilities & V4L2_CAP_VIDEO_CAPTURE) != 0;
}

std::vector<VideoCaptureDevice> EnumerateVideoCaptureNames(const VideoDeviceTree& tree, const CapabilityQuery& query) {
  std::vector<std::pair<int, std::string>> nodes;
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(tree.deviceRoot)) {
    std::string name = entry.path().filename().string();
    if (const std::optional<int> number = VideoNodeNumber(name)) nodes.emplace_back(*number, std::move(name));
  }
  std::sort(nodes.begin(), nodes.end());

  std::vector<VideoCaptureDevice> devices;
  for (const auto& [number, name] : nodes) {
    const std::optional<VideoNodeCapabilities> capabilities = query.Query(tree.deviceRoot / name);
    if (!capabilities || !IsVideoCaptureNode(*capabilities)) continue;
    std::optional<std::string> product = ReadUsbProductName(tree.sysfsRoot, name);
    devices.push_back({number, std::move(product).value_or(capabilities->card)});
  }
  return devices;
}

}  // namespace corvane::platform
