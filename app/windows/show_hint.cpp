/*
 * Builds a fixed-size dialog from the title, text and result that the program holds, and writes
 * the user's answer back into that result. The constructor lays out all three buttons, fits the
 * width to the text and then shows either the lone OK or the OK and Cancel pair. A single-shot
 * timer re-arms itself to keep the captions in the program's language until the dialog's finished
 * signal ends it.
 */
#include "app/windows/show_hint.h"

#include <QFontMetrics>
#include <QLabel>
#include <QScreen>
#include <QTimer>

#include "app/core/checked_arithmetic.h"
#include "app/program.h"
#include "app/windows/dark_title_bar.h"
#include "app/windows/design_fonts.h"
#include "app/windows/owner_drawn_button.h"

namespace corvane {
namespace {

constexpr int kRefreshMilliseconds = 100;

struct ButtonCaptions {
  const char* middleOk;
  const char* ok;
  const char* cancel;
};

ButtonCaptions CaptionsFor(int language) {
  if (language == 1) return {"确定", "确定", "取消"};
  return {"OK", "OK", "Cancel"};
}

}  // namespace

ShowHint::ShowHint(Program& program, QWidget* parent) : QDialog(parent), program_(program) {
  InitializeComponent();
  SetDarkTitleBar(this, true);
  setWindowTitle(program_.hintTitle);
  Hint->setText(program_.hintText);
  // Called by hand because QLabel has no signal for a changed text. It must come after setText and
  // before move, which centres the dialog by its final width.
  Hint_TextChanged();
  move(screen()->availableGeometry().center() - rect().center());

  ShowCaptions(program_.language);
  // Read once, here. Closing a question from the title bar writes nothing, so hintResult then
  // stays at -1, distinct from 0 for OK and 1 for Cancel.
  const bool question = program_.hintResult == -1;
  buttonOK->setVisible(question);
  buttonCancel->setVisible(question);
  buttonMiddleOK->setVisible(!question);

  open_ = true;
  refreshTimer_ = new QTimer(this);
  refreshTimer_->setSingleShot(true);
  connect(refreshTimer_, &QTimer::timeout, this, &ShowHint::RefreshDisplay);
  connect(this, &QDialog::finished, this, &ShowHint::ShowHint_FormClosed);
  refreshTimer_->start(kRefreshMilliseconds);
}

int ShowHint::Scaled(double length) const { return RoundHalfEvenChecked<int>(length * scale_); }

void ShowHint::InitializeComponent() {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::WindowStaysOnTopHint);
  setWindowIcon(QIcon());
  // Must be set before the first call of Scaled below; at 144 dpi it is 1.5, so a length of 30
  // becomes 45 pixels.
  scale_ = screen()->logicalDotsPerInch() / 96.0;

  setFont(QFont(QStringLiteral("Segoe UI"), 12));
  UseDesignFonts(*this);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, Qt::black);
  colours.setColor(QPalette::WindowText, Qt::red);
  setPalette(colours);
  setAutoFillBackground(true);

  Hint = new QLabel(this);
  Hint->move(Scaled(30), Scaled(30));

  const auto makeButton = [this](int left, int width) {
    auto* button = new OwnerDrawnButton(this);
    button->setGeometry(Scaled(left), Scaled(87), Scaled(width), Scaled(30));
    return button;
  };
  buttonMiddleOK = makeButton(356, 88);
  buttonOK = makeButton(191, 80);
  buttonCancel = makeButton(530, 80);
  connect(buttonMiddleOK, &QPushButton::clicked, this, &ShowHint::buttonMiddleOK_Click);
  connect(buttonOK, &QPushButton::clicked, this, &ShowHint::buttonOK_Click);
  connect(buttonCancel, &QPushButton::clicked, this, &ShowHint::buttonCancel_Click);

  // Only the height lasts: Hint_TextChanged replaces this width, and the buttons' left positions,
  // once the text is set.
  setFixedSize(Scaled(817), Scaled(139));
}

void ShowHint::Hint_TextChanged() {
  Hint->adjustSize();
  // Unbounded, line breaks kept: the widest line sets the width.
  const int textWidth = QFontMetrics(Hint->font()).size(0, Hint->text()).width();
  // The 60 is the label's left margin of 30, kept on both sides.
  const int width = CheckedAdd(Scaled(60), textWidth);
  setFixedSize(width, height());

  // Centres the pair at one and two thirds of the width and the lone OK at half; 40 and 44 are
  // half the button widths. At 96 dpi a text 540 wide gives a width of 600 and left edges of 160,
  // 360 and 256.
  buttonOK->move(RoundHalfEvenChecked<int>(width / 3.0 - scale_ * 40), buttonOK->y());
  buttonCancel->move(RoundHalfEvenChecked<int>(2.0 * width / 3.0 - scale_ * 40), buttonCancel->y());
  buttonMiddleOK->move(RoundHalfEvenChecked<int>(width * 0.5 - scale_ * 44), buttonMiddleOK->y());
}

void ShowHint::ShowCaptions(int language) {
  const ButtonCaptions captions = CaptionsFor(language);
  buttonMiddleOK->setText(QString::fromUtf8(captions.middleOk));
  buttonOK->setText(QString::fromUtf8(captions.ok));
  buttonCancel->setText(QString::fromUtf8(captions.cancel));
}

void ShowHint::SetText() {
  if (shownLanguage_ == program_.language) return;
  ShowCaptions(program_.language);
  shownLanguage_ = program_.language;
}

void ShowHint::RefreshDisplay() {
  SetText();
  if (open_ && refreshTimer_ != nullptr) refreshTimer_->start(kRefreshMilliseconds);
}

void ShowHint::buttonMiddleOK_Click() { close(); }

void ShowHint::buttonOK_Click() {
  program_.hintResult = 0;
  close();
}

void ShowHint::buttonCancel_Click() {
  program_.hintResult = 1;
  close();
}

void ShowHint::ShowHint_FormClosed() {
  open_ = false;
  // A repeated call finds the pointer null and does nothing more.
  if (refreshTimer_ == nullptr) return;
  refreshTimer_->stop();
  delete refreshTimer_;
  refreshTimer_ = nullptr;
}

}  // namespace corvane
