#include <filesystem>

#include "cli/commands.h"
#include "cli/document_file.h"
#include "cli/element_path.h"
#include "export/code_export.h"
#include "export/export_messages.h"
#include "export/pascal_export.h"

namespace velmora::cli {
namespace {

bool IsJavaName(const std::string& name) {
  static const char* const kKeywords[] = {
      "abstract", "assert", "boolean",    "break",     "byte",       "case",      "catch",
      "char",     "class",  "const",      "continue",  "default",    "do",        "double",
      "else",     "enum",   "extends",    "final",     "finally",    "float",     "for",
      "goto",     "if",     "implements", "import",    "instanceof", "int",       "interface",
      "long",     "native", "new",        "package",   "private",    "protected", "public",
      "return",   "short",  "static",     "strictfp",  "super",      "switch",    "synchronized",
      "this",     "throw",  "throws",     "transient", "try",        "void",      "volatile",
      "while",    "true",   "false",      "null",      "var",        "record",    "yield",
      "_"};
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
  for (const char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '$';
    if (!ok) return false;
  }
  for (const char* k : kKeywords) {
    if (name == k) return false;
  }
  return true;
}

// A Java class is named after its file; a file name that is no Java name gets a class
// "Programm" that is not public (javac takes it in a file of any name).
code::TExportOptions ExportOptionsFor(const std::optional<std::string>& output) {
  code::TExportOptions options;
  if (!output) return options;
  const std::string stem = std::filesystem::path(*output).stem().string();
  if (IsJavaName(stem)) {
    options.ClassName = stem;
  } else {
    options.PublicClass = false;
  }
  return options;
}

}  // namespace

// The document as the editor loads it, exported as "Exportieren" writes it (or, with --language,
// as a whole program in that language): to -o, replacing the file only when everything is
// written, or byte for byte to standard output. A program the language cannot express is
// refused with the element and the reason; nothing is written then.
int RunExport(const TCliOptions& options) {
  TReadResult read = LoadDocument(options.File);
  if (read.Error) return PrintFailure(read.Error.Message);
  std::string text;
  if (const std::optional<code::TLanguage> language = code::LanguageByKey(options.Language)) {
    code::TCodeExport result =
        code::ExportProgram(*read.Root, *language, ExportOptionsFor(options.Output));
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
