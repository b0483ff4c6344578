/*
 * Builds the started program that the main window tests share. Stored values go into the in-memory
 * settings first, and MakeWindow then initializes the program from them and builds the window on
 * the shared state. The window keeps using that state, so StartOver destroys the window before
 * replacing it.
 */
#include "tests/app/main_panel_fixture.h"

#include <filesystem>
#include <fstream>

#include <QApplication>

#include "app/windows/show_hint.h"

#include "tests/app/qt_test_application.h"

namespace corvane::testing {
namespace {

void PlaceProgram(const std::filesystem::path& path, const char* script) {
  // The temporary stream is closed at the end of this statement, so the script is complete before
  // its permissions are replaced with read, write and execute for the owner.
  std::ofstream(path) << script;
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

}  // namespace

void CloseModelessHints() {
  // The list is a copy, so closing a window inside the loop does not disturb the iteration.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (dynamic_cast<ShowHint*>(window) != nullptr) window->close();
  }
}

void MainPanelTest::SetUpTestSuite() { EnsureQtApplication(); }

MainPanelTest::MainPanelTest()
    : registry_(root_.path() / "registry.reg", root_.path() / "machine.reg"), state_(InitializeSharedState()) {}

void MainPanelTest::Store(std::string_view name, std::string_view text) {
  settings_.Set(name == "Language" ? SettingsKey::Maker : SettingsKey::Application, name, text);
}

MainPanel& MainPanelTest::MakeWindow() {
  const std::filesystem::path programFolder = root_.path() / "Corvane Vexoro";
  std::filesystem::create_directories(programFolder);
  PlaceProgram(programFolder / "CorvaneModule01", "#!/bin/sh\nexit 0\n");
  PlaceProgram(programFolder / "CorvaneModule03", "#!/bin/sh\nexit 1\n");
  StartupEnvironment environment;
  environment.requiredLibraries = {"libstdc++.so.6"};
  environment.programFolder = programFolder;
  // The program gets addresses of fixture members declared before it, which are therefore
  // destroyed after it.
  environment.registry = &registry_;
  environment.settings = &settings_;
  environment.version = ProgramVersion{2, 7, 3};
  environment.cameraModule = CORVANE_CAMERA_MODULE_PATH;
  EXPECT_TRUE(program_.Initialize(environment));
  program_.cameraFactory = camera_.Factory();
  window_ = std::make_unique<MainPanel>(program_, *state_);
  return *window_;
}

void MainPanelTest::StartOver() {
  window_.reset();
  settings_ = FakeSettingsStore();
  state_ = InitializeSharedState();
}

std::vector<std::string> MainPanelTest::WritesOf(std::string_view name) const {
  std::vector<std::string> texts;
  for (const FakeSettingsStore::Write& write : settings_.writes()) {
    if (write.name == name) texts.push_back(write.text);
  }
  return texts;
}

}  // namespace corvane::testing
