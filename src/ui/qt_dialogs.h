#pragma once

#include <QString>
#include <memory>

#include "document/user_dialogs.h"
#include "ui/printer_setup.h"

class QWidget;

namespace velmora {

class TForm3;

// Turns a filter of the form "Description|pattern|Description|pattern" into Qt's form
// "Description (pattern);;…"; "*.*" becomes "*", so that it also matches names without a dot.
QString QtFileFilter(const std::string& filter);

// The dialogs shown to the user with Qt. The file dialogs remember the last folder.
class TQtDialogs final : public IUserDialogs, public IPrinterSetup {
 public:
  TQtDialogs();
  ~TQtDialogs() override;

  // The parent of the dialogs (the main window), once it exists.
  void SetParentWindow(QWidget* parent) { parent_ = parent; }
  // Creates the counting-loop dialog, hidden until it is used.
  void CreateLoopDialog();
  TForm3* LoopDialog() const { return loop_dialog_.get(); }

  void ShowError(const std::string& text) override;
  void ShowInformation(const std::string& text) override;
  void ShowFehler(const std::string& text) override;
  std::optional<std::string> InputQuery(const std::string& caption, const std::string& prompt,
                                        const std::string& text) override;
  TLoopDialogResult EditLoopText(const std::string& text) override;
  std::optional<TCaseDialogData> EditCases(const TCaseDialogData& data) override;
  std::optional<std::string> OpenFileName(const std::string& filter) override;
  std::optional<std::string> SaveFileName(const std::string& filter,
                                          const std::string& defaultExtension,
                                          const std::string& suggestedName) override;
  std::optional<TSaveAnswer> SaveFileNameAndFilter(const std::string& filter,
                                                   const std::string& defaultName) override;
  TSaveChoice AskSaveChanges(const std::string& documentName) override;
  bool AskYesNo(const std::string& question, bool yesByDefault) override;
  TTallPictureChoice AskTallPicture(const std::string& question) override;
  std::optional<TPictureChoice> AskPictureChoice(const TPictureChoice& last,
                                                 bool flowchart) override;
  bool SetUpPrinter(QPrinter& printer) override;
  bool PrintPreview(QPrinter& printer, TPrintMode& mode, const TPrintRoutine& print) override;

 private:
  QWidget* parent_ = nullptr;
  std::unique_ptr<TForm3> loop_dialog_;
};

}  // namespace velmora
