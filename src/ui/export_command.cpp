#include "ui/export_command.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>

#include "document/document.h"
#include "document/file_commands.h"
#include "document/user_dialogs.h"
#include "export/code_export.h"
#include "export/pascal_export.h"
#include "model/block.h"
#include "model/element.h"
#include "model/encoding.h"
#include "model/file_io.h"
#include "ui/settings_keys.h"

namespace velmora {
namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return s;
}

}  // namespace

std::vector<TExportChoice> ExportChoices(const std::string& last) {
  std::vector<TExportChoice> choices;
  choices.push_back({"pascal",
                     QCoreApplication::translate("ExportCommand", "Pascal (*.pas)").toStdString(),
                     "pas"});
  for (const code::TLanguageInfo& info : code::Languages()) {
    const QString name = info.Language == code::TLanguage::FreePascal
                             ? QCoreApplication::translate("ExportCommand", "Pascal-Programm")
                             : QString::fromUtf8(info.Name);
    choices.push_back(
        {info.Key,
         (name + QStringLiteral(" (*.") + QString::fromUtf8(info.Extension) + QStringLiteral(")"))
             .toStdString(),
         info.Extension});
  }
  for (size_t k = 1; k < choices.size(); ++k) {
    if (choices[k].Key == last) {
      TExportChoice chosen = choices[k];
      choices.erase(choices.begin() + static_cast<std::ptrdiff_t>(k));
      choices.insert(choices.begin(), chosen);
      break;
    }
  }
  return choices;
}

std::string ExportLanguageOf(const std::vector<TExportChoice>& choices, const std::string& path,
                             int filter) {
  const std::string extension =
      Lower(QFileInfo(QString::fromStdString(path)).suffix().toStdString());
  const TExportChoice* byFilter = filter >= 0 && filter < static_cast<int>(choices.size())
                                      ? &choices[static_cast<size_t>(filter)]
                                      : nullptr;
  if (byFilter && byFilter->Extension == extension) return byFilter->Key;
  // The extension typed names the language, where one language has it.
  const TExportChoice* named = nullptr;
  int count = 0;
  for (const TExportChoice& c : choices) {
    if (c.Extension == extension) {
      named = &c;
      ++count;
    }
  }
  if (count == 1) return named->Key;
  if (count > 1) return "pascal";
  return byFilter ? byFilter->Key : "pascal";
}

TExportText ExportText(const TBlock& root, const std::string& language, const std::string& path) {
  TExportText result;
  const std::optional<code::TLanguage> code = code::LanguageByKey(language);
  if (!code) {
    result.Text = ExportDocument(root);
    return result;
  }
  code::TCodeExport exported = code::ExportProgram(root, *code, code::OptionsForFile(path));
  if (!exported.Ok) {
    result.Ok = false;
    QString where;
    if (const TElement* e = exported.Refusal.Element) {
      where = QCoreApplication::translate("ExportCommand", "Element „%1“: ")
                  .arg(QString::fromStdString(Cp1252ToUtf8(e->Text)));
    }
    result.Message =
        QCoreApplication::translate("ExportCommand",
                                    "Das Programm kann nicht nach %1 übersetzt werden.\n\n%2%3")
            .arg(QString::fromUtf8(code::InfoOf(*code).Name), where,
                 QString::fromStdString(exported.Refusal.Message))
            .toStdString();
    return result;
  }
  result.Text = std::move(exported.Text);
  return result;
}

void ExportProgramToFile(const TBlock& root, const std::string& documentFile,
                         IUserDialogs& dialogs) {
  QSettings settings;
  const std::string last =
      settings.value(QLatin1String(setting::kExportLanguage), QStringLiteral("pascal"))
          .toString()
          .toStdString();
  const std::vector<TExportChoice> choices = ExportChoices(last);
  std::string filter;
  for (const TExportChoice& c : choices) {
    filter += c.Filter + "|*." + c.Extension + "|";
  }
  filter += QCoreApplication::translate("ExportCommand", "Alle Dateien").toStdString() + "|*.*";
  const std::optional<IUserDialogs::TSaveAnswer> answer = dialogs.SaveFileNameAndFilter(
      filter, SuggestedFileName(documentFile, choices.front().Extension));
  if (!answer) return;
  const std::string language = ExportLanguageOf(choices, answer->Path, answer->Filter);
  const TExportText text = ExportText(root, language, answer->Path);
  if (!text.Ok) {
    dialogs.ShowError(text.Message);
    return;
  }
  if (TFileError error = WriteWholeFile(answer->Path, text.Text)) {
    dialogs.ShowError(ErrorBoxText(error.Message));
    return;
  }
  settings.setValue(QLatin1String(setting::kExportLanguage), QString::fromStdString(language));
}

}  // namespace velmora
