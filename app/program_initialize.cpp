// Start-up: the checks and the set-up the program makes before its first window.

#include <QLocale>
#include <filesystem>
#include <locale>
#include <system_error>

#include "app/camera/camera_module.h"
#include "app/core/registry_settings_store.h"
#include "app/program.h"
#include "platform/culture.h"
#include "platform/paths.h"
#include "platform/registry_store.h"
#include "platform/required_libraries.h"

namespace corvane {
namespace {

void CreateKeyWhenMissing(platform::RegistryStore& registry, std::string_view keyPath) {
  if (!registry.KeyExists(platform::RegistryHive::CurrentUser, keyPath)) registry.CreateKey(keyPath);
}

QString VersionText(const ProgramVersion& version) {
  return QString::number(version.major) + u'.' + QString::number(version.minor) + QString::number(version.build);
}

}  // namespace

ProgramVersion BuiltVersion() { return {CORVANE_VERSION_MAJOR, CORVANE_VERSION_MINOR, CORVANE_VERSION_PATCH}; }

StartupEnvironment StartupEnvironment::ForThisMachine(platform::RegistryStore& registry, SettingsStore& settings) {
  StartupEnvironment environment;
  environment.requiredLibraries = platform::DefaultRequiredLibraries();
  environment.programFolder = platform::ProgramFolder();
  environment.cameraModule = CameraModuleBesideExecutable();
  environment.registry = &registry;
  environment.settings = &settings;
  environment.version = BuiltVersion();
  return environment;
}

bool Program::Initialize(const StartupEnvironment& environment) {
  // 1. Numbers are written and read with "." whatever the user's locale. Qt 6 is aware of each
  //    monitor's dpi and draws with the platform's styles by itself.
  QLocale::setDefault(QLocale::c());
  std::locale::global(std::locale::classic());

  // 2. Only the first missing library is reported.
  const std::string missingLibrary = platform::FirstMissingLibrary(environment.requiredLibraries);
  if (!missingLibrary.empty()) {
    ShowHintDialog(QStringLiteral("Error"), QStringLiteral("Cannot find ") + QString::fromStdString(missingLibrary));
    return false;
  }
  // Loaded only now, so that a missing video input library was reported above rather than ending
  // the process in the dynamic loader.
  cameraFactory = LoadCameraModule(environment.cameraModule);
  if (!cameraFactory) {
    ShowHintDialog(QStringLiteral("Error"),
                   QStringLiteral("Cannot find ") + QString::fromStdString(environment.cameraModule.string()));
    return false;
  }

  // 3. The companion programs, by their full paths.
  dataFolder = environment.programFolder;
  cameraEnumeratorPath = dataFolder / platform::kCameraEnumeratorFileName;
  mountReaderPath = dataFolder / platform::kMountReaderFileName;
  for (const std::filesystem::path& companion : {cameraEnumeratorPath, mountReaderPath}) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(companion, error)) {
      ShowHintDialog(QStringLiteral("Error"),
                     QStringLiteral("Cannot find ") + QString::fromStdString(companion.string()));
      return false;
    }
  }

  // 4. The two keys.
  CreateKeyWhenMissing(*environment.registry, kApplicationKeyPath);
  CreateKeyWhenMissing(*environment.registry, kMakerKeyPath);
  settings_ = environment.settings;

  // 5.
  if (!environment.version) return false;
  const QString versionText = VersionText(*environment.version);

  // 6. Runs of the same day share a log file; a run keeps its file past midnight.
  std::error_code ignored;
  std::filesystem::create_directories(dataFolder / "Logs", ignored);
  startTime = QDateTime::currentDateTime();
  const QDate startDate = startTime.date();
  log_ = Log(platform::LogFilePath(dataFolder, startDate.year(), startDate.month(), startDate.day()));
  windowTitle = QStringLiteral("Corvane Vexoro ") + versionText;
  WriteLog(windowTitle.toStdString());

  // 7. Anything but 0 or 1 starts in English.
  const std::optional<std::int32_t> storedLanguage = ParseInteger(ReadRegistryString(SettingsKey::Maker, "Language"));
  language = storedLanguage && (*storedLanguage == 0 || *storedLanguage == 1) ? *storedLanguage : 0;

  // 8.
  darkFramePath = dataFolder / "DarkFrame.bin";
  return true;
}

}  // namespace corvane
