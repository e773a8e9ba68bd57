#pragma once

#include "cli/cli_options.h"

// The commands of velmora-cli. Each returns the exit status: 0 success; 1 a file could not be
// opened, created, read or written, or its content is refused; 2 wrong usage.

namespace velmora::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFile = 1;
inline constexpr int kExitUsage = 2;

int RunDump(const TCliOptions& options);
int RunExport(const TCliOptions& options);
int RunImport(const TCliOptions& options);
int RunRender(const TCliOptions& options);
int RunTrace(const TCliOptions& options);
int RunHit(const TCliOptions& options);
int RunProgram(const TCliOptions& options);  // run

// Prints a failure's German text on standard error.
void PrintFailure(const std::string& message);
// Prints the usage text with the reason on standard error and returns kExitUsage.
int UsageError(const std::string& reason);

}  // namespace velmora::cli
