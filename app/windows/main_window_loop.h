#pragma once
// The program's message loop, which lasts exactly as long as its main window.

class QWidget;

namespace corvane {

// Shows the window and runs the event loop until the window has closed, also while other
// top-level windows are still open (a modeless hint has no parent, and Qt's last-window rule would
// wait for it too). Returns the loop's exit code.
int RunUntilClosed(QWidget& mainWindow);

}  // namespace corvane
