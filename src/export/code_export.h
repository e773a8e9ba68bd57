#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "export/program_analysis.h"

namespace velmora {
class TBlock;
class TElement;
}  // namespace velmora

// The program of a diagram as a whole program in a language pupils learn, translated from the
// run's parse of every text: it reads standard input and writes standard output as the run does
// (UTF-8, LF). The default Pascal text ("Exportieren" as it always was) is export/pascal_export.h.

namespace velmora::code {

enum class TLanguage { FreePascal, Python, Java, C, Cpp, CSharp, JavaScript };

struct TLanguageInfo {
  TLanguage Language;
  const char* Key;        // the command line's name: freepascal, python, ...
  const char* Name;       // for people: "Free Pascal", "Python", ...
  const char* Extension;  // of its files, without the dot: pas, py, ...
};

// Every language, in the order menus show them.
std::span<const TLanguageInfo> Languages();
const TLanguageInfo& InfoOf(TLanguage language);
std::optional<TLanguage> LanguageByKey(std::string_view key);

// The lines of the program that an element became (1-based, both included): a decision or loop
// with everything it holds, a statement its statements. Every element of the program has one, in
// the order of the tree; a titled block's lines hold its name's comment and its body.
struct TElementLines {
  const TElement* Element = nullptr;
  int First = 0;
  int Last = 0;
};

struct TExportOptions {
  // Java: the name of the class (after the file it is written to), and whether it is public (a
  // file name that is no Java name gets a class "Programm" that is not).
  std::string ClassName = "Programm";
  bool PublicClass = true;
};

struct TCodeExport {
  bool Ok = false;
  std::string Text;  // UTF-8, LF
  std::vector<TElementLines> Lines;
  TRefusal Refusal;  // when not Ok
};

// The options for a program written to the file at path: Java's class is named after the
// file's stem, or is a class "Programm" that is not public when the stem is no Java name
// (javac takes it in a file of any name).
TExportOptions OptionsForFile(const std::string& path);

// Translates the program of root (as the run runs it: root's body).
TCodeExport ExportProgram(const TBlock& root, TLanguage language,
                          const TExportOptions& options = {});

}  // namespace velmora::code
