#pragma once
// A frame-sized image of bytes with guard bytes before its first and after its last pixel, so that
// a row kernel may read one pixel beyond either end of a row without a test (what it reads there
// it does not use).

#include <cstdint>
#include <vector>

#include "app/core/shared_state.h"

namespace corvane {

class ByteImage {
 public:
  std::uint8_t* data() { return storage_.data() + kGuardBytes; }
  const std::uint8_t* data() const { return storage_.data() + kGuardBytes; }
  std::uint8_t* row(int r) { return data() + static_cast<std::ptrdiff_t>(r) * kImageColumns; }
  const std::uint8_t* row(int r) const { return data() + static_cast<std::ptrdiff_t>(r) * kImageColumns; }

 private:
  static constexpr int kGuardBytes = 64;
  std::vector<std::uint8_t> storage_ = std::vector<std::uint8_t>(kImagePixels + 2 * kGuardBytes);
};

}  // namespace corvane
