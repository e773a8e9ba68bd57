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

// The compilers' warnings that speak of the diagram itself, not of its translation: a condition
// that is always true or false (code that is never reached), a variable compared with itself, a
// variable given a value that is never used. They are the pupil's to see.
constexpr std::string_view kDiagramWarnings[] = {
    "warning CS0162:",          "warning CS1718:", "warning CS0219:", "[-Wunused-but-set-variable]",
    "[-Wtautological-compare]", "[-Wdiv-by-zero]"};

// What a build printed, or nothing when it printed only that all went well (a line that starts
// with `quiet`) and warnings of the diagram's own: every other line is kept, to show with a
// fault of the export.
std::string Messages(const std::string& printed, const std::string& quiet) {
  bool fault = false;
  size_t at = 0;
  while (at < printed.size() && !fault) {
    size_t end = printed.find('\n', at);
    if (end == std::string::npos) end = printed.size();
    const std::string_view line(printed.data() + at, end - at);
    at = end + 1;
    if (!quiet.empty() && line.starts_with(quiet)) continue;
    const bool said = line.find("warning") != line.npos || line.find("error") != line.npos;
    bool diagram = false;
    for (const std::string_view w : kDiagramWarnings)
      diagram = diagram || line.find(w) != line.npos;
    // gcc's lines around a warning (the function, the line quoted) go with it.
    fault = said ? !diagram
                 : quiet.empty() && line.find("In function") == line.npos &&
                       line.find('|') == line.npos && !line.empty();
  }
  return fault ? printed : std::string();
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
              {"java", "-XX:TieredStopAtLevel=1", "-XX:+UseSerialGC", "-cp", name, p.ClassName},
              ""};
    case TLanguage::C:
      return {{"gcc", "-Wall", "-Wextra", "-o", name, name + ".c", "-lm"}, {"./" + name}, ""};
    case TLanguage::Cpp:
      return {
          {"g++", "-std=c++17", "-Wall", "-Wextra", "-o", name, name + ".cpp"}, {"./" + name}, ""};
    case TLanguage::CSharp:
      return {{"mcs", "-out:" + name + ".exe", name + ".cs"},
              {"mono", name + ".exe"},
              "Compilation succeeded"};
    case TLanguage::FreePascal:
      // As a user builds it, without -O: fpc 3.2.2's -O1 runs a loop of one program once where
      // it runs twice.
      return {{"fpc", "-v0", "-l-", "-o" + name, name + ".pas"}, {"./" + name}, ""};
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

namespace {

// Java: every class compiled by one javac (its start takes most of a small program's build),
// into one folder; true when that built all of them without a message. Otherwise each program
// is built on its own, so that its messages are its own.
bool BuiltTogether(const std::vector<TExportedProgram>& programs, const std::string& workdir) {
  const std::string dir = workdir + "/java";
  std::filesystem::create_directories(dir + "/classes");
  std::vector<std::string> argv = {"javac", "-Xlint:all", "-d", "classes"};
  for (const TExportedProgram& p : programs) {
    WriteFile(dir + "/" + p.ClassName + ".java", p.Source);
    argv.push_back(p.ClassName + ".java");
  }
  argv.insert(argv.begin(), {"timeout", "300"});
  const TCliRun built = RunProgram(argv, "", dir);
  return built.ExitCode == 0 && Printed(built).empty();
}

}  // namespace

std::vector<TProgramOutcome> BuildAndRun(TLanguage language,
                                         const std::vector<TExportedProgram>& programs,
                                         const std::string& workdir) {
  std::vector<TProgramOutcome> outcomes(programs.size());
  const bool together = language == TLanguage::Java && BuiltTogether(programs, workdir);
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
      TSteps steps = StepsFor(language, name, p);
      TProgramOutcome& outcome = outcomes[k];
      if (together) {
        steps.Build.clear();
        steps.Run = {"java", "-XX:TieredStopAtLevel=1", "-XX:+UseSerialGC",
                     "-cp",  workdir + "/java/classes", p.ClassName};
      }
      if (!steps.Build.empty()) {
        const TCliRun built = RunProgram(Limited(steps.Build), "", dir);
        outcome.Messages = Messages(Printed(built), steps.Quiet);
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
