#pragma once

#include <string>
#include <vector>

#include "cli/cli_options.h"

// The commands of velmora-cli. Each returns the exit status: 0 success; 1 a file could not be
// opened, created, read or written, or its content is refused; 2 wrong usage.

namespace velmora::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFile = 1;
inline constexpr int kExitUsage = 2;

// A command of velmora-cli: its name, the options it takes besides its file, its lines of the
// usage text, what runs it, and what it asks of its options beyond their form (the reason they
// are wrong, or empty; none when it asks nothing more).
struct TCommand {
  const char* Name;
  std::vector<std::string> Options;
  const char* Usage;
  int (*Run)(const TCliOptions& options);
  std::string (*Check)(const TCliOptions& options) = nullptr;
};

// Every command, in the order of the usage text; the one list of their names.
const std::vector<TCommand>& Commands();
// The command of that name; empty when there is none.
const TCommand* FindCommand(const std::string& name);

int RunDump(const TCliOptions& options);
int RunExport(const TCliOptions& options);
int RunImport(const TCliOptions& options);
int RunRender(const TCliOptions& options);
int RunTrace(const TCliOptions& options);
int RunHit(const TCliOptions& options);
int RunProgram(const TCliOptions& options);  // run
std::string CheckRender(const TCliOptions& options);
std::string CheckHit(const TCliOptions& options);

// Prints a failure's German text on standard error and returns kExitFile, the status of every
// such failure.
int PrintFailure(const std::string& message);
// Prints the usage text with the reason on standard error and returns kExitUsage.
int UsageError(const std::string& reason);
// Writes a command's result to standard output and checks that it got there: kExitOk, or, when
// it could not be written (a full disk, a closed pipe), "Stream-Schreibfehler" on standard error
// and kExitFile.
int WriteResult(const std::string& bytes);

}  // namespace velmora::cli
