#include "ui/qt_dialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStringList>
#include <algorithm>

#include "document/file_commands.h"
#include "model/encoding.h"
#include "ui/case_dialog.h"
#include "ui/input_prompt.h"
#include "ui/loop_dialog.h"
#include "ui/picture_choice_dialog.h"
#include "ui/print_preview.h"
#include "ui/recent_files.h"

namespace velmora {

namespace {
QString Utf8(const std::string& text) {
  return QString::fromStdString(text);
}

void MessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                const std::string& text) {
  QMessageBox box(icon, title, Utf8(text), QMessageBox::Ok, parent);
  box.exec();
}
}  // namespace

QString QtFileFilter(const std::string& filter) {
  // The filters are written in German and translated whole ("velmora::FileFilters").
  const QStringList parts =
      QCoreApplication::translate("velmora::FileFilters", filter.c_str()).split(QLatin1Char('|'));
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString pattern = parts[i + 1];
    if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
    // Qt reads the patterns from the parentheses of the description.
    const QString description = parts[i].section(QLatin1Char('('), 0, 0).trimmed();
    filters << description + QStringLiteral(" (") + pattern + QLatin1Char(')');
  }
  return filters.join(QStringLiteral(";;"));
}

// Constructor and destructor are defined here because the unique_ptr needs the complete TForm3 to
// delete it, and the header only declares that class.
TQtDialogs::TQtDialogs() = default;
TQtDialogs::~TQtDialogs() = default;

void TQtDialogs::CreateLoopDialog() {
  // Without a parent: the dialog belongs to this object alone, which may outlive the main window.
  if (!loop_dialog_) {
    loop_dialog_ = std::make_unique<TForm3>();
    loop_dialog_->setWindowModality(Qt::ApplicationModal);
  }
}

void TQtDialogs::ShowError(const std::string& text) {
  MessageBox(parent_, QMessageBox::Critical, QStringLiteral("Struktogramme"), text);
}

void TQtDialogs::ShowInformation(const std::string& text) {
  MessageBox(parent_, QMessageBox::Information,
             QCoreApplication::translate("TQtDialogs", "Information"), text);
}

void TQtDialogs::ShowFehler(const std::string& text) {
  MessageBox(parent_, QMessageBox::Critical, QCoreApplication::translate("TQtDialogs", "Fehler"),
             text);
}

std::optional<std::string> TQtDialogs::InputQuery(const std::string& caption,
                                                  const std::string& prompt,
                                                  const std::string& text) {
  // The text to edit is in code page 1252 and is converted to UTF-8 for Qt and back again for the
  // caller; caption and prompt are taken as UTF-8 already.
  TInputPrompt dialog(Utf8(caption), Utf8(prompt), Utf8(Cp1252ToUtf8(text)), parent_);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return Utf8ToCp1252(dialog.Text().toStdString());
}

TLoopDialogResult TQtDialogs::EditLoopText(const std::string& text) {
  // Does nothing when the dialog exists, so loop_dialog_ is set from here on whether or not it was
  // created earlier.
  CreateLoopDialog();
  loop_dialog_->SetLoopText(text);
  const int code = loop_dialog_->exec();
  // The text is read back whatever the code is, so a caller has to look at the code to tell
  // whether the user accepted it.
  return {code, loop_dialog_->LoopText()};
}

std::optional<TCaseDialogData> TQtDialogs::EditCases(const TCaseDialogData& data) {
  TCaseDialog dialog(data, parent_);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Data();
}

std::optional<std::string> TQtDialogs::OpenFileName(const std::string& filter) {
  QFileDialog dialog(parent_, QString(), LastFolder(), QtFileFilter(filter));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const QString path = dialog.selectedFiles().front();
  RememberLastFolder(QFileInfo(path).absolutePath());
  return path.toStdString();
}

std::optional<std::string> TQtDialogs::SaveFileName(const std::string& filter,
                                                    const std::string& defaultExtension,
                                                    const std::string& suggestedName) {
  QFileDialog dialog(parent_, QString(), LastFolder(), QtFileFilter(filter));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(Utf8(defaultExtension));
  if (!suggestedName.empty()) {
    // A path opens its folder; a bare name stays in the last folder.
    const QFileInfo suggested(QString::fromStdString(suggestedName));
    if (suggested.path() != QLatin1String(".")) dialog.setDirectory(suggested.absolutePath());
    dialog.selectFile(suggested.fileName());
  }
  // Existing files are overwritten without a question.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const QString path = dialog.selectedFiles().front();
  RememberLastFolder(QFileInfo(path).absolutePath());
  return path.toStdString();
}

