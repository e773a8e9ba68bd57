// velmora-cli: converts and inspects structure files in batch, without a window.
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/usage_text.h"
#include "model/memory_budget.h"

int main(int argc, char** argv) {
  using namespace velmora::cli;
  try {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    std::optional<TCliOptions> options = ParseCliOptions(args, error);
    if (!options) return UsageError(args.empty() ? "" : args[0], error);
    const TCommand* command = FindCommand(options->Command);
    if (options->Help) return WriteResult(HelpText(command));
    return command->Run(*options);
  } catch (const std::bad_alloc&) {
    // Whatever the command had built is freed; an output file it had begun is removed.
    return PrintFailure(velmora::OutOfMemoryText());
  }
}
