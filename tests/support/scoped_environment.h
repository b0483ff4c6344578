#pragma once
// Sets or removes an environment variable for the life of the object, then puts back what was
// there, so a test that points the program at its own folders leaves the next test untouched.

#include <optional>
#include <string>

namespace corvane {

class ScopedEnvironment {
 public:
  // An empty value removes the variable.
  ScopedEnvironment(std::string name, const std::optional<std::string>& value);
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::string name_;
  std::optional<std::string> previous_;
};

}  // namespace corvane
