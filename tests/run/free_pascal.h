#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/block.h"

// Free Pascal as the reference the interpreter is compared with, and the random programs both
// run.

namespace velmora::testing {

// The fpc compiler on the PATH; nothing when it is not installed.
std::optional<std::string> FindFreePascal();

// Compiles source (written to `name`.pas in workdir) with fpc -O2 into workdir/`name`; the
// compiler's messages on failure.
std::optional<std::string> CompileFreePascal(const std::string& fpc, const std::string& workdir,
                                             const std::string& name, const std::string& source);

// A random terminating program of whole numbers: assignments, reads, writes, decisions, while,
// repeat-until and counting loops, titled blocks; written the way the Pascal export turns texts
// into Pascal, so that its export compiles. Loops are bounded by counters the program never
// assigns otherwise; counting loops count a few passes.
struct TRandomProgram {
  std::unique_ptr<TBlock> Root;
  std::vector<std::string> Variables;  // every variable, to declare as int64
  std::vector<std::string> Input;      // lines enough for every read
};
TRandomProgram RandomWholeNumberProgram(uint32_t seed);

}  // namespace velmora::testing
