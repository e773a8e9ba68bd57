#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_options.h"
#include "cli/option_table.h"

// The commands of velmora-cli. Each returns the exit status: 0 success; 1 a file could not be
// opened, created, read or written, or its content is refused; 2 wrong usage.

namespace velmora::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFile = 1;
inline constexpr int kExitUsage = 2;

// An option as one command takes it: whether the command needs it, and, where the command says
// more than the option's own row, the word for its value and what it does.
struct TCommandOption {
  const TOption* Option;
  bool Needed = false;
  std::string_view Value = {};
  std::string_view Does = {};
};

// A command of velmora-cli: its name, the word for the one argument it takes besides its
// options (a file; help's is a command and may be left out), the options it takes in the order
// of its usage line, what it does (a line of the help), what runs it, and what it asks of its
// options beyond their form (the reason they are wrong, or empty; none when it asks nothing
// more).
struct TCommand {
  std::string_view Name;
  std::string_view Argument;
  std::vector<TCommandOption> Options;
  std::string_view Does;
  int (*Run)(const TCliOptions& options);
  std::string (*Check)(const TCliOptions& options) = nullptr;
  bool ArgumentOptional = false;
};

// The name of the command that shows the help.
inline constexpr std::string_view kHelpCommand = "help";

// Every command, in the order of the usage text: the one list of their names and of the options
// each takes.
const std::vector<TCommand>& Commands();
// The command of that name; empty when there is none.
const TCommand* FindCommand(std::string_view name);

int RunDump(const TCliOptions& options);
int RunExport(const TCliOptions& options);
int RunImport(const TCliOptions& options);
int RunRender(const TCliOptions& options);
int RunTrace(const TCliOptions& options);
int RunHit(const TCliOptions& options);
int RunProgram(const TCliOptions& options);  // run
int RunHelp(const TCliOptions& options);
std::string CheckRender(const TCliOptions& options);

// Prints a failure's German text on standard error and returns kExitFile, the status of every
// such failure.
int PrintFailure(const std::string& message);
// Prints the reason and the usage text of the command (of every command when it names none) on
// standard error and returns kExitUsage.
int UsageError(std::string_view command, const std::string& reason);
// Writes a command's result to standard output and checks that it got there: kExitOk, or, when
// it could not be written (a full disk, a closed pipe), "Stream-Schreibfehler" on standard error
// and kExitFile.
int WriteResult(const std::string& bytes);
// The same for a result written piece by piece: written says whether every piece got there.
int FinishOutput(bool written);

}  // namespace velmora::cli
