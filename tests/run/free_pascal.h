#pragma once

#include <optional>
#include <string>

// Free Pascal as the reference the interpreter is compared with (the programs: random_programs.h).

namespace velmora::testing {

// The fpc compiler on the PATH; nothing when it is not installed.
std::optional<std::string> FindFreePascal();

// Compiles source (written to `name`.pas in workdir) with fpc and the optimisation level (-O2,
// -O1) into workdir/`name`; the compiler's messages on failure.
std::optional<std::string> CompileFreePascal(const std::string& fpc, const std::string& workdir,
                                             const std::string& name, const std::string& source,
                                             const std::string& level = "-O2");

}  // namespace velmora::testing
