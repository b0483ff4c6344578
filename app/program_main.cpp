// The entry point's body: start-up, then the main window and the event loop.

#include <QApplication>
#include <memory>

#include "app/core/registry_settings_store.h"
#include "app/core/shared_state.h"
#include "app/program.h"
#include "app/windows/main_panel.h"
#include "app/windows/main_window_loop.h"
#include "platform/registry_store.h"

namespace corvane {

int Main(int argc, char** argv) {
  // Created first because Initialize may already show a dialog.
  QApplication application(argc, argv);
  platform::RegistryStore registry = platform::RegistryStore::ForThisUser();
  RegistrySettingsStore settings(registry, ProcessPendingQtEvents);
  Program program;
  // A refused start-up also ends with exit code 0.
  if (!program.Initialize(StartupEnvironment::ForThisMachine(registry, settings))) return 0;

  // Locals are destroyed in reverse order: the window goes first, while the state, program,
  // settings and registry it refers to still exist.
  const std::unique_ptr<SharedState> state = InitializeSharedState();
  MainPanel window(program, *state);
  return RunUntilClosed(window);
}

}  // namespace corvane
