#include "platform/paths.h"

#include <cstdlib>
#include <string>

#include "platform/culture.h"

namespace corvane::platform {
namespace {

std::filesystem::path AbsoluteFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return {};
  std::filesystem::path path(value);
  return path.is_absolute() ? path : std::filesystem::path();
}

// The variable's folder, or the one below the home folder that it stands for by default.
std::filesystem::path XdgFolder(const char* variable, const std::filesystem::path& belowHome) {
  if (auto folder = AbsoluteFromEnvironment(variable); !folder.empty()) return folder;
  if (auto home = AbsoluteFromEnvironment("HOME"); !home.empty()) return home / belowHome;
  return {};
}

}  // namespace

std::filesystem::path LocalApplicationDataFolder() { return XdgFolder("XDG_DATA_HOME", ".local/share"); }

std::filesystem::path UserConfigurationFolder() { return XdgFolder("XDG_CONFIG_HOME", ".config"); }

std::filesystem::path ProgramFolder() {
  const std::filesystem::path folderName = "Corvane Vexoro";
  const auto dataFolder = LocalApplicationDataFolder();
  return dataFolder.empty() ? folderName : dataFolder / folderName;
}

std::filesystem::path LogFilePath(const std::filesystem::path& programFolder, int year, int month, int day) {
  return programFolder / "Logs" /
         ("Corvane Vexoro" + FormatDigits(year, 4) + FormatDigits(month, 2) + FormatDigits(day, 2) + ".txt");
}

}  // namespace corvane::platform
