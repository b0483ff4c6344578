/*
 * Saves the variable's old value before changing it, so that the destructor can undo the change
 * through the same helper.
 */
#include "tests/support/scoped_environment.h"

#include <stdlib.h>

namespace corvane {
namespace {

void SetOrRemove(const std::string& name, const std::optional<std::string>& value) {
  if (value) {
    ::setenv(name.c_str(), value->c_str(), 1);
  } else {
    ::unsetenv(name.c_str());
  }
}

}  // namespace

ScopedEnvironment::ScopedEnvironment(std::string name, const std::optional<std::string>& value)
    : name_(std::move(name)) {
  // A variable that was not set leaves previous_ empty, and the destructor then removes it.
  if (const char* previous = ::getenv(name_.c_str())) previous_ = previous;
  SetOrRemove(name_, value);
}

ScopedEnvironment::~ScopedEnvironment() { SetOrRemove(name_, previous_); }

}  // namespace corvane
