#pragma once
// The product string that a USB video device reports, as sysfs exposes it.

#include <filesystem>
#include <optional>
#include <string>

namespace corvane::platform {

// Walks up from /sys/class/video4linux/<nodeName>/device towards the sysfs root to the first USB
// device (a directory with "idVendor", above the interface) and returns its "product" without the
// trailing newline. Nothing when the node is not a USB device, the device reports no product
// string, or sysfs does not describe it.
std::optional<std::string> ReadUsbProductName(const std::filesystem::path& sysfsRoot, const std::string& nodeName);

}  // namespace corvane::platform
