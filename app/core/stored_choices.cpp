/*
 * Reads the main window's choices through one range-checked integer reader, so that a bad stored
 * value never reaches a list index.
 */
#include "app/core/stored_choices.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/culture.h"

namespace corvane {
namespace {

int StoredInteger(SettingsStore& store, std::string_view name, int lowest, int highest, int fallback) {
  const std::optional<std::int32_t> value = ParseInteger(store.ReadString(SettingsKey::Application, name));
  // The empty result is tested first, before the value is read; both bounds belong to the range.
  if (!value || *value < lowest || *value > highest) return fallback;
  return *value;
}

}  // namespace

int StoredZoomStep(SettingsStore& store) { return StoredInteger(store, "Zoom", 0, 2, 0); }

int StoredExposureIndex(SettingsStore& store) { return StoredInteger(store, "ExposureTime", 0, 12, 11); }

bool StoredAutoConfirm(SettingsStore& store) {
  // An empty optional never equals 1, so unparsable text means off.
  return ParseInteger(store.ReadString(SettingsKey::Application, "AutoConfirm")) == 1;
}

}  // namespace corvane
