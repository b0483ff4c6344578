/*
 * Passes the windows' requests on to the settings store, the log, the Qt event loop and the hint
 * dialog.
 */
#include "app/program.h"

#include <QCoreApplication>

#include "app/core/message_wait.h"
#include "app/windows/show_hint.h"

namespace corvane {

std::string Program::ReadRegistryString(SettingsKey key, std::string_view name) const {
  // Start-up can show a hint dialog before Initialize has set the store, so a read this early
  // yields an empty string.
  if (settings_ == nullptr) return {};
  return settings_->ReadString(key, name);
}

void Program::WriteRegistryChecked(SettingsKey key, std::string_view name, std::string_view text) const {
  settings_->WriteChecked(key, name, text);
}

void Program::WriteLog(std::string_view text) const { log_.Write(text); }

void ProcessPendingQtEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void Program::DelayWhile(bool flag, int milliseconds) {
  corvane::DelayWhile(flag, milliseconds, ProcessPendingQtEvents);
}

void Program::ShowHintDialog(const QString& title, const QString& text) {
  // Set before the dialog is built, because ShowHint receives nothing but this object.
  hintTitle = title;
  hintText = text;
  ShowHint hint(*this);
  hint.exec();
}

void Program::ShowHintModeless(const QString& title, const QString& text) {
  hintTitle = title;
  hintText = text;
  auto* hint = new ShowHint(*this);
  // No pointer to the dialog is kept here, so Qt deletes it when it closes.
  hint->setAttribute(Qt::WA_DeleteOnClose);
  hint->show();
}

}  // namespace corvane
