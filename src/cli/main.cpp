// velmora-cli: converts and inspects structure files in batch, without a window.
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"

int main(int argc, char** argv) {
  using namespace velmora::cli;
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  std::optional<TCliOptions> options = ParseCliOptions(args, error);
  if (!options) return UsageError(error);
  return FindCommand(options->Command)->Run(*options);
}
