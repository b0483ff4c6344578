#pragma once
// Where the program keeps its files, in place of the Windows local application-data folder.

#include <filesystem>
#include <string_view>

namespace corvane::platform {

// $XDG_DATA_HOME, or ~/.local/share; empty when neither is known.
std::filesystem::path LocalApplicationDataFolder();

// "Corvane Vexoro" inside the local application-data folder; the folder name alone when that
// folder is unknown.
std::filesystem::path ProgramFolder();

// The companion programs in the program folder.
inline constexpr std::string_view kCameraEnumeratorFileName = "CorvaneModule01";
inline constexpr std::string_view kMountReaderFileName = "CorvaneModule03";

}  // namespace corvane::platform
