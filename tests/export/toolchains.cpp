#include "toolchains.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "cli_runner.h"

namespace velmora::testing {
namespace {

using code::TLanguage;

std::optional<std::string> OnPath(const std::string& tool) {
  const char* path = std::getenv("PATH");
  if (!path) return std::nullopt;
  std::string_view rest(path);
  while (!rest.empty()) {
    const size_t colon = rest.find(':');
    const std::string dir(rest.substr(0, colon));
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    const std::string candidate = (dir.empty() ? "." : dir) + "/" + tool;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A program stopped after a minute: an export that loops where the diagram ends.
std::vector<std::string> Limited(std::vector<std::string> argv) {
  argv.insert(argv.begin(), {"timeout", "60"});
  return argv;
}

// What a build printed, when it was more than nothing: a warning is a fault of the export.
std::string Printed(const TCliRun& r) {
  return r.Out + r.Err;
}

struct TSteps {
  std::vector<std::string> Build;  // empty: nothing to build
  std::vector<std::string> Run;
  // The compiler prints this when all went well (mcs); everything else counts as a message.
  std::string Quiet;
};

TSteps StepsFor(TLanguage language, const std::string& name, const TExportedProgram& p) {
  switch (language) {
    case TLanguage::Python:
      return {{}, {"python3", "-W", "error", name + ".py"}, ""};
    case TLanguage::JavaScript:
      return {{}, {"node", name + ".js"}, ""};
    case TLanguage::Java:
      return {{"javac", "-Xlint:all", "-d", name, p.ClassName + ".java"},
              {"java", "-cp", name, p.ClassName},
              ""};
    case TLanguage::C:
      return {{"gcc", "-Wall", "-Wextra", "-o", name, name + ".c", "-lm"}, {"./" + name}, ""};
    case TLanguage::Cpp:
      return {
          {"g++", "-std=c++17", "-Wall", "-Wextra", "-o", name, name + ".cpp"}, {"./" + name}, ""};
    case TLanguage::CSharp:
      return {{"mcs", "-out:" + name + ".exe", name + ".cs"},
              {"mono", name + ".exe"},
              "Compilation succeeded - 0 warning(s)"};
    case TLanguage::FreePascal:
      return {{"fpc", "-O1", "-v0", "-o" + name, name + ".pas"}, {"./" + name}, ""};
  }
  return {};
}

std::string FileOf(TLanguage language, const std::string& name, const TExportedProgram& p) {
  if (language == TLanguage::Java) return p.ClassName + ".java";
  return name + "." + code::InfoOf(language).Extension;
}

}  // namespace

std::optional<std::string> FindToolchain(TLanguage language) {
  switch (language) {
    case TLanguage::Python:
      return OnPath("python3");
    case TLanguage::JavaScript:
      return OnPath("node");
    case TLanguage::Java:
      return OnPath("javac") && OnPath("java") ? OnPath("javac") : std::nullopt;
    case TLanguage::C:
      return OnPath("gcc");
    case TLanguage::Cpp:
      return OnPath("g++");
    case TLanguage::CSharp:
      return OnPath("mcs") && OnPath("mono") ? OnPath("mcs") : std::nullopt;
    case TLanguage::FreePascal:
      return OnPath("fpc");
  }
  return std::nullopt;
}

std::vector<TProgramOutcome> BuildAndRun(TLanguage language,
                                         const std::vector<TExportedProgram>& programs,
                                         const std::string& workdir) {
  std::vector<TProgramOutcome> outcomes(programs.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t k = next++; k < programs.size(); k = next++) {
      const TExportedProgram& p = programs[k];
      // Each program in a folder of its own: Java's classes and the compilers' files apart.
      const std::string dir = workdir + "/p" + std::to_string(k + 1);
      std::filesystem::create_directories(dir);
      const std::string name = "p" + std::to_string(k + 1);
      WriteFile(dir + "/" + FileOf(language, name, p), p.Source);
      WriteFile(dir + "/input.txt", p.Input);
      const TSteps steps = StepsFor(language, name, p);
      TProgramOutcome& outcome = outcomes[k];
      if (!steps.Build.empty()) {
        const TCliRun built = RunProgram(Limited(steps.Build), "", dir);
        std::string printed = Printed(built);
        if (!steps.Quiet.empty() && printed.find(steps.Quiet) != std::string::npos) printed.clear();
        outcome.Messages = printed;
        if (built.ExitCode != 0) continue;
      }
      outcome.Built = true;
      const TCliRun ran = RunProgram(Limited(steps.Run), dir + "/input.txt", dir);
      outcome.ExitCode = ran.ExitCode;
      outcome.Output = ran.Out;
      outcome.Errors = ran.Err;
    }
  };
  std::thread second(work);
  work();
  second.join();
  return outcomes;
}

}  // namespace velmora::testing
