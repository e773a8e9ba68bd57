#pragma once

#include <string>
#include <vector>

// "Exportieren": the program written as Pascal text (as it always was) or as a whole program in
// one of the code export's languages, chosen by the file type in the save dialog. The language
// chosen last is offered first the next time.

namespace velmora {

class TBlock;
class IUserDialogs;

// The languages "Exportieren" offers, in the dialog's order with the one chosen last first: the
// key ("pascal" for the Pascal text, else code::TLanguageInfo::Key), and the filter's text.
struct TExportChoice {
  std::string Key;
  std::string Filter;  // "Python (*.py)"
  std::string Extension;
};
std::vector<TExportChoice> ExportChoices(const std::string& last);

// The language of a file chosen with filter `filter` (counted from 0; past the choices: "Alle
// Dateien"): the extension decides where it names one language (.py, .java, ...), else the
// filter (a .pas file is the Pascal text or the Pascal program).
std::string ExportLanguageOf(const std::vector<TExportChoice>& choices, const std::string& path,
                             int filter);

// The text the file gets, or the message when the language cannot express the program (the
// element named by its text). Ok false with the message.
struct TExportText {
  bool Ok = true;
  std::string Text;
  std::string Message;  // UTF-8
};
TExportText ExportText(const TBlock& root, const std::string& language, const std::string& path);

// The whole command: the dialog, the file, the message of a refusal or a failed write.
void ExportProgramToFile(const TBlock& root, const std::string& documentFile,
                         IUserDialogs& dialogs);

}  // namespace velmora
