// velmora-cli: converts and inspects structure files in batch, without a window.
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/usage_text.h"
#include "model/memory_budget.h"
#ifdef VELMORA_HAVE_QT
#include "language/language.h"
#endif

int main(int argc, char** argv) {
  using namespace velmora::cli;
#ifdef VELMORA_HAVE_QT
  // German unless the environment asks for English; the outputs a program reads (dumps, traces,
  // exports) are not texts of the interface and stay as they are.
  if (velmora::LanguageOfEnvironment() == velmora::TLanguage::English) velmora::UseEnglish(nullptr);
#endif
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
