#include "free_pascal.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "cli_runner.h"

namespace velmora::testing {

// An empty entry between two colons means the current directory, so it is tried as "./fpc".
std::optional<std::string> FindFreePascal() {
  const char* path = std::getenv("PATH");
  if (!path) return std::nullopt;
  std::string_view rest(path);
  while (!rest.empty()) {
    const size_t colon = rest.find(':');
    const std::string dir(rest.substr(0, colon));
    // The last entry needs its own case: npos + 1 wraps to 0, which would leave the rest unchanged
    // and loop forever.
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    const std::string candidate = (dir.empty() ? "." : dir) + "/fpc";
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> CompileFreePascal(const std::string& fpc, const std::string& workdir,
                                             const std::string& name, const std::string& source,
                                             const std::string& level) {
  std::ofstream(workdir + "/" + name + ".pas", std::ios::binary) << source;
  const TCliRun r = RunProgram({fpc, level, "-o" + name, name + ".pas"}, "", workdir);
  if (r.ExitCode == 0 && std::filesystem::exists(workdir + "/" + name)) return std::nullopt;
  return r.Out + r.Err;
}

}  // namespace velmora::testing
