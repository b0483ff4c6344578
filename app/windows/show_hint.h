#pragma once
// The program's own message and question dialog: a title, a text, and either a single OK or OK
// and Cancel. The captions follow the program's language while the dialog is open.

#include <QDialog>

class QLabel;
class QTimer;

namespace corvane {

class OwnerDrawnButton;
class Program;

class ShowHint : public QDialog {
 public:
  // Takes the title and text from the program; a hint result of -1 makes it a question.
  explicit ShowHint(Program& program, QWidget* parent = nullptr);

  // Sets the button captions for the program's language, unless they already show it.
  void SetText();

  // The controls, for the windows' tests.
  QLabel* hintLabel() const { return Hint; }
  OwnerDrawnButton* middleOkButton() const { return buttonMiddleOK; }
  OwnerDrawnButton* okButton() const { return buttonOK; }
  OwnerDrawnButton* cancelButton() const { return buttonCancel; }

 private:
  void InitializeComponent();
  void Hint_TextChanged();
  void ShowCaptions(int language);
  void RefreshDisplay();
  void buttonMiddleOK_Click();
  void buttonOK_Click();
  void buttonCancel_Click();
  void ShowHint_FormClosed();
  int Scaled(double length) const;

  Program& program_;
  // Layout units are those of 96 dpi; this is the screen's dpi over 96.
  double scale_ = 1.0;
  int shownLanguage_ = 99;  // no caption set yet
  bool open_ = false;
  QTimer* refreshTimer_ = nullptr;

  QLabel* Hint = nullptr;
  OwnerDrawnButton* buttonMiddleOK = nullptr;
  OwnerDrawnButton* buttonOK = nullptr;
  OwnerDrawnButton* buttonCancel = nullptr;
};

}  // namespace corvane
