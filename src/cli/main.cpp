// velmora-cli: converts and inspects structure files in batch, without a window.
#include <string>
#include <vector>

#include "cli/commands.h"

int main(int argc, char** argv) {
  using namespace velmora::cli;
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  std::optional<TCliOptions> options = ParseCliOptions(args, error);
  if (!options) return UsageError(error);

  const std::string& c = options->Command;
  if (c == "dump") return RunDump(*options);
  if (c == "export") return RunExport(*options);
  if (c == "import") return RunImport(*options);
  if (c == "render") return RunRender(*options);
  if (c == "trace") return RunTrace(*options);
  if (c == "run") return RunProgram(*options);
  return RunHit(*options);
}
