#pragma once

#include "document/user_dialogs.h"

namespace velmora::web {

// The folders of the page's file system (in memory): a file the user opens is put into the
// first, a save writes into the second, and the page hands each file written there to the
// browser as a download.
inline constexpr const char* kOpenedFolder = "/Geoeffnet";
inline constexpr const char* kSavedFolder = "/Gespeichert";

// Everything the document library asks the user, as the page's own dialogs: each call waits
// (the program's stack is kept while the page runs on) until the user answers, so the library
// asks as it asks on the desktop. While a dialog is open the page takes no other input.
class TWebDialogs final : public IUserDialogs {
 public:
  void ShowError(const std::string& text) override;
  void ShowInformation(const std::string& text) override;
  std::optional<std::string> InputQuery(const std::string& caption, const std::string& prompt,
                                        const std::string& text) override;
  TLoopDialogResult EditLoopText(const std::string& text) override;
  std::optional<TCaseDialogData> EditCases(const TCaseDialogData& data) override;
  void ShowFehler(const std::string& text) override;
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
};

// Called once before the first dialog.
void PrepareDialogs();

// A German text of the browser editor in the language of the page: its translation wherever the
// desktop's translations have it, else the text itself (UTF-8).
std::string Shown(const char* german);
// English from now on (the libraries' texts too), or German.
void UseEnglish(bool english);

// The name of a file without its folder.
std::string BaseName(const std::string& path);

}  // namespace velmora::web
