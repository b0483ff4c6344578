#pragma once
// The main window's stored choices, read at start with their defaults: a value that is missing,
// does not parse as an integer or lies out of range takes the default silently.
//
//   value           key          range   default
//   "Zoom"          application  0..2    0 ("100%")
//   "ExposureTime"  application  0..12   11 (250 ms)
//   "AutoConfirm"   application  1 on    off

#include "app/core/settings_store.h"

namespace corvane {

int StoredZoomStep(SettingsStore& store);
int StoredExposureIndex(SettingsStore& store);
bool StoredAutoConfirm(SettingsStore& store);

}  // namespace corvane
