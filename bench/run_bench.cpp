// The interpreter against compiled Free Pascal: velmora-cli run on a structure file, and the same
// program exported, wrapped and compiled with fpc -O2, both in each iteration; the counters are
// both times in seconds and their ratio (the goals: whole numbers within 5 times, the others
// within 10 times). The programs:
//   whole numbers: s := (s + i * j) mod 1000003 in two counting loops, 20 million passes;
//   reals: s := s + sqrt(i * 0.5) / (i + 1.5) * 1.25, 10 million passes;
//   appending: s := s + chr(97 + i mod 26), 200,000 times (and 50k to 400k: it grows linearly);
//   sieve: the primes up to 2,000,000 in an array of truth values.
// Memory: the peak of velmora-cli run with an array of 2 million whole numbers (bytes an element
// beyond a run without it), and where the limit of 256 MB refuses an array that keeps growing.
// When fpc is not installed, the comparisons are skipped with a message. Also: checking and
// running a million statements in a row, in process.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "export/pascal_export.h"
#include "model/elements.h"
#include "model/structure_file.h"
#include "run/desk_check.h"
#include "run/program_run.h"
#include "tree_fixtures.h"

extern char** environ;

namespace velmora::bench {
namespace {

struct TMeasured {
  double Seconds = 0;
  long MaxRssKiB = 0;
  int ExitCode = -1;
  std::string Out, Err;
};

// Runs a program with standard output and error into files; its wall time and peak memory.
TMeasured Measure(const std::vector<std::string>& args, const std::string& dir) {
  std::vector<std::string> storage = args;
  std::vector<char*> argv;
  for (std::string& a : storage) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string outPath = dir + "/out.txt";
  const std::string errPath = dir + "/err.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  TMeasured m;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return m;
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  m.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  m.MaxRssKiB = usage.ru_maxrss;
  m.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream out(outPath, std::ios::binary);
  m.Out.assign(std::istreambuf_iterator<char>(out), {});
  std::ifstream err(errPath, std::ios::binary);
  m.Err.assign(std::istreambuf_iterator<char>(err), {});
  return m;
}

std::optional<std::string> FreePascal() {
  for (const char* dir : {"/usr/bin", "/usr/local/bin"}) {
    const std::string path = std::string(dir) + "/fpc";
    if (::access(path.c_str(), X_OK) == 0) return path;
  }
  return std::nullopt;
}

const std::string& WorkDir() {
  static const std::string dir = [] {
    char pattern[] = "/tmp/velmora-bench-XXXXXX";
    return std::string(::mkdtemp(pattern));
  }();
  return dir;
}

// ---- The programs -------------------------------------------------------------------------------

std::unique_ptr<TBlock> NewRoot() {
  auto root = std::make_unique<TBlock>("gesamtes Programm");
  root->Titled = false;
  root->BeginEnd = false;
  return root;
}

std::unique_ptr<TFor> CountingLoop(const std::string& text, std::unique_ptr<TElement> body) {
  auto loop = std::make_unique<TFor>(text);
  loop->Body()->Append(std::move(body));
  return loop;
}

std::unique_ptr<TAnweisung> Statement(const std::string& text) {
  return std::make_unique<TAnweisung>(text);
}

// outer * inner passes of whole-number arithmetic.
std::unique_ptr<TBlock> WholeNumbers(int outer, int inner) {
  auto root = NewRoot();
  root->Append(Statement("s := 0"));
  root->Append(CountingLoop("i von 1 bis " + std::to_string(outer),
                            CountingLoop("j von 1 bis " + std::to_string(inner),
                                         Statement("s := (s + i * j) mod 1000003"))));
  root->Append(Statement("writeln(s)"));
  return root;
}

std::unique_ptr<TBlock> Reals(int passes) {
  auto root = NewRoot();
  root->Append(Statement("s := 0.0"));
  root->Append(CountingLoop("i von 1 bis " + std::to_string(passes),
                            Statement("s := s + sqrt(i * 0.5) / (i + 1.5) * 1.25")));
  root->Append(Statement("writeln(s:0:6)"));
  return root;
}

std::unique_ptr<TBlock> Appending(int characters) {
  auto root = NewRoot();
  root->Append(Statement("s := ''"));
  root->Append(CountingLoop("i von 1 bis " + std::to_string(characters),
                            Statement("s := s + chr(97 + i mod 26)")));
  root->Append(Statement("writeln(length(s), ' ', copy(s, length(s) - 9, 10))"));
  return root;
}

std::unique_ptr<TBlock> Sieve(int n) {
  auto root = NewRoot();
  root->Append(Statement("n := " + std::to_string(n)));
  root->Append(CountingLoop("i von 2 bis n", Statement("a[i] := true")));
  root->Append(Statement("i := 2"));
  auto marking = std::make_unique<TWhile>("j <= n");
  marking->Body()->Append(Statement("a[j] := false"));
  marking->Body()->Append(Statement("j := j + i"));
  auto prime = std::make_unique<TIf>("a[i]");
  prime->Branch(1)->Append(Statement("j := i * i"));
  prime->Branch(1)->Append(std::move(marking));
  auto outer = std::make_unique<TWhile>("i * i <= n");
  outer->Body()->Append(std::move(prime));
  outer->Body()->Append(Statement("i := i + 1"));
  root->Append(std::move(outer));
  root->Append(Statement("count := 0"));
  auto counted = std::make_unique<TIf>("a[i]");
  counted->Branch(1)->Append(Statement("count := count + 1"));
  root->Append(CountingLoop("i von 2 bis n", std::move(counted)));
  root->Append(Statement("writeln(count)"));
  return root;
}

// A program's structure file and, compiled by fpc -O2, its Pascal form.
struct TComparison {
  std::string Structure, Compiled;
  std::string Error;  // why the comparison cannot run
};

TComparison Prepare(const std::string& name, const TBlock& root, const std::string& variables) {
  TComparison c;
  const std::string& dir = WorkDir();
  c.Structure = dir + "/" + name + ".str";
  SaveStructureFile(root, c.Structure);
  const std::optional<std::string> fpc = FreePascal();
  if (!fpc) {
    c.Error = "Free Pascal (fpc) is not installed: only velmora-cli is measured";
    return c;
  }
  const std::string source = "{$mode objfpc}{$H+}\nprogram " + name + ";\nvar " + variables +
                             ";\nbegin\n" + ExportDocument(root) + "end.\n";
  std::ofstream(dir + "/" + name + ".pas", std::ios::binary) << source;
  c.Compiled = dir + "/" + name;
  const std::string command =
      "cd " + dir + " && " + *fpc + " -O2 -o" + name + " " + name + ".pas > " + name + ".log 2>&1";
  if (std::system(command.c_str()) != 0) c.Error = "fpc could not compile " + c.Compiled + ".pas";
  return c;
}

// velmora-cli run against the compiled program, each iteration both.
void Compare(benchmark::State& state, const TComparison& c) {
  double velmora = 0, pascal = 0;
  for (auto _ : state) {
    const TMeasured v = Measure({VELMORA_CLI, "run", c.Structure}, WorkDir());
    if (v.ExitCode != 0) {
      state.SkipWithError(("velmora-cli run failed: " + v.Err).c_str());
      return;
    }
    state.SetIterationTime(v.Seconds);
    velmora += v.Seconds;
    if (c.Error.empty()) {
      const TMeasured p = Measure({c.Compiled}, WorkDir());
      if (p.ExitCode != 0 || v.Out != p.Out) {
        state.SkipWithError(
            ("the two programs print differently: " + v.Out + " / " + p.Out).c_str());
        return;
      }
      pascal += p.Seconds;
    }
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["velmora_s"] = velmora / n;
  if (c.Error.empty()) {
    state.counters["fpc_s"] = pascal / n;
    state.counters["ratio"] = velmora / pascal;
  } else {
    state.SetLabel(c.Error);
  }
}

void BM_WholeNumbers_TwentyMillionPasses(benchmark::State& state) {
  static const TComparison c = Prepare("whole", *WholeNumbers(4000, 5000), "s, i, j: int64");
  Compare(state, c);
  // The memory does not grow with the number of passes.
  static const TComparison small =
      Prepare("whole_small", *WholeNumbers(4000, 500), "s, i, j: int64");
  state.counters["rss_2M_KiB"] =
      static_cast<double>(Measure({VELMORA_CLI, "run", small.Structure}, WorkDir()).MaxRssKiB);
  state.counters["rss_20M_KiB"] =
      static_cast<double>(Measure({VELMORA_CLI, "run", c.Structure}, WorkDir()).MaxRssKiB);
}
BENCHMARK(BM_WholeNumbers_TwentyMillionPasses)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

void BM_Reals_TenMillionPasses(benchmark::State& state) {
  static const TComparison c = Prepare("reals", *Reals(10000000), "s: double; i: int64");
  Compare(state, c);
}
BENCHMARK(BM_Reals_TenMillionPasses)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_Appending_TwoHundredThousandCharacters(benchmark::State& state) {
  static const TComparison c = Prepare("appending", *Appending(200000), "s: ansistring; i: int64");
  Compare(state, c);
  // Linear: twice the characters, twice the time (a copy per character made it four times).
  for (int k : {50000, 100000, 400000}) {
    static std::map<int, TComparison> others;
    if (!others.count(k)) {
      others.emplace(
          k, Prepare("appending" + std::to_string(k), *Appending(k), "s: ansistring; i: int64"));
    }
    state.counters["velmora_s_" + std::to_string(k / 1000) + "k"] =
        Measure({VELMORA_CLI, "run", others.at(k).Structure}, WorkDir()).Seconds;
  }
}
BENCHMARK(BM_Appending_TwoHundredThousandCharacters)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

void BM_Sieve_PrimesUpToTwoMillion(benchmark::State& state) {
  static const TComparison c =
      Prepare("sieve", *Sieve(2000000), "n, i, j, count: int64; a: array[0..2000000] of boolean");
  Compare(state, c);
}
BENCHMARK(BM_Sieve_PrimesUpToTwoMillion)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The peak memory of an array of 2 million whole numbers, less that of the same run without
// the array, per element (the goal: at most 24 bytes, under 64 MB in all); and the number of
// elements at which an array that keeps growing is refused for memory (the limit is 256 MB).
void BM_Memory_ArrayOfTwoMillionWholeNumbers(benchmark::State& state) {
  const std::string& dir = WorkDir();
  auto with = NewRoot();
  with->Append(CountingLoop("i von 1 bis 2000000", Statement("a[i] := i")));
  auto without = NewRoot();
  without->Append(CountingLoop("i von 1 bis 2000000", Statement("b := i")));
  auto endless = NewRoot();
  endless->Append(Statement("i := 0"));
  auto growing = std::make_unique<TWhile>("true");
  growing->Body()->Append(Statement("i := i + 1; a[i] := i"));
  endless->Append(std::move(growing));
  endless->Append(Statement("writeln(i)"));
  SaveStructureFile(*with, dir + "/array.str");
  SaveStructureFile(*without, dir + "/noarray.str");
  SaveStructureFile(*endless, dir + "/endless.str");
  long arrayKiB = 0, baseKiB = 0;
  for (auto _ : state) {
    const TMeasured a = Measure({VELMORA_CLI, "run", dir + "/array.str"}, dir);
    const TMeasured b = Measure({VELMORA_CLI, "run", dir + "/noarray.str"}, dir);
    state.SetIterationTime(a.Seconds);
    arrayKiB = a.MaxRssKiB;
    baseKiB = b.MaxRssKiB;
  }
  state.counters["rss_KiB"] = static_cast<double>(arrayKiB);
  state.counters["bytes_per_element"] = (arrayKiB - baseKiB) * 1024.0 / 2000000;
  // The trace is not wanted; the variables after the refusal: the last step's element count.
  const TMeasured refused = Measure({VELMORA_CLI, "run", dir + "/endless.str"}, dir);
  state.counters["refused_rss_KiB"] = static_cast<double>(refused.MaxRssKiB);
  state.SetLabel(refused.Err.substr(0, refused.Err.find('\n')));
}
BENCHMARK(BM_Memory_ArrayOfTwoMillionWholeNumbers)
    ->UseManualTime()
    ->Iterations(1)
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

// ---- Recording for going back and the desk-check table ------------------------------------------
// Each program runs in the editor's slices at full speed (Run(2000) until it ends), without and
// with the record (TProgramRun::Record, its bounds the editor's: the last million steps, 256 MB);
// the counters: both times and their ratio (the goal: at most 2), the steps, and what the record
// holds at the end in bytes per step kept. The times are the shortest of the iterations: on a
// machine shared with other work the others only add what the other work took.

uint64_t RunInSlices(run::TProgramRun& run) {
  while (run.Run(2000) == run::TRunState::Paused) {
  }
  return run.StepsDone();
}

void CompareRecording(benchmark::State& state, const TBlock& root) {
  TNoOutput output;
  double plain = 1e300, recorded = 1e300;
  uint64_t steps = 0;
  size_t bytes = 0;
  uint64_t kept = 0;
  for (auto _ : state) {
    {
      run::TProgramRun run(root, output);
      const auto start = std::chrono::steady_clock::now();
      steps = RunInSlices(run);
      plain = std::min(
          plain, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    {
      run::TProgramRun run(root, output);
      run.Record();
      const auto start = std::chrono::steady_clock::now();
      RunInSlices(run);
      const double seconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      recorded = std::min(recorded, seconds);
      state.SetIterationTime(seconds);
      bytes = run.Recorder()->Bytes();
      kept = run.StepsDone() - run.OldestStep();
      if (run.State() != run::TRunState::Finished) state.SkipWithError("did not finish");
    }
  }
  state.counters["plain_s"] = plain;
  state.counters["recorded_s"] = recorded;
  state.counters["ratio"] = recorded / plain;
  state.counters["steps"] = static_cast<double>(steps);
  state.counters["record_MB"] = static_cast<double>(bytes) / (1 << 20);
  state.counters["bytes_per_step"] = static_cast<double>(bytes) / static_cast<double>(kept);
}

void BM_Record_WholeNumbers(benchmark::State& state) {
  static const auto root = WholeNumbers(4000, 1000);
  CompareRecording(state, *root);
}
BENCHMARK(BM_Record_WholeNumbers)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_Record_Reals(benchmark::State& state) {
  static const auto root = Reals(4000000);
  CompareRecording(state, *root);
}
BENCHMARK(BM_Record_Reals)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_Record_Appending(benchmark::State& state) {
  static const auto root = Appending(200000);
  CompareRecording(state, *root);
}
BENCHMARK(BM_Record_Appending)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_Record_Sieve(benchmark::State& state) {
  static const auto root = Sieve(2000000);
  CompareRecording(state, *root);
}
BENCHMARK(BM_Record_Sieve)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// velmora-cli run --table against the plain run: the table of three million steps (100 MB of
// CSV) costs what writing it costs; the counters: both times, the table's size and both peaks of
// memory (the rows wait beyond 4 MB in a temporary file). The peaks hold only when it runs alone
// (--benchmark_filter=Table): a child started by posix_spawn counts in its peak what this process
// held when it started it.
void BM_Table_CommandLineThreeMillionRows(benchmark::State& state) {
  static const std::string structure = [] {
    const std::string path = WorkDir() + "/table.str";
    SaveStructureFile(*WholeNumbers(1000, 1000), path);
    return path;
  }();
  const std::string table = WorkDir() + "/table.csv";
  double plain = 1e300, written = 1e300;
  long plainKiB = 0, writtenKiB = 0;
  for (auto _ : state) {
    const TMeasured p = Measure({VELMORA_CLI, "run", structure}, WorkDir());
    const TMeasured t = Measure({VELMORA_CLI, "run", structure, "--table", table}, WorkDir());
    if (p.ExitCode != 0 || t.ExitCode != 0 || p.Out != t.Out) {
      state.SkipWithError(("velmora-cli run failed: " + p.Err + t.Err).c_str());
      return;
    }
    state.SetIterationTime(t.Seconds);
    plain = std::min(plain, p.Seconds);
    written = std::min(written, t.Seconds);
    plainKiB = p.MaxRssKiB;
    writtenKiB = t.MaxRssKiB;
  }
  state.counters["plain_s"] = plain;
  state.counters["table_s"] = written;
  state.counters["table_MB"] = static_cast<double>(std::filesystem::file_size(table)) / (1 << 20);
  std::filesystem::remove(table);
  state.counters["rss_plain_KiB"] = static_cast<double>(plainKiB);
  state.counters["rss_table_KiB"] = static_cast<double>(writtenKiB);
}
BENCHMARK(BM_Table_CommandLineThreeMillionRows)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// What the record takes grows with what the steps change, not with the variables: a loop that
// stores into one variable a step, with 1 and with 1000 variables that hold values. The counter
// is the bytes a step for each.
void BM_Record_MemoryDoesNotGrowWithTheVariables(benchmark::State& state) {
  auto program = [](int variables) {
    auto root = NewRoot();
    std::string all;
    for (int v = 0; v < variables; ++v)
      all += "v" + std::to_string(v) + " := " + std::to_string(v) + "; ";
    root->Append(Statement(all + "s := 0"));
    root->Append(CountingLoop("i von 1 bis 100000", Statement("s := s + i")));
    return root;
  };
  const auto one = program(1);
  const auto thousand = program(1000);
  TNoOutput output;
  for (auto _ : state) {
    for (const auto* root : {one.get(), thousand.get()}) {
      run::TProgramRun run(*root, output);
      run.Record();
      RunInSlices(run);
      const double perStep =
          static_cast<double>(run.Recorder()->Bytes()) / static_cast<double>(run.StepsDone());
      state.counters[root == one.get() ? "bytes_per_step_1_var" : "bytes_per_step_1000_vars"] =
          perStep;
    }
  }
}
BENCHMARK(BM_Record_MemoryDoesNotGrowWithTheVariables)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Going back, and the desk-check table of a run of a million steps and more: the rows a view shows
// at the end, at the start of what is kept, and a step back (each in microseconds).
void BM_Record_StepBackAndTableRows(benchmark::State& state) {
  static const auto root = WholeNumbers(1000, 1000);
  TNoOutput output;
  run::TProgramRun run(*root, output);
  run.Record();
  RunInSlices(run);
  auto micros = [](auto&& what) {
    const auto start = std::chrono::steady_clock::now();
    what();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
        .count();
  };
  double last = 0, first = 0, back = 0;
  for (auto _ : state) {
    run::TDeskCheck table(run);
    last = micros([&] { table.Rows(table.LastStep() - 39, table.LastStep(), 100); });
    first = micros([&] { table.Rows(table.FirstStep(), table.FirstStep() + 39, 100); });
    back = micros([&] {
             for (int k = 0; k < 1000; ++k) run.StepBack();
           }) /
           1000;
    run.Run(1000);
  }
  state.counters["rows_at_end_us"] = last;
  state.counters["rows_at_start_us"] = first;
  state.counters["step_back_us"] = back;
  state.counters["steps_kept"] = static_cast<double>(run.StepsDone() - run.OldestStep());
}
BENCHMARK(BM_Record_StepBackAndTableRows)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora::bench
