#pragma once

#include <optional>
#include <string>

#include "document/user_dialogs.h"

namespace velmora::testing {

// A user no one sees: a prompt is confirmed with its text unchanged, the counting-loop dialog
// with its text, the dialog of a multiple selection with what it shows, a file dialog is cancelled,
// unsaved changes are discarded, a yes/no question gets the answer the editor proposes, a picture's
// size is the one offered, a tall picture is not written, and messages go unread. Stand-ins that
// script some of the answers override those.
class TSilentUser : public IUserDialogs {
 public:
  std::optional<std::string> InputQuery(const std::string&, const std::string&,
                                        const std::string& text) override {
    return text;
  }
  TLoopDialogResult EditLoopText(const std::string& text) override { return {kLoopDialogOk, text}; }
  std::optional<TCaseDialogData> EditCases(const TCaseDialogData& data) override { return data; }
  void ShowError(const std::string&) override {}
  void ShowInformation(const std::string&) override {}
  void ShowFehler(const std::string&) override {}
  std::optional<std::string> OpenFileName(const std::string&) override { return std::nullopt; }
  std::optional<std::string> SaveFileName(const std::string&, const std::string&,
                                          const std::string&) override {
    return std::nullopt;
  }
  std::optional<TSaveAnswer> SaveFileNameAndFilter(const std::string&,
                                                   const std::string&) override {
    return std::nullopt;
  }
  TSaveChoice AskSaveChanges(const std::string&) override { return TSaveChoice::Discard; }
  bool AskYesNo(const std::string&, bool yesByDefault) override { return yesByDefault; }
  TTallPictureChoice AskTallPicture(const std::string&) override {
    return TTallPictureChoice::Cancel;
  }
  std::optional<TPictureChoice> AskPictureChoice(const TPictureChoice& last, bool) override {
    return last;
  }
};

}  // namespace velmora::testing
