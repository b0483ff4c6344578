#pragma once
// The one failure of the mount reader: its message is the line the user reads on standard error.

#include <stdexcept>

namespace corvane::platform {

class MountReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace corvane::platform
