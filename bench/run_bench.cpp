// The interpreter against compiled Free Pascal on 20 million passes of
//   s := (s + i * j) mod 1000003
// inside two counting loops: velmora-cli run on the structure file, and the same program exported,
// wrapped and compiled with fpc -O2, both in each iteration (counters: both times in seconds and
// their ratio; the goal is a ratio of at most 20). The memory of velmora-cli run at 2 and at 20
// million passes shows that it does not grow with the number of passes. Also: checking and running
// a million statements in a row, in process.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "model/elements.h"
#include "model/structure_file.h"
#include "pascal/pascal_export.h"
#include "run/program_run.h"
#include "tree_fixtures.h"

extern char** environ;

namespace velmora::bench {
namespace {

struct TMeasured {
  double Seconds = 0;
  long MaxRssKiB = 0;
  int ExitCode = -1;
  std::string Out;
};

// Runs a program with standard output into a file; its wall time and peak memory.
TMeasured Measure(const std::vector<std::string>& args, const std::string& outPath) {
  std::vector<std::string> storage = args;
  std::vector<char*> argv;
  for (std::string& a : storage) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  TMeasured m;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) return m;
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  m.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  m.MaxRssKiB = usage.ru_maxrss;
  m.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(outPath, std::ios::binary);
  m.Out.assign(std::istreambuf_iterator<char>(in), {});
  return m;
}

std::optional<std::string> FreePascal() {
  for (const char* dir : {"/usr/bin", "/usr/local/bin"}) {
    const std::string path = std::string(dir) + "/fpc";
    if (::access(path.c_str(), X_OK) == 0) return path;
  }
  return std::nullopt;
}

// The benchmark program with `outer` * `inner` passes.
std::unique_ptr<TBlock> LoopProgram(int outer, int inner) {
  auto root = std::make_unique<TBlock>("gesamtes Programm");
  root->Titled = false;
  root->BeginEnd = false;
  auto innerLoop = std::make_unique<TFor>("j von 1 bis " + std::to_string(inner));
  innerLoop->Body()->Append(std::make_unique<TAnweisung>("s := (s + i * j) mod 1000003"));
  auto outerLoop = std::make_unique<TFor>("i von 1 bis " + std::to_string(outer));
  outerLoop->Body()->Append(std::move(innerLoop));
  root->Append(std::make_unique<TAnweisung>("s := 0"));
  root->Append(std::move(outerLoop));
  root->Append(std::make_unique<TAnweisung>("writeln(s)"));
  return root;
}

// The files: the structure files of 2 and 20 million passes and the compiled Free Pascal program
// of 20 million, made once.
struct TFiles {
  std::string Dir;
  std::string Small, Large, Compiled, Out;
  std::string Error;  // why the comparison cannot run
};

const TFiles& Files() {
  static const TFiles files = [] {
    TFiles f;
    char pattern[] = "/tmp/velmora-bench-XXXXXX";
    f.Dir = ::mkdtemp(pattern);
    f.Small = f.Dir + "/small.str";
    f.Large = f.Dir + "/large.str";
    f.Out = f.Dir + "/out.txt";
    SaveStructureFile(*LoopProgram(4000, 500), f.Small);
    auto large = LoopProgram(4000, 5000);
    SaveStructureFile(*large, f.Large);
    const std::optional<std::string> fpc = FreePascal();
    if (!fpc) {
      f.Error = "Free Pascal (fpc) is not installed";
      return f;
    }
    const std::string source = "{$mode objfpc}\nprogram loops;\nvar s, i, j: int64;\nbegin\n" +
                               ExportDocument(*large) + "end.\n";
    std::ofstream(f.Dir + "/loops.pas", std::ios::binary) << source;
    f.Compiled = f.Dir + "/loops";
    const std::string command =
        "cd " + f.Dir + " && " + *fpc + " -O2 -oloops loops.pas > compile.log 2>&1";
    if (std::system(command.c_str()) != 0)
      f.Error = "fpc could not compile " + f.Dir + "/loops.pas";
    return f;
  }();
  return files;
}

void BM_TwentyMillionPasses_InterpreterAgainstFreePascal(benchmark::State& state) {
  const TFiles& f = Files();
  if (!f.Error.empty()) {
    state.SkipWithError(f.Error.c_str());
    return;
  }
  const TMeasured small = Measure({VELMORA_CLI, "run", f.Small}, f.Out);
  double velmora = 0, pascal = 0;
  long rss = 0;
  for (auto _ : state) {
    const TMeasured v = Measure({VELMORA_CLI, "run", f.Large}, f.Out);
    const TMeasured p = Measure({f.Compiled}, f.Out);
    if (v.ExitCode != 0 || p.ExitCode != 0 || v.Out != p.Out) {
      state.SkipWithError("the two programs print differently");
      return;
    }
    state.SetIterationTime(v.Seconds);
    velmora += v.Seconds;
    pascal += p.Seconds;
    rss = v.MaxRssKiB;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["velmora_s"] = velmora / n;
  state.counters["fpc_s"] = pascal / n;
  state.counters["ratio"] = velmora / pascal;
  state.counters["rss_2M_KiB"] = static_cast<double>(small.MaxRssKiB);
  state.counters["rss_20M_KiB"] = static_cast<double>(rss);
}
BENCHMARK(BM_TwentyMillionPasses_InterpreterAgainstFreePascal)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

class TNoOutput final : public run::TRunOutput {
 public:
  void Write(std::string_view) override {}
};

std::unique_ptr<TBlock> MillionStatements() {
  return testing::LongSequence(1000000, " * 2");
}

// "Texte prüfen" on a million statements: what the editor pays after an edit.
void BM_CheckTexts_MillionStatements(benchmark::State& state) {
  auto root = MillionStatements();
  for (auto _ : state) benchmark::DoNotOptimize(run::CheckTexts(*root).size());
}
BENCHMARK(BM_CheckTexts_MillionStatements)->Unit(benchmark::kMillisecond);

// Preparing and running a million statements in a row.
void BM_Run_MillionStatements(benchmark::State& state) {
  auto root = MillionStatements();
  TNoOutput output;
  for (auto _ : state) {
    run::TProgramRun run(*root, output);
    run.Run(2000000);
    if (run.State() != run::TRunState::Finished) state.SkipWithError("did not finish");
  }
}
BENCHMARK(BM_Run_MillionStatements)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora::bench
