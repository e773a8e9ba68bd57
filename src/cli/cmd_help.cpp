#include "cli/cli_messages.h"
#include "cli/commands.h"
#include "cli/usage_text.h"

namespace velmora::cli {

// The help of all commands, or of the one named.
int RunHelp(const TCliOptions& options) {
  if (options.File.empty()) return WriteResult(HelpText(nullptr));
  const TCommand* command = FindCommand(options.File);
  // The usage of every command, to choose from.
  if (!command) return UsageError("", msg::UnknownCommand(options.File));
  return WriteResult(HelpText(command));
}

}  // namespace velmora::cli
