#pragma once

#include <QDialog>

#include "document/user_dialogs.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace velmora {

// The dialog of a multiple selection ("Mehrfachauswahl"): its selector in one field, its labelled
// cases in a list whose entries are edited in place (each keeps the number of the case it was, so
// that a case moved or relabelled keeps its body), buttons that add, remove and move cases, and a
// check box for the "sonst" case. "OK" is refused while fewer than two cases would be left.
class TCaseDialog final : public QDialog {
  Q_OBJECT

 public:
  explicit TCaseDialog(const TCaseDialogData& data, QWidget* parent = nullptr);

  // What the dialog holds now (Windows-1252 texts).
  TCaseDialogData Data() const;

  QLineEdit* Selector() const { return selector_; }
  QListWidget* Cases() const { return cases_; }
  QCheckBox* Otherwise() const { return otherwise_; }
  QPushButton* AddButton() const { return add_; }
  QPushButton* RemoveButton() const { return remove_; }
  QPushButton* UpButton() const { return up_; }
  QPushButton* DownButton() const { return down_; }
  QPushButton* OkButton() const { return ok_; }

 private:
  void AddCase();
  void RemoveCase();
  void MoveCase(int by);
  void UpdateButtons();

  QLineEdit* selector_;
  QListWidget* cases_;
  QCheckBox* otherwise_;
  QPushButton* add_;
  QPushButton* remove_;
  QPushButton* up_;
  QPushButton* down_;
  QPushButton* ok_;
  QPushButton* cancel_;
  // The "sonst" case the element had: its number and text stay while the box is unticked, so
  // that ticking it again brings back its body.
  int otherwiseFrom_ = 0;
  std::string otherwiseLabel_;
};

}  // namespace velmora
