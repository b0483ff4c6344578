#pragma once
// An in-memory settings store that records every checked write, so a test can see what a step
// rewrote and in which order, and can make the writes of one value fail.

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/core/settings_store.h"

namespace corvane {

class FakeSettingsStore : public SettingsStore {
 public:
  struct Write {
    SettingsKey key;
    std::string name;
    std::string text;
    bool operator==(const Write&) const = default;
  };

  // Puts a value in place without recording a write.
  void Set(SettingsKey key, std::string_view name, std::string_view text);

  // Every later write of this name raises an error and stores nothing.
  void FailWritesOf(std::string_view name);

  std::string ReadString(SettingsKey key, std::string_view name) override;
  void WriteChecked(SettingsKey key, std::string_view name, std::string_view text) override;

  // The writes in the order they were made (failed ones excluded).
  const std::vector<Write>& writes() const { return writes_; }

 private:
  std::map<std::pair<SettingsKey, std::string>, std::string, std::less<>> values_;
  std::set<std::string, std::less<>> failingNames_;
  std::vector<Write> writes_;
};

}  // namespace corvane
