#pragma once
// The settings store over the registry store: both keys in the current-user hive.

#include <string_view>

#include "app/core/message_wait.h"
#include "app/core/settings_store.h"
#include "platform/paths.h"
#include "platform/registry_store.h"

namespace corvane {

using platform::kApplicationKeyPath;
using platform::kMakerKeyPath;

// The key path of a settings key in the current-user hive.
std::string_view KeyPathOf(SettingsKey key);

class RegistrySettingsStore : public SettingsStore {
 public:
  // The store must outlive this object; the events are processed during the checked write's wait.
  RegistrySettingsStore(platform::RegistryStore& store, ProcessPendingEvents processPendingEvents);

  std::string ReadString(SettingsKey key, std::string_view name) override;
  void WriteChecked(SettingsKey key, std::string_view name, std::string_view text) override;

 private:
  platform::RegistryStore& store_;
  ProcessPendingEvents processPendingEvents_;
};

}  // namespace corvane
