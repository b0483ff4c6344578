#pragma once
// The program's own small state and helpers: language, start time, paths, window title, the
// settings store, the log and the hint dialog's result. One instance lives in Main and is handed
// by reference to every window.

#include <QDateTime>
#include <QString>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/camera/camera_capture.h"
#include "app/core/log.h"
#include "app/core/program_context.h"
#include "app/core/settings_store.h"

namespace corvane {

namespace platform {
class RegistryStore;
}

struct ProgramVersion {
  int major = 0;
  int minor = 0;
  int build = 0;
};

// The version this program was built as.
ProgramVersion BuiltVersion();

// What start-up checks and opens. ForThisMachine() gives the real ones; tests replace any part.
struct StartupEnvironment {
  std::vector<std::string> requiredLibraries;  // sonames, tested in this order
  std::filesystem::path programFolder;  // holds the companions, the log and the dark frame
  std::filesystem::path cameraModule;  // the camera implementation, loaded after the libraries
  platform::RegistryStore* registry = nullptr;  // where the two keys are created
  SettingsStore* settings = nullptr;  // reads and writes the settings
  std::optional<ProgramVersion> version;  // empty ends the start-up silently

  static StartupEnvironment ForThisMachine(platform::RegistryStore& registry, SettingsStore& settings);
};

class Program {
 public:
  // Prepares the process: culture, required libraries, companion programs, registry keys, log,
  // language and dark-frame path. False when the program may not start; a missing file has then
  // been reported in the hint dialog. Needs the Qt application object.
  bool Initialize(const StartupEnvironment& environment);

  // The stored string, or "" when the value is missing, empty, of another kind or unreadable.
  std::string ReadRegistryString(SettingsKey key, std::string_view name) const;

  // Stores the text, reads it back once and waits 500 ms (processing events) when the two differ.
  // A failure of the store itself reaches the caller.
  void WriteRegistryChecked(SettingsKey key, std::string_view name, std::string_view text) const;

  // Appends one time-stamped line to the log chosen at start-up; failures are swallowed.
  void WriteLog(std::string_view text) const;

  // With the flag set, waits the given milliseconds while processing pending Qt events; with it
  // clear, returns at once.
  static void DelayWhile(bool flag, int milliseconds);

  // Show the hint dialog with a title and a text: modally, or without waiting. Set hintResult to
  // -1 first to ask a question (OK and Cancel); otherwise the dialog has a single OK. UI thread only.
  void ShowHintDialog(const QString& title, const QString& text);
  void ShowHintModeless(const QString& title, const QString& text);

  int language = 0;  // 0 English, 1 Chinese
  // -1 set by the caller before a question; 0 after OK, 1 after Cancel; the close box leaves it.
  // Anything but -1 gives a message with a single OK, as at start-up.
  int hintResult = 0;
  QString hintTitle;
  QString hintText;

  QDateTime startTime;
  std::filesystem::path dataFolder;
  std::filesystem::path cameraEnumeratorPath;
  std::filesystem::path mountReaderPath;
  std::filesystem::path darkFramePath;
  QString windowTitle;

  // Makes the capture of each run; set by Initialize once the camera module is loaded (after the
  // check for the libraries it needs), or by a test that scripts the camera.
  CameraCaptureFactory cameraFactory;

  const Log& log() const { return log_; }
  SettingsStore& settings() const { return *settings_; }

  // The log, settings, language and paths, for the plain steps of the windows.
  ProgramContext Context() const {
    return ProgramContext{log_, *settings_, language, cameraEnumeratorPath, mountReaderPath, darkFramePath};
  }

 private:
  SettingsStore* settings_ = nullptr;
  Log log_;
};

// Processes every pending Qt event once: what the message wait and the checked write's wait do
// between their sleeps.
void ProcessPendingQtEvents();

// Runs the program: start-up, then the main window and the event loop until it closes. Returns
// the process's exit code.
int Main(int argc, char** argv);

}  // namespace corvane
