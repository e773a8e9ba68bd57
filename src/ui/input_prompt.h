#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora {

// The input prompt: a modal dialog with a caption, a prompt line and one edit field of at most
// 255 characters, pre-filled and selected, with "OK" (Enter) and "Abbrechen" (Escape). "OK" is
// refused, with a note naming them, while the text holds characters that cannot be stored.
class TInputPrompt final : public QDialog {
  Q_OBJECT

 public:
  TInputPrompt(const QString& caption, const QString& prompt, const QString& text,
               QWidget* parent = nullptr);

  QString Text() const;
  QLineEdit* Field() const { return field_; }
  QLabel* Note() const { return note_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }

  void accept() override;

 private:
  QLineEdit* field_;
  QLabel* note_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

}  // namespace velmora
