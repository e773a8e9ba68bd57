#include "ui_fakes.h"

#include <QPainter>
#include <QPrinter>

#include "model/encoding.h"

namespace velmora::testing {

std::optional<std::string> TScriptedDialogs::InputQuery(const std::string& caption,
                                                        const std::string& prompt,
                                                        const std::string& text) {
  Prompts.push_back({caption, prompt, text});
  if (InputAnswers.empty()) return text;
  std::optional<std::string> answer = InputAnswers.front();
  InputAnswers.pop_front();
  return answer;
}

TLoopDialogResult TScriptedDialogs::EditLoopText(const std::string& text) {
  LoopTexts.push_back(text);
  if (LoopAnswers.empty()) return {kLoopDialogOk, "? von ? bis ?"};
  TLoopDialogResult answer = LoopAnswers.front();
  LoopAnswers.pop_front();
  return answer;
}

std::optional<std::string> TScriptedDialogs::OpenFileName(const std::string& filter) {
  Filters.push_back(filter);
  DefaultExtensions.push_back("");
  if (FileAnswers.empty()) return std::nullopt;
  std::optional<std::string> answer = FileAnswers.front();
  FileAnswers.pop_front();
  return answer;
}

std::optional<std::string> TScriptedDialogs::SaveFileName(const std::string& filter,
                                                          const std::string& defaultExtension) {
  Filters.push_back(filter);
  DefaultExtensions.push_back(defaultExtension);
  if (FileAnswers.empty()) return std::nullopt;
  std::optional<std::string> answer = FileAnswers.front();
  FileAnswers.pop_front();
  return answer;
}

std::optional<IUserDialogs::TSaveAnswer> TScriptedDialogs::SaveFileNameAndFilter(
    const std::string& filter, const std::string& defaultName) {
  Filters.push_back(filter);
  DefaultNames.push_back(defaultName);
  if (SaveAnswers.empty()) return std::nullopt;
  std::optional<TSaveAnswer> answer = SaveAnswers.front();
  SaveAnswers.pop_front();
  return answer;
}

bool TScriptedDialogs::PrintPreview(QPrinter& printer, TPrintMode& mode,
                                    const TPrintRoutine& print) {
  PreviewShown.push_back(mode);
  if (PreviewChoice) mode = *PreviewChoice;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(PreviewToPdf.value_or("")));
  if (!PreviewToPdf) return true;
  return print(printer, mode);
}

bool TScriptedDialogs::SetUpPrinter(QPrinter& printer) {
  if (!PrintToPdf) return false;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(*PrintToPdf));
  return true;
}

void TStandInRenderer::Paint(QPainter&, const QRect&, TPoint, TBlock& block,
                             TDisplayOptions& options, bool flowchart) {
  ++Paints;
  options.Flowchart = flowchart;
  options.DisplayRoot = &block;
  if (options.CurrentSelection()) options.SelectionRect = SelectionRectAfterPaint;
}

bool TStandInRenderer::Print(QPrinter& printer, TBlock&, const std::string& caption,
                             TDisplayOptions&, bool, TPrintMode) {
  QPainter painter(&printer);
  painter.drawText(10, 10, QString::fromStdString(Cp1252ToUtf8(caption)));
  return painter.isActive();
}

}  // namespace velmora::testing
