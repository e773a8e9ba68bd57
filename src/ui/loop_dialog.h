#pragma once

#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora {

// The counting-loop dialog: the loop's header in three fields (variable, start value, end value).
// Created once at start-up, hidden between uses, shown modally. Its result code is 1 after "Ok",
// -1 after "Abbrechen" (or Escape) and 2 when it is closed by its window frame.
class TForm3 final : public QDialog {
  Q_OBJECT

 public:
  explicit TForm3(QWidget* parent = nullptr);

  // Fills the three fields from a loop text (Windows-1252) and remembers it as LoopText.
  void SetLoopText(const std::string& text);
  // The loop text handed back (Windows-1252); kept between uses.
  const std::string& LoopText() const { return loop_text_; }

  void Button1Click();
  void Button2Click();

  QLineEdit* Edit1() const { return edit1_; }
  QLineEdit* Edit2() const { return edit2_; }
  QLineEdit* Edit3() const { return edit3_; }
  QPushButton* Button1() const { return button1_; }
  QPushButton* Button2() const { return button2_; }
  QLabel* Note() const { return note_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QLineEdit* edit1_;
  QLineEdit* edit2_;
  QLineEdit* edit3_;
  QPushButton* button1_;
  QPushButton* button2_;
  QLabel* note_;
  std::string loop_text_;
};

}  // namespace velmora