std::optional<IUserDialogs::TSaveAnswer> TQtDialogs::SaveFileNameAndFilter(
    const std::string& filter, const std::string& defaultName) {
  QFileDialog dialog(parent_, QString(), LastFolder(), QtFileFilter(filter));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  // The same list the dialog was given, in the order of the caller's pairs, so a position in it is
  // the number of the filter. With kPictureFilter the SVG entry has index 1, as in TPictureFormat.
  const QStringList filters = QtFileFilter(filter).split(QStringLiteral(";;"));
  // The name offered takes the extension of the filter chosen.
  auto suffixOf = [](const QString& f) {
    // Takes what stands between "(*." and the next ")": "SVG-Grafik (*.svg)" gives "svg", while a
    // description ending in "(*)" gives an empty text.
    return f.section(QStringLiteral("(*."), 1).section(QLatin1Char(')'), 0, 0);
  };
  dialog.setDefaultSuffix(suffixOf(filters.value(0)));
  dialog.selectFile(Utf8(defaultName));
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& f) {
    const QString suffix = suffixOf(f);
    // A filter that names no single extension leaves the name and the default suffix as they are.
    if (suffix.isEmpty() || suffix == QLatin1String("*")) return;
    dialog.setDefaultSuffix(suffix);
    const QStringList chosen = dialog.selectedFiles();
    if (!chosen.isEmpty()) {
      // Only the last extension is exchanged: with the SVG filter chosen, "plan.v2.png" becomes
      // "plan.v2.svg".
      dialog.selectFile(QFileInfo(chosen.front()).completeBaseName() + QLatin1Char('.') + suffix);
    }
  });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const QString path = dialog.selectedFiles().front();
  RememberLastFolder(QFileInfo(path).absolutePath());
  // indexOf gives -1 for a filter that is not in the list; the lower bound of 0 turns that into
  // the first filter.
  return TSaveAnswer{path.toStdString(), static_cast<int>(std::max<qsizetype>(
                                             0, filters.indexOf(dialog.selectedNameFilter())))};
}

TSaveChoice TQtDialogs::AskSaveChanges(const std::string& documentName) {
  // Qt's standard buttons, in the order and with the texts of the platform ("Speichern",
  // "Verwerfen", "Abbrechen" in German).
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Struktogramme"),
                  Utf8(SaveChangesQuestion(documentName)),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent_);
  box.setDefaultButton(QMessageBox::Save);
  // Escape and closing the box both count as Cancel, so neither one discards changes.
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
    case QMessageBox::Save:
      return TSaveChoice::Save;
    case QMessageBox::Discard:
      return TSaveChoice::Discard;
    default:
      return TSaveChoice::Cancel;
  }
}

bool TQtDialogs::AskYesNo(const std::string& question, bool yesByDefault) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Struktogramme"), Utf8(question),
                  QMessageBox::Yes | QMessageBox::No, parent_);
  box.setDefaultButton(yesByDefault ? QMessageBox::Yes : QMessageBox::No);
  // Escape and closing the box mean No even when Yes is the default button.
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

TTallPictureChoice TQtDialogs::AskTallPicture(const std::string& question) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Struktogramme"), Utf8(question),
                  QMessageBox::NoButton, parent_);
  QPushButton* parts = box.addButton(
      QCoreApplication::translate("TQtDialogs", "In Teilen speichern"), QMessageBox::AcceptRole);
  QPushButton* whole =
      box.addButton(QCoreApplication::translate("TQtDialogs", "Als ein Bild speichern"),
                    QMessageBox::DestructiveRole);
  QPushButton* cancel = box.addButton(QMessageBox::Cancel);
  box.setDefaultButton(parts);
  box.setEscapeButton(cancel);
  box.exec();
  if (box.clickedButton() == parts) return TTallPictureChoice::Parts;
  if (box.clickedButton() == whole) return TTallPictureChoice::Whole;
  return TTallPictureChoice::Cancel;
}

// The dialog works on the caller's printer itself, so the accepted settings are in printer when
// this returns true.
bool TQtDialogs::SetUpPrinter(QPrinter& printer) {
  QPrintDialog dialog(&printer, parent_);
  return dialog.exec() == QDialog::Accepted;
}

bool TQtDialogs::PrintPreview(QPrinter& printer, TPrintMode& mode, const TPrintRoutine& print) {
  TPrintPreview dialog(&printer, mode, print, parent_);
  dialog.exec();
  // The mode is handed back however the preview was closed, so the last choice counts even when
  // nothing was printed. The result below tells only whether a painting failed, not whether the
  // user printed.
  mode = dialog.Mode();
  return !dialog.Failed();
}

std::optional<TPictureChoice> TQtDialogs::AskPictureChoice(const TPictureChoice& last,
                                                           bool flowchart) {
  TPictureChoiceDialog dialog(last, flowchart, parent_);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Choice();
}

}  // namespace velmora
