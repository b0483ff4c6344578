#pragma once
// A dark window frame for every window of the program.

class QWidget;

namespace corvane {

// True when the operating system is Windows 10 or later with at least the given build; never
// off Windows.
bool IsWindows10Build(int build);

// Asks the window manager for a dark (on) or ordinary (off) frame; true when it accepted.
bool SetDarkTitleBar(QWidget* window, bool on);

}  // namespace corvane
