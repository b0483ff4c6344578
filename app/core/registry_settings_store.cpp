/*
 * Maps string settings onto registry values under two current-user key paths. A read swallows each
 * exception, while a write lets a failure of the store through to the caller and then checks
 * itself by means of that same read.
 */
#include "app/core/registry_settings_store.h"

#include <utility>

namespace corvane {

std::string_view KeyPathOf(SettingsKey key) {
  return key == SettingsKey::Application ? kApplicationKeyPath : kMakerKeyPath;
}

RegistrySettingsStore::RegistrySettingsStore(platform::RegistryStore& store, ProcessPendingEvents processPendingEvents)
    : store_(store), processPendingEvents_(std::move(processPendingEvents)) {}

std::string RegistrySettingsStore::ReadString(SettingsKey key, std::string_view name) {
  try {
    const auto value = store_.ReadValue(platform::RegistryHive::CurrentUser, KeyPathOf(key), name);
    if (value) {
      if (const auto* text = std::get_if<std::string>(&*value)) return *text;
    }
  } catch (...) {
    // Unreadable for any reason reads as "", like a missing value or one of another kind.
  }
  return "";
}

void RegistrySettingsStore::WriteChecked(SettingsKey key, std::string_view name, std::string_view text) {
  store_.WriteString(KeyPathOf(key), name, text);
  const std::string readBack = ReadString(key, name);
  // The comparison is made once, before the call, so a value that becomes right during the wait is
  // not noticed.
  DelayWhile(readBack != text, 500, processPendingEvents_);
}

}  // namespace corvane
