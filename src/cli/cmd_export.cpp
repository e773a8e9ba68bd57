#include "cli/commands.h"
#include "cli/document_file.h"
#include "cli/element_path.h"
#include "export/code_export.h"
#include "export/export_messages.h"
#include "export/pascal_export.h"

namespace velmora::cli {

// The document as the editor loads it, exported as "Exportieren" writes it (or, with --language,
// as a whole program in that language): to -o, replacing the file only when everything is
// written, or byte for byte to standard output. A program the language cannot express is
// refused with the element and the reason; nothing is written then.
int RunExport(const TCliOptions& options) {
  TReadResult read = LoadDocument(options.File);
  if (read.Error) return PrintFailure(read.Error.Message);
  std::string text;
  if (const std::optional<code::TLanguage> language = code::LanguageByKey(options.Language)) {
    code::TCodeExport result = code::ExportProgram(
        *read.Root, *language,
        options.Output ? code::OptionsForFile(*options.Output) : code::TExportOptions());
    if (!result.Ok) {
      const std::string path = result.Refusal.Element
                                   ? PathOfElement(*read.Root, result.Refusal.Element)
                                   : std::string("/");
      return PrintFailure(
          code::msg::Refused(code::InfoOf(*language).Name, path, result.Refusal.Message));
    }
    text = std::move(result.Text);
  } else {
    text = ExportDocument(*read.Root);
  }
  if (!options.Output) return WriteResult(text);
  if (TFileError error = WriteWholeFile(*options.Output, text)) return PrintFailure(error.Message);
  return kExitOk;
}

}  // namespace velmora::cli
