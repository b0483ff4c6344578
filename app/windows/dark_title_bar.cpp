#include "app/windows/dark_title_bar.h"

#include <QWidget>

#include "platform/window_theme.h"

namespace corvane {

bool IsWindows10Build(int) { return false; }

// The immersive dark-mode attribute of Windows has no counterpart here; the theme-variant hint
// that X11 window managers read takes its place.
bool SetDarkTitleBar(QWidget* window, bool on) {
  if (window == nullptr) return false;
  return platform::SetDarkThemeVariant(window->winId(), on);
}

}  // namespace corvane
