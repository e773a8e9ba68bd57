#pragma once

#include <optional>
#include <string>
#include <vector>

#include "export/code_export.h"

// The real toolchains of the code exports (Debian's gcc, g++, javac and java, mcs and mono,
// python3, node, fpc): programs built and run as a user builds and runs them, to judge the
// exports by what they print.

namespace velmora::testing {

struct TExportedProgram {
  std::string Source;  // the export's text
  std::string Input;   // standard input (UTF-8)
  // Java: the class the source declares, after which its file is named.
  std::string ClassName = "Programm";
};

struct TProgramOutcome {
  bool Built = false;
  std::string Messages;  // the compiler's, when it did not build or warned
  int ExitCode = -1;
  std::string Output;  // standard output
  std::string Errors;  // standard error
};

// The command that runs the language's programs, when it is installed (the first tool looked
// for: gcc, g++, javac, mcs, python3, node, fpc).
std::optional<std::string> FindToolchain(code::TLanguage language);

// Builds every program (warnings count as messages: -Wall -Wextra for gcc and g++, -Xlint:all
// for javac, -W error for python3) and runs each with its input, two at a time; the outcomes in
// the programs' order. Files go into workdir.
std::vector<TProgramOutcome> BuildAndRun(code::TLanguage language,
                                         const std::vector<TExportedProgram>& programs,
                                         const std::string& workdir);

}  // namespace velmora::testing
