// The entry point's body: start-up, then the main window and the event loop.

#include <QApplication>
#include <QMainWindow>

#include "app/core/registry_settings_store.h"
#include "app/windows/dark_title_bar.h"
#include "app/program.h"
#include "platform/registry_store.h"

namespace corvane {

int Main(int argc, char** argv) {
  QApplication application(argc, argv);
  platform::RegistryStore registry = platform::RegistryStore::ForThisUser();
  RegistrySettingsStore settings(registry, ProcessPendingQtEvents);
  Program program;
  if (!program.Initialize(StartupEnvironment::ForThisMachine(registry, settings))) return 0;

  // Stands in for the main window until it arrives.
  QMainWindow window;
  SetDarkTitleBar(&window, true);
  window.setWindowTitle(program.windowTitle);
  window.resize(800, 600);
  window.show();
  return application.exec();
}

}  // namespace corvane
