#include "camenum/usb_product_name.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace corvane::platform {

namespace {

bool IsStrictlyInside(const std::filesystem::path& directory, const std::filesystem::path& root) {
  const auto [rootEnd, directoryPosition] = std::mismatch(root.begin(), root.end(), directory.begin(), directory.end());
  return rootEnd == root.end() && directoryPosition != directory.end();
}

std::optional<std::string> ReadProductFile(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) return std::nullopt;
  std::string product((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  if (stream.bad()) return std::nullopt;
  // sysfs ends the attribute with one newline; blanks are the device's own and are kept.
  if (!product.empty() && product.back() == '\n') product.pop_back();
  return product;
}

}  // namespace

std::optional<std::string> ReadUsbProductName(const std::filesystem::path& sysfsRoot, const std::string& nodeName) {
  std::error_code error;
  const std::filesystem::path root = std::filesystem::canonical(sysfsRoot, error);
  if (error) return std::nullopt;
  // The "device" link leads to the USB interface; its product string sits on the USB device above.
  std::filesystem::path directory =
      std::filesystem::canonical(root / "class" / "video4linux" / nodeName / "device", error);
  if (error) return std::nullopt;

  // The first USB device on the way up is the camera's; a camera without a product string must
  // not take the name of the hub above it.
  for (; IsStrictlyInside(directory, root); directory = directory.parent_path()) {
    if (!std::filesystem::is_regular_file(directory / "idVendor", error)) continue;
    const std::filesystem::path product = directory / "product";
    if (!std::filesystem::is_regular_file(product, error)) return std::nullopt;
    return ReadProductFile(product);
  }
  return std::nullopt;
}

}  // namespace corvane::platform
