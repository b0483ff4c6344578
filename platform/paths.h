#pragma once
// Where the program keeps its files, in place of the Windows local application-data folder, and
// its settings keys.

#include <filesystem>
#include <string_view>

namespace corvane::platform {

// $XDG_DATA_HOME, or $HOME/.local/share; empty when neither is known. A relative path in either
// variable counts as unset, as the XDG base-directory rules say.
std::filesystem::path LocalApplicationDataFolder();

// $XDG_CONFIG_HOME, or $HOME/.config; empty when neither is known.
std::filesystem::path UserConfigurationFolder();

// "Corvane Vexoro" inside the local application-data folder; the folder name alone when that
// folder is unknown.
std::filesystem::path ProgramFolder();

// "Logs/Corvane Vexoro" followed by the date as "{0:d4}{1:d2}{2:d2}" and ".txt", in the program
// folder: runs of one day share a file.
std::filesystem::path LogFilePath(const std::filesystem::path& programFolder, int year, int month, int day);

// The companion programs in the program folder.
inline constexpr std::string_view kCameraEnumeratorFileName = "CorvaneModule01";
inline constexpr std::string_view kMountReaderFileName = "CorvaneModule03";

// The keys in the current-user hive of the registry store where the settings live: the program's
// own, which the mount reader writes too, and the maker's.
inline constexpr std::string_view kApplicationKeyPath = "SOFTWARE\\Corvane\\Corvane Vexoro";
inline constexpr std::string_view kMakerKeyPath = "SOFTWARE\\Corvane\\Corvane";

}  // namespace corvane::platform
