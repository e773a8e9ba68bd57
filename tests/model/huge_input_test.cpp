// Inputs far larger than memory, or without end: reading charges what it reads and makes to a
// budget and ends in the out-of-memory refusal, without holding the input whole; reading stops
// where the document ends.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

extern char** environ;

#include "cli_runner.h"
#include "model/elements.h"
#include "model/file_io.h"
#include "model/memory_budget.h"
#include "model/structure_file.h"
#include "pascal/pascal_import.h"
#include "tree_fixtures.h"

namespace velmora {
namespace {

using testing::TTempDir;

constexpr size_t kMB = size_t{1} << 20;

// A file of `size` bytes that starts with head and holds zero bytes after it, without taking room
// on the disk for them.
std::string SparseFile(const TTempDir& dir, const std::string& name, const std::string& head,
                       off_t size) {
  const std::string path = dir.Write(name, head);
  EXPECT_EQ(::truncate(path.c_str(), size), 0);
  return path;
}

TEST(HugeInput, ReadingWithinTheBudgetLoadsAndBeyondItIsRefused) {
  const std::string statements = WriteStructure(*testing::LongSequence(10000));
  const std::string longText = "B:" + std::string(2 * kMB, 'x') + "\x01\x02\x02";
  struct TCase {
    const char* what;
    const std::string& bytes;
    size_t enough, tooLittle;
  } cases[] = {
      // Each element (the root and the statements) counts for more than its bytes.
      {"ten thousand statements", statements, 10001 * kElementCost + statements.size(),
       10000 * kElementCost},
      {"a text of two megabytes", longText, 3 * kMB, 2 * kMB},
  };
  for (const TCase& c : cases) {
    TReadResult fits = ReadStructure(c.bytes, TMemoryBudget(c.enough));
    EXPECT_TRUE(fits.Root) << c.what << ": " << fits.Error.Message;
    TReadResult refused = ReadStructure(c.bytes, TMemoryBudget(c.tooLittle));
    EXPECT_FALSE(refused.Root) << c.what;
    EXPECT_EQ(refused.Error.Kind, TFileErrorKind::OutOfMemory) << c.what;
    EXPECT_EQ(refused.Error.Message, "Nicht genügend Arbeitsspeicher") << c.what;
  }
}

TEST(HugeInput, EndlessZeroBytesEndInTheRefusalWithoutTakingMemory) {
  // /dev/zero is a text without end whose bytes are all dropped: only the budget ends it.
  TReadResult read = LoadStructureFile("/dev/zero", TMemoryBudget(64 * kMB));
  EXPECT_FALSE(read.Root);
  EXPECT_EQ(read.Error.Kind, TFileErrorKind::OutOfMemory);
  EXPECT_EQ(read.Error.Message, OutOfMemoryText());
}

TEST(HugeInput, ASparseFileIsReadOnlyAsFarAsTheDocumentGoes) {
  TTempDir dir;
  // 64 GB, of which only the document at the start is ever read: the root's successor tag is the
  // first two zero bytes, an unknown letter that ends everything.
  const std::string document =
      "B:r\x01"
      "A:x\x01\x02\x02";
  const std::string path = SparseFile(dir, "gross.str", document, off_t{64} << 30);
  TReadResult read = LoadStructureFile(path, TMemoryBudget(kMB));
  ASSERT_TRUE(read.Root) << read.Error.Message;
  EXPECT_EQ(testing::DumpOf(*read.Root), "B r\n  A x\n");

  // Zero bytes where a text goes on: refused once the budget is spent.
  const std::string zeros = SparseFile(dir, "nullen.str", "", off_t{64} << 30);
  EXPECT_EQ(LoadStructureFile(zeros, TMemoryBudget(32 * kMB)).Error.Kind,
            TFileErrorKind::OutOfMemory);
}

TEST(HugeInput, TheReadingBudgetIsAShareOfTheMemoryTheProcessMayHave) {
  const size_t budget = TMemoryBudget::ForReading().Left();
  EXPECT_GE(budget, 64 * kMB);
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  EXPECT_LE(budget, static_cast<size_t>(pages) * static_cast<size_t>(pageSize) / 8);
  EXPECT_LE(budget, TMemoryBudget::kMaxReading);
}

TEST(HugeInput, TheReadingBudgetFollowsAnAddressSpaceLimit) {
  // In a child process, which may lower its limit below what it already uses.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    struct rlimit limit {};
    ::getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = rlim_t{400000} * 1024;
    ::setrlimit(RLIMIT_AS, &limit);
    ::_exit(TMemoryBudget::ForReading().Left() == size_t{400000} * 1024 / 8 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(HugeInput, PascalTextWhoseElementsWouldOverrunTheBudgetIsRefused) {
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "x;";
  TImportResult fits = ImportPascal(text, TMemoryBudget(20001 * kElementCost + text.size()));
  ASSERT_TRUE(fits.Root) << fits.Error;
  TImportResult refused = ImportPascal(text, TMemoryBudget(10000 * kElementCost));
  EXPECT_FALSE(refused.Root);
  EXPECT_EQ(refused.Error, OutOfMemoryText());
}

TEST(HugeInput, TextFilesAreReadWithoutTheirControlBytes) {
  TTempDir dir;
  struct TCase {
    std::string bytes, text;
  } cases[] = {
      {"", ""},
      {std::string("a\0b\x01"
                   "c",
                   5),
       "abc"},
      {std::string(10000, '\0') + "x" + std::string(5000, '\x01') + "y", "xy"},
      {std::string(70000, 'a') + std::string(3, '\0'), std::string(70000, 'a')},
  };
  for (const TCase& c : cases) {
    std::string text = "old";
    EXPECT_FALSE(ReadTextFile(dir.Write("t.pas", c.bytes), text));
    EXPECT_EQ(text, c.text);
    std::string bytes;
    EXPECT_FALSE(ReadWholeFile(dir.Path("t.pas"), bytes));
    EXPECT_EQ(bytes, c.bytes);
  }
}

TEST(HugeInput, AppendWithoutControlBytesKeepsEverythingElseInOrder) {
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    std::string piece;
    uint32_t r = seed;
    const size_t length = seed * 97 % 3000;
    for (size_t i = 0; i < length; ++i) {
      r = r * 1103515245 + 12345;
      // Runs of zeros longer than the steps they are passed in, now and then, as a sparse file
      // has them.
      if ((r >> 20) % 256 == 0) {
        piece.append(4096 + (r >> 8) % 5000, '\0');
      } else {
        piece += static_cast<char>((r >> 16) % 4);
      }
    }
    std::string expected = "pre";
    for (char c : piece) {
      if (c != '\0' && c != '\x01') expected += c;
    }
    std::string got = "pre";
    AppendWithoutControlBytes(got, piece);
    ASSERT_EQ(got, expected) << "seed " << seed;
  }
}

// ---- velmora-cli ----

TEST(HugeInputCli, EveryCommandRefusesEndlessAndHugeFilesWithTheOutOfMemoryText) {
  TTempDir dir;
  const std::string sparse = SparseFile(dir, "gross.str", "", off_t{64} << 30);
  const std::string sparsePascal = SparseFile(dir, "gross.pas", "x := 1;", off_t{64} << 30);
  // Every command but import reads its file as dump does.
  const std::vector<std::vector<std::string>> runs = {
      {"dump", "/dev/zero"},
      {"export", sparse, "-o", dir.Path("out.pas")},
      {"import", "/dev/zero"},
      {"import", sparsePascal, "-o", dir.Path("out.str")},
  };
  for (const auto& args : runs) {
    const testing::TCliRun run = testing::RunCli(args);
    EXPECT_EQ(run.ExitCode, 1) << args[0] << " " << args[1];
    EXPECT_EQ(run.Err, "Nicht genügend Arbeitsspeicher\n") << args[0] << " " << args[1];
    EXPECT_EQ(run.Out, "") << args[0];
  }
  // Nothing was written.
  EXPECT_FALSE(std::filesystem::exists(dir.Path("out.pas")));
  EXPECT_FALSE(std::filesystem::exists(dir.Path("out.str")));
}

// Runs velmora-cli with its address space limited as `ulimit -v kilobytes` does, its standard
// input fed by the shell command `feed` when one is given, and waits for it.
testing::TCliRun RunCliWithLimit(const std::vector<std::string>& args, long kilobytes,
                                 const std::string& feed = "") {
  TTempDir dir;
  const std::string out = " >'" + dir.Path("out") + "' 2>'" + dir.Path("err") + "'";
  const std::string cli =
      feed.empty() ? "\"$0\" \"$@\" </dev/null" + out : "{ " + feed + "; } | \"$0\" \"$@\"" + out;
  std::vector<std::string> storage = {
      "/bin/sh", "-c", "ulimit -v " + std::to_string(kilobytes) + " && " + cli, VELMORA_CLI};
  storage.insert(storage.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : storage) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  EXPECT_EQ(::posix_spawn(&pid, "/bin/sh", nullptr, nullptr, argv.data(), environ), 0);
  int status = 0;
  ::waitpid(pid, &status, 0);
  testing::TCliRun run;
  run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.Out = testing::ReadFileBytes(dir.Path("out"));
  run.Err = testing::ReadFileBytes(dir.Path("err"));
  return run;
}

TEST(HugeInputCli, UnderAnAddressSpaceLimitHugeInputEndsInTheRefusal) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer cannot start in a limited address space; this runs in a "
                  "build without it";
#endif
  TTempDir dir;
  const std::string eightGigabytes = SparseFile(dir, "acht.str", "", off_t{8} << 30);
  struct TCase {
    std::vector<std::string> args;
    std::string feed;
  } cases[] = {
      {{"dump", eightGigabytes}, ""},
      {{"dump", "/dev/zero"}, ""},
      {{"import", "/dev/zero"}, ""},
      // An endless stream of statements: the tree grows until the budget ends it.
      {{"dump", "/dev/stdin"}, "printf 'B:r\\001'; yes 'A:x := x + 1' | tr '\\n' '\\001'"},
  };
  for (const TCase& c : cases) {
    const testing::TCliRun run = RunCliWithLimit(c.args, 4000000, c.feed);
    EXPECT_EQ(run.ExitCode, 1) << c.args[0] << " " << c.args[1] << ": " << run.Err;
    EXPECT_EQ(run.Err, "Nicht genügend Arbeitsspeicher\n") << c.args[1];
  }
}

}  // namespace
}  // namespace velmora
