#pragma once
// What the reader left in the user's store under the program's key, as text.

#include <string>
#include <variant>

#include "platform/registry_store.h"

namespace corvane {

inline constexpr const char* kProgramKey = "SOFTWARE\\Corvane\\Corvane Vexoro";

// "<missing>" when the value is absent or not text, so a comparison names what is wrong.
inline std::string StoredText(const platform::RegistryStore& store, const char* name) {
  const auto value = store.ReadValue(platform::RegistryHive::CurrentUser, kProgramKey, name);
  return value && std::holds_alternative<std::string>(*value) ? std::get<std::string>(*value) : "<missing>";
}

}  // namespace corvane
