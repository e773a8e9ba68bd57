// velmora-cli: converts and inspects structure files in batch, without a window.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "model/memory_budget.h"

namespace {

int RunCommand(const velmora::cli::TCliOptions& options) {
  using namespace velmora::cli;
  const std::string& c = options.Command;
  if (c == "dump") return RunDump(options);
  if (c == "export") return RunExport(options);
  if (c == "import") return RunImport(options);
  if (c == "render") return RunRender(options);
  if (c == "trace") return RunTrace(options);
  if (c == "run") return RunProgram(options);
  return RunHit(options);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace velmora::cli;
  try {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    std::optional<TCliOptions> options = ParseCliOptions(args, error);
    if (!options) return UsageError(error);
    return RunCommand(*options);
  } catch (const std::bad_alloc&) {
    // Whatever the command had built is freed; an output file it had begun is removed.
    PrintFailure(velmora::OutOfMemoryText());
    return kExitFile;
  }
}
