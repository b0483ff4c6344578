#pragma once
// The program's settings: string values in the application key and in the maker-wide key.
// Reading never fails (a missing, empty, other-kind or unreadable value reads as ""); the checked
// write stores, reads back once and, when the read-back differs, waits 500 ms while processing
// pending events.

#include <string>
#include <string_view>

namespace corvane {

enum class SettingsKey {
  Application,  // "SOFTWARE\Corvane\Corvane Vexoro", current user
  Maker,  // "SOFTWARE\Corvane\Corvane", current user
};

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  // The stored string, or "" when the value is missing, empty, of another kind or unreadable.
  virtual std::string ReadString(SettingsKey key, std::string_view name) = 0;

  // Stores the text as a string value, reads it back once with ReadString, compares the two
  // ordinally and waits 500 ms (processing events) when they differ. A failure of the store
  // itself is raised to the caller.
  virtual void WriteChecked(SettingsKey key, std::string_view name, std::string_view text) = 0;
};

}  // namespace corvane
