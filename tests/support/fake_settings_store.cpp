/*
 * Keeps the values in a map under key and name, and logs a checked write once it is stored.
 */
#include "tests/support/fake_settings_store.h"

#include <stdexcept>

namespace corvane {

void FakeSettingsStore::Set(SettingsKey key, std::string_view name, std::string_view text) {
  values_[{key, std::string(name)}] = std::string(text);
}

void FakeSettingsStore::FailWritesOf(std::string_view name) { failingNames_.emplace(name); }

std::string FakeSettingsStore::ReadString(SettingsKey key, std::string_view name) {
  const auto found = values_.find(std::pair{key, std::string(name)});
  // A missing value reads the same as a stored empty text.
  return found == values_.end() ? std::string() : found->second;
}

void FakeSettingsStore::WriteChecked(SettingsKey key, std::string_view name, std::string_view text) {
  // Comes first, so a refused write leaves the old value in place.
  if (failingNames_.contains(name)) throw std::runtime_error("write refused by the test");
  Set(key, name, text);
  writes_.push_back({key, std::string(name), std::string(text)});
}

}  // namespace corvane
