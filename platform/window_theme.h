#pragma once
// The window manager's hint for a dark window frame, in place of the immersive dark title bar.

#include <QWindow>

namespace corvane::platform {

// Under X11 sets (dark) or removes (light) the window's _GTK_THEME_VARIANT property, which
// window managers read to draw a dark frame. False where that is not possible: Wayland, the
// offscreen platform, a build without X11, or a request the X server refused.
bool SetDarkThemeVariant(WId window, bool dark);

}  // namespace corvane::platform
