// Inputs far larger than memory, or without end: reading charges what it reads and makes to a
// budget and ends in the out-of-memory refusal, without holding the input whole; reading stops
// where the document ends.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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

TEST(HugeInput, ASparseFileIsReadOnlyAsFarAsTheDocumentGoes) {
  TTempDir dir;
  // 64 GB, of which only the document at the start is ever read: the root's successor tag is the
  // first two zero bytes, an unknown letter that ends everything.
  const std::string document =
      "B:r\x01"
      "A:x\x01\x02\x02";
  const std::string path = dir.WriteSparse("gross.str", document, 64LL << 30);
  TReadResult read = LoadStructureFile(path, TMemoryBudget(kMB));
  ASSERT_TRUE(read.Root) << read.Error.Message;
  EXPECT_EQ(testing::DumpOf(*read.Root), "B r\n  A x\n");

  // Zero bytes where a text goes on: refused once the budget is spent.
  const std::string zeros = dir.WriteSparse("nullen.str", "", 64LL << 30);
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

}  // namespace
}  // namespace velmora
