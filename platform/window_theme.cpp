/*
 * Asks for a dark frame by writing a property on the X11 window through Qt's own xcb connection.
 * Both atoms are interned first, then one checked request changes or deletes the property, and its
 * answer is awaited so that the result tells what the server did.
 */
#include "platform/window_theme.h"

#include <QGuiApplication>

#ifdef CORVANE_HAVE_XCB
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include <xcb/xcb.h>
#endif

namespace corvane::platform {

#ifdef CORVANE_HAVE_XCB
namespace {

using XcbReply = std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)>;

xcb_atom_t InternAtom(xcb_connection_t* connection, std::string_view name) {
  const auto cookie = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data());
  // The reply is allocated with malloc, so free releases it; a failed request gives no reply and
  // reads as XCB_ATOM_NONE.
  const XcbReply reply(xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

}  // namespace

bool SetDarkThemeVariant(WId window, bool dark) {
  const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 == nullptr || window == 0) return false;
  xcb_connection_t* connection = x11->connection();
  if (connection == nullptr) return false;

  const xcb_atom_t variant = InternAtom(connection, "_GTK_THEME_VARIANT");
  const xcb_atom_t utf8String = InternAtom(connection, "UTF8_STRING");
  if (variant == XCB_ATOM_NONE || utf8String == XCB_ATOM_NONE) return false;

  const auto xcbWindow = static_cast<xcb_window_t>(window);
  constexpr std::string_view kDark = "dark";
  // Only the checked forms leave their error for xcb_request_check. Format 8 makes the length a
  // count of bytes, 4 for "dark", with no terminator.
  const xcb_void_cookie_t cookie =
      dark ? xcb_change_property_checked(connection, XCB_PROP_MODE_REPLACE, xcbWindow, variant, utf8String, 8,
                                         static_cast<std::uint32_t>(kDark.size()), kDark.data())
           : xcb_delete_property_checked(connection, xcbWindow, variant);
  xcb_generic_error_t* error = xcb_request_check(connection, cookie);
  std::free(error);
  return error == nullptr;
}
#else
bool SetDarkThemeVariant(WId, bool) { return false; }
#endif

}  // namespace corvane::platform
