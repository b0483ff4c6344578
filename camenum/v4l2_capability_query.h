#pragma once
// The real capability query: opens the node and asks the driver with VIDIOC_QUERYCAP.

#include "camenum/video_capture_devices.h"

namespace corvane::platform {

class V4l2CapabilityQuery final : public CapabilityQuery {
 public:
  std::optional<VideoNodeCapabilities> Query(const std::filesystem::path& node) const override;
};

}  // namespace corvane::platform
