#pragma once
// What the plain steps of the main window need of the program: its log, its settings, its
// language and the paths chosen at start-up. Made once by the main window from the program.

#include <filesystem>

#include "app/core/log.h"
#include "app/core/settings_store.h"

namespace corvane {

struct ProgramContext {
  const Log& log;
  SettingsStore& settings;
  const int& language;  // the program's own: 0 English, 1 Chinese; read at each use
  std::filesystem::path cameraEnumeratorPath;
  std::filesystem::path mountReaderPath;
  std::filesystem::path darkFramePath;
};

}  // namespace corvane
