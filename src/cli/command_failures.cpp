// How the commands report failures. In the library with the commands (not in main.cpp), so that
// every command's object file links wherever the library does.
#include <cstdio>

#include "cli/commands.h"

namespace velmora::cli {

void PrintFailure(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
}

int UsageError(const std::string& reason) {
  std::fprintf(stderr, "velmora-cli: %s\n%s", reason.c_str(), UsageText());
  return kExitUsage;
}

}  // namespace velmora::cli
