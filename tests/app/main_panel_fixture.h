#pragma once
// A started program on a scratch machine for the main window's tests: a program folder whose
// camera enumerator reports device 0, settings in memory, a scripted camera and a fresh shared
// state. A test puts stored values in place, then makes the window.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/shared_state.h"
#include "app/program.h"
#include "app/windows/main_panel.h"
#include "platform/registry_store.h"
#include "tests/support/fake_settings_store.h"
#include "tests/support/scripted_camera.h"
#include "tests/support/temporary_folder.h"

namespace corvane::testing {

// Closes the hints that a step left open without waiting for them.
void CloseModelessHints();

class MainPanelTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  MainPanelTest();

  // Puts a value in the application key (or the maker-wide one for "Language") before the window
  // is made.
  void Store(std::string_view name, std::string_view text);

  // Starts the program (reading the stored language) and builds the window on the state.
  MainPanel& MakeWindow();

  // Forgets the window, the stored values and the state, for the next case of a table.
  void StartOver();

  // The texts written to a value, in order.
  std::vector<std::string> WritesOf(std::string_view name) const;

  const TemporaryFolder root_;
  platform::RegistryStore registry_;
  FakeSettingsStore settings_;
  Program program_;
  CameraScript camera_;
  std::unique_ptr<SharedState> state_;
  std::unique_ptr<MainPanel> window_;
};

}  // namespace corvane::testing
