// The structure file: bytes written, tolerant reading, failures, and saving that never loses the
// previous file.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>

#include "model/elements.h"
#include "model/limits.h"
#include "model/structure_file.h"
#include "tree_fixtures.h"

namespace velmora {
namespace {

using testing::DumpOf;
using testing::TreeFromDump;
namespace fs = std::filesystem;

// Compares the writer and the reader with literal byte strings, then saves and loads real files in
// a temporary folder. A record is a letter, a colon and a text ended by \x01, and \x02\x02 closes
// a sequence; nesting follows from the order of the records alone. Titles and begin/end flags are
// not in the bytes, so a tree that was read must pass through MakeDocumentRoot before it can equal
// a document. Errors convert to true on failure, which is why a successful save is asserted as
// false.
std::string Dump(const TReadResult& r) {
  return r.Root ? DumpOf(*r.Root) : "error: " + r.Error.Message;
}

// A fresh folder for files, removed afterwards.
class TempDir {
 public:
  TempDir() {
    // A writable array and not a pointer to the literal, because mkdtemp replaces the X characters
    // in place.
    char pattern[] = "/tmp/velmora-test-XXXXXX";
    path_ = ::mkdtemp(pattern);
  }
  ~TempDir() { fs::remove_all(path_); }
  // An empty name gives the folder itself with a trailing slash, which some tests use to list the
  // folder and others as a path that is not a file.
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const std::string& bytes) {
  // The stream is a temporary, so it is flushed and closed at the end of this statement and the
  // next line of a test already sees the bytes.
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(StructureFile, TheWorkedExampleIsWrittenAsItsHundredTwentyFiveBytes) {
  const std::string bytes = WriteStructure(*testing::WorkedExample());
  EXPECT_EQ(bytes.size(), 125u);
  EXPECT_EQ(bytes, testing::WorkedExampleBytes());
}

TEST(StructureFile, TheWorkedExampleReadsBackAsItsTree) {
  TReadResult read = ReadStructure(testing::WorkedExampleBytes());
  ASSERT_FALSE(read.Error) << read.Error.Message;
  // The reader leaves the root titled, with begin/end: the document clears them.
  EXPECT_TRUE(read.Root->Titled);
  // Without this step the comparison below would fail on the flags of the root, although the
  // contents match.
  MakeDocumentRoot(*read.Root);
  EXPECT_EQ(testing::Difference(*read.Root, *testing::WorkedExample()), "");
}

TEST(StructureFile, SmallestFileIsARootWithAnEmptyBody) {
  TBlock root("gesamtes Programm");
  // A single \x02\x02 is enough: it closes the empty body, and nothing is written for the missing
  // successor of the root.
  EXPECT_EQ(WriteStructure(root), std::string("B:gesamtes Programm\x01\x02\x02"));
  TReadResult read = ReadStructure(std::string("B:gesamtes Programm\x01\x02\x02"));
  ASSERT_TRUE(read.Root);
  EXPECT_EQ(read.Root->First, nullptr);
  EXPECT_EQ(read.Root->Next, nullptr);
}

TEST(StructureFile, EmptyTextsAndEmptyBranchesAreWrittenAsTheFormatSays) {
  auto root = TreeFromDump(
      "B r\n"
      "  A \n"
      "  I c\n"
      "    B Ja-Block\n"
      "    B Nein-Block\n");
  // Each branch block is followed by two pairs: the first closes its empty body, the second the
  // sequence the block itself stands in. The last pair closes the body of the root. An empty text
  // still gets its \x01.
  EXPECT_EQ(WriteStructure(*root),
            std::string("B:r\x01"
                        "A:\x01"
                        "I:c\x01"
                        "B:Ja-Block\x01\x02\x02\x02\x02"
                        "B:Nein-Block\x01\x02\x02\x02\x02"
                        "\x02\x02"));
}

// The records carry no flags, so the reader must derive them: a block in a body is titled, a
// branch block is not, and the body of a Repeat has no begin/end although its record looks like
// that of a DoWhile.
TEST(StructureFile, FlagsFollowFromTheKindAndPlaceOfARecord) {
  TReadResult read = ReadStructure(std::string(
      "B:r\x01"
      "B:named\x01\x02\x02"
      "D:d\x01" "B:DoWhile-Block\x01\x02\x02\x02\x02"
      "R:r\x01" "B:RepeatUntil-Block\x01\x02\x02\x02\x02"
      "\x02\x02"));
  ASSERT_TRUE(read.Root) << read.Error.Message;
  TBlock* named = AsBlock(read.Root->First.get());
  ASSERT_NE(named, nullptr);
  EXPECT_TRUE(named->Titled);
  auto* d = static_cast<TDoWhile*>(named->Next.get());
  auto* r = static_cast<TRepeat*>(d->Next.get());
  ASSERT_EQ(d->Kind(), TElementKind::DoWhile);
  ASSERT_EQ(r->Kind(), TElementKind::Repeat);
  EXPECT_TRUE(d->LoopOnYes);
  EXPECT_FALSE(r->LoopOnYes);
  EXPECT_FALSE(d->Body()->Titled);
  EXPECT_TRUE(d->Body()->BeginEnd);
  EXPECT_FALSE(r->Body()->BeginEnd);
  EXPECT_EQ(d->BranchCount, 1);
}

TEST(StructureFile, CharactersOutsideAsciiAreSingleWindows1252Bytes) {
  TBlock root("r");
  // The literal is split after \xDF because a hex escape takes in every hex digit that follows,
  // and the "e" would become part of it.
  root.Insert(std::make_unique<TAnweisung>("Gr\xF6\xDF" "e := \xE4"));
  const std::string bytes = WriteStructure(root);
  EXPECT_NE(bytes.find("A:Gr\xF6\xDF" "e := \xE4\x01"), std::string::npos);
}

TEST(StructureFile, TextsOfAnyLengthAreWrittenAndReadWhole) {
  TBlock root("r");
  const std::string longText(100000, 'x');
  root.Insert(std::make_unique<TAnweisung>(longText));
  TReadResult read = ReadStructure(WriteStructure(root));
  ASSERT_TRUE(read.Root);
  EXPECT_EQ(read.Root->First->Text, longText);
}

// Neither byte could come back from a file: \x01 would end the text early and zero bytes are
// dropped on reading.
TEST(StructureFile, SavingATextWithAnUnstorableByteIsRefused) {
  for (char bad : {'\x00', '\x01'}) {
    TBlock root("r");
    root.Insert(std::make_unique<TAnweisung>(std::string("a") + bad + "b"));
    TempDir dir;
    const std::string path = dir.File("x.str");
    TFileError error = SaveStructureFile(root, path);
    EXPECT_EQ(error.Kind, TFileErrorKind::UnstorableText);
    EXPECT_NE(error.Message.find("nicht speichern"), std::string::npos);
    // The refusal must not leave an empty or partial file behind.
    EXPECT_FALSE(fs::exists(path));
  }
}

TEST(StructureFile, ZeroBytesInATextAreDroppedOnReading) {
  // The explicit length keeps the embedded zero byte, at which a string built from the literal
  // alone would end.
  TReadResult read = ReadStructure(std::string("B:r\x01" "A:a\x00" "b\x01\x02\x02", 13));
  ASSERT_TRUE(read.Root);
  EXPECT_EQ(read.Root->First->Text, "ab");
}

// The bytes alone would not reveal a wrong flag, so the tree is compared as well, with a second
// one generated from the same seed.
TEST(StructureFile, LoadingAndSavingAgainGivesTheSameBytes) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    const std::string bytes = WriteStructure(*testing::RandomTree(seed, 400, 10));
    TReadResult read = ReadStructure(bytes);
    ASSERT_TRUE(read.Root) << "seed " << seed << ": " << read.Error.Message;
    MakeDocumentRoot(*read.Root);
    EXPECT_EQ(WriteStructure(*read.Root), bytes) << "seed " << seed;
    EXPECT_EQ(testing::Difference(*read.Root, *testing::RandomTree(seed, 400, 10)), "")
        << "seed " << seed;
  }
}

// The tolerant reading rules, each with the tree the reader makes.
struct TTolerantCase {
  // Only labels the failure message.
  const char* name;
  std::string bytes;
  std::string dump;  // or "error: ..." for a failure
};

TEST(StructureFile, TolerantReadingRules) {
  // In the case with the unknown tag, "Z:" acts like \x02\x02: it ends the body of "n" after "a",
  // so "b" is read into the body of the root as the successor of "n". The final pair then closes
  // the root. Input that stops between records closes the open sequences, but a branch block that
  // is still due or a text cut short is an error.
  const TTolerantCase cases[] = {
      {"empty file", "", "error: Stream-Lesefehler"},
      {"ends inside the root's name", "B:gesamtes Pro", "error: Stream-Lesefehler"},
      {"only the root's tag", "B:", "error: Stream-Lesefehler"},
      {"ends between two records: every open sequence ends there",
       std::string("B:r\x01" "A:a\x01" "W:w\x01" "B:While-Block\x01" "A:y\x01"),
       "B r\n  A a\n  W w\n    B While-Block\n      A y\n"},
      {"ends inside a yes block: the no block is still to be read",
       std::string("B:r\x01" "I:c\x01" "B:Ja-Block\x01" "A:y\x01"),
       "error: Stream-Lesefehler"},
      {"ends inside a record's text", std::string("B:r\x01" "A:abc"), "error: Stream-Lesefehler"},
      {"ends before the no block's text: it is read from nothing",
       std::string("B:r\x01" "I:c\x01" "B:Ja-Block\x01\x02\x02\x02\x02"),
       "error: Stream-Lesefehler"},
      {"one byte left where a tag is expected",
       std::string("B:r\x01" "A:a\x01" "A"), "B r\n  A a\n"},
      {"any two bytes before the root are taken as its tag",
       std::string("??r\x01\x02\x02"), "B r\n"},
      {"the tag before a branch block is not looked at",
       std::string("B:r\x01" "W:w\x01" "xyBody\x01\x02\x02\x02\x02\x02\x02"),
       "B r\n  W w\n    B Body\n"},
      {"an unknown tag letter ends the sequence and reading goes on in the enclosing one",
       std::string("B:r\x01" "B:n\x01" "A:a\x01" "Z:" "A:b\x01\x02\x02"),
       "B r\n  B n\n    A a\n  A b\n"},
      {"only the first byte of a tag counts", std::string("B:r\x01" "A?a\x01\x02\x02"),
       "B r\n  A a\n"},
      {"records after the root become its successors",
       std::string("B:r\x01\x02\x02" "A:danach\x01" "B:b\x01\x02\x02"),
       "B r\nA danach\nB b\n"},
      {"records after a branch block become its successors",
       std::string("B:r\x01" "W:w\x01" "B:While-Block\x01\x02\x02" "A:x\x01\x02\x02\x02\x02"),
       "B r\n  W w\n    B While-Block\n    A x\n"},
  };
  for (const TTolerantCase& c : cases) {
    EXPECT_EQ(Dump(ReadStructure(c.bytes)), c.dump) << c.name;
  }
}

// Every prefix of a sample either loads or fails with the read error, never anything else.
TEST(StructureFile, AFileCutAtAnyOffsetLoadsOrFailsWithTheReadError) {
  const std::string bytes = WriteStructure(*testing::RandomTree(7, 200, 8));
  // Runs from the empty input up to and including the complete one.
  for (size_t cut = 0; cut <= bytes.size(); ++cut) {
    TReadResult read = ReadStructure(std::string_view(bytes).substr(0, cut));
    // A prefix that loads is accepted as it is, since a cut between two records can leave a
    // shorter but valid tree.
    if (!read.Root) {
      EXPECT_EQ(read.Error.Kind, TFileErrorKind::Read) << "cut at " << cut;
      EXPECT_EQ(read.Error.Message, "Stream-Lesefehler");
    }
  }
}

// Builds a root, the given number of blocks each inside the one before, and a statement in the
// innermost. With depth 1 this is r, b, x and two closing pairs, one for the body of "b" and one
// for that of the root.
std::string NestedBlockBytes(int depth) {
  std::string bytes = "B:r\x01";
  for (int i = 0; i < depth; ++i) bytes += "B:b\x01";
  bytes += "A:x\x01";
  // One round more than there are blocks, because the body of the root needs closing too.
  for (int i = 0; i <= depth; ++i) bytes += "\x02\x02";
  return bytes;
}

TEST(StructureFile, NestingUpToTheLimitIsReadAndDeeperIsRefused) {
  // Blocks at depths 1..999 and a statement at depth 1000: accepted.
  TReadResult ok = ReadStructure(NestedBlockBytes(kMaxNesting - 1));
  ASSERT_TRUE(ok.Root) << ok.Error.Message;
  // One block more puts the statement at depth 1001, just past the limit, so the two calls pin the
  // boundary from both sides.
  TReadResult deep = ReadStructure(NestedBlockBytes(kMaxNesting));
  EXPECT_FALSE(deep.Root);
  EXPECT_EQ(deep.Error.Kind, TFileErrorKind::TooDeep);
  EXPECT_EQ(deep.Error.Message, NestingTooDeepText());
  // Far deeper input is refused the same way, without exhausting the stack.
  EXPECT_EQ(ReadStructure(NestedBlockBytes(200000)).Error.Kind, TFileErrorKind::TooDeep);
}

// The elements are all siblings, so the nesting limit must not count them, and neither direction
// may use a stack frame per successor.
TEST(StructureFile, AMillionStatementsLoadAndSave) {
  auto root = testing::LongSequence(1000000);
  const std::string bytes = WriteStructure(*root);
  TReadResult read = ReadStructure(bytes);
  ASSERT_TRUE(read.Root);
  MakeDocumentRoot(*read.Root);
  EXPECT_EQ(WriteStructure(*read.Root), bytes);
}

TEST(StructureFileOnDisk, SaveAndLoadGiveTheSameDocument) {
  TempDir dir;
  const std::string path = dir.File("beispiel.str");
  auto root = testing::WorkedExample();
  ASSERT_FALSE(SaveStructureFile(*root, path));
  EXPECT_EQ(ReadFile(path), testing::WorkedExampleBytes());
  TReadResult read = LoadStructureFile(path);
  ASSERT_TRUE(read.Root);
  EXPECT_EQ(DumpOf(*read.Root), DumpOf(*root));
}

TEST(StructureFileOnDisk, SavingReplacesAnExistingFileAndKeepsItsPermissions) {
  TempDir dir;
  const std::string path = dir.File("x.str");
  // Longer than the new content, so leftover bytes would show if the file were overwritten without
  // being cut.
  WriteFile(path, "old content that is longer than the new one ....................");
  // The mode is set explicitly so that the check does not depend on the umask of the process.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_FALSE(SaveStructureFile(TBlock("r"), path));
  EXPECT_EQ(ReadFile(path), std::string("B:r\x01\x02\x02"));
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // Nothing else is left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.File("")), fs::directory_iterator()), 1);
}

TEST(StructureFileOnDisk, SavingThroughALinkReplacesTheLinkedFile) {
  TempDir dir;
  const std::string target = dir.File("target.str");
  const std::string link = dir.File("link.str");
  WriteFile(target, "old");
  fs::create_symlink(target, link);
  ASSERT_FALSE(SaveStructureFile(TBlock("r"), link));
  // Putting a new file at the path of the link would turn the link into a regular file and leave
  // the target old; both halves are checked.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadFile(target), std::string("B:r\x01\x02\x02"));
}

TEST(StructureFileOnDisk, FailuresNameThePathAsGiven) {
  TempDir dir;
  struct TCase {
    std::string path;
    TFileErrorKind kind;
    std::string message;
  } loads[] = {
      {dir.File("fehlt.str"), TFileErrorKind::CannotOpen,
       "Datei " + dir.File("fehlt.str") + " kann nicht geöffnet werden"},
      {dir.File(""), TFileErrorKind::CannotOpen,
       "Datei " + dir.File("") + " kann nicht geöffnet werden: ein Ordner, keine Datei"},
  };
  for (const TCase& c : loads) {
    TReadResult read = LoadStructureFile(c.path);
    EXPECT_EQ(read.Error.Kind, c.kind) << c.path;
    EXPECT_EQ(read.Error.Message, c.message);
  }
  const std::string noFolder = dir.File("fehlt/x.str");
  TFileError error = SaveStructureFile(TBlock("r"), noFolder);
  EXPECT_EQ(error.Kind, TFileErrorKind::CannotCreate);
  EXPECT_EQ(error.Message,
            "Datei " + noFolder + " kann nicht erstellt werden: der Ordner existiert nicht");
  error = SaveStructureFile(TBlock("r"), dir.File(""));
  EXPECT_EQ(error.Kind, TFileErrorKind::CannotCreate);
  EXPECT_EQ(error.Message,
            "Datei " + dir.File("") + " kann nicht erstellt werden: ein Ordner, keine Datei");
}

// A save that cannot be completed (here: the file size limit) reports the write error with its
// cause and leaves the previous file as it was.
TEST(StructureFileOnDisk, AFailedWriteLeavesThePreviousFileIntact) {
  TempDir dir;
  const std::string path = dir.File("x.str");
  const std::string old = WriteStructure(*testing::WorkedExample());
  WriteFile(path, old);

  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  struct rlimit small = saved;
  small.rlim_cur = 64;
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  TFileError error = SaveStructureFile(*testing::LongSequence(100), path);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);

  EXPECT_EQ(error.Kind, TFileErrorKind::Write);
  EXPECT_EQ(error.Message, "Stream-Schreibfehler: die Datei wird zu groß");
  EXPECT_EQ(ReadFile(path), old);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.File("")), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace velmora
