#include "export/code_export.h"

#include <filesystem>

#include "export/c_export.h"
#include "export/cpp_export.h"
#include "export/csharp_export.h"
#include "export/export_messages.h"
#include "export/freepascal_export.h"
#include "export/java_export.h"
#include "export/javascript_export.h"
#include "export/python_export.h"

namespace velmora::code {
namespace {

constexpr TLanguageInfo kLanguages[] = {
    {TLanguage::FreePascal, "freepascal", "Free Pascal", "pas"},
    {TLanguage::Python, "python", "Python", "py"},
    {TLanguage::Java, "java", "Java", "java"},
    {TLanguage::C, "c", "C", "c"},
    {TLanguage::Cpp, "cpp", "C++", "cpp"},
    {TLanguage::CSharp, "csharp", "C#", "cs"},
    {TLanguage::JavaScript, "javascript", "JavaScript", "js"},
};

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

}  // namespace

TExportOptions OptionsForFile(const std::string& path) {
  TExportOptions options;
  const std::string stem = std::filesystem::path(path).stem().string();
  if (IsJavaName(stem)) {
    options.ClassName = stem;
  } else {
    options.PublicClass = false;
  }
  return options;
}

std::span<const TLanguageInfo> Languages() {
  return kLanguages;
}

const TLanguageInfo& InfoOf(TLanguage language) {
  for (const TLanguageInfo& info : kLanguages) {
    if (info.Language == language) return info;
  }
  return kLanguages[0];
}

std::optional<TLanguage> LanguageByKey(std::string_view key) {
  for (const TLanguageInfo& info : kLanguages) {
    if (key == info.Key) return info.Language;
  }
  return std::nullopt;
}

TCodeExport ExportProgram(const TBlock& root, TLanguage language, const TExportOptions& options) {
  switch (language) {
    case TLanguage::Python:
      return ExportPython(root);
    case TLanguage::Java:
      return ExportJava(root, options);
    case TLanguage::CSharp:
      return ExportCSharp(root);
    case TLanguage::Cpp:
      return ExportCpp(root);
    case TLanguage::JavaScript:
      return ExportJavaScript(root);
    case TLanguage::FreePascal:
      return ExportFreePascal(root);
    case TLanguage::C:
      return ExportC(root);
  }
  TCodeExport none;
  none.Refusal.Message = msg::LanguageNotWritten();
  return none;
}

}  // namespace velmora::code
