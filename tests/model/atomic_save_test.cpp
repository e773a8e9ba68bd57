// Saving replaces a file whole or not at all: a process killed while saving leaves the previous
// file, its hidden temporary file is cleaned up by the next save; links are followed, also to a
// file that does not exist yet; an existing file keeps its owner and permissions.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <csignal>
#include <filesystem>

#include "cli_runner.h"
#include "model/file_io.h"
#include "model/structure_file.h"
#include "tree_fixtures.h"

namespace velmora {
namespace {

using testing::ReadFileBytes;
using testing::TTempDir;
namespace fs = std::filesystem;

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The id of a process that has ended and been waited for.
pid_t EndedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

TEST(AtomicSave, AProcessKilledWhileSyncingLeavesTheOldFileAndTheNextSaveCleansUp) {
  TTempDir dir;
  const std::string path = dir.Path("beispiel.str");
  const std::string old = WriteStructure(*testing::WorkedExample());
  dir.Write("beispiel.str", old);

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Everything is written; the process dies before the file is synced and renamed.
    TAtomicFile::SetBeforeSyncHook([] { ::raise(SIGKILL); });
    SaveStructureFile(*testing::LongSequence(1000), path);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);

  EXPECT_EQ(ReadFileBytes(path), old);
  // Left behind: a hidden file beside the target that names the process.
  std::vector<std::string> entries = FolderEntries(dir.Path(""));
  ASSERT_EQ(entries.size(), 2u);
  const std::string prefix = ".beispiel.str.velmora-" + std::to_string(child) + "-";
  EXPECT_TRUE(entries[0].starts_with(prefix)) << entries[0];
  EXPECT_EQ(entries[0].size(), prefix.size() + 6);
  EXPECT_EQ(entries[1], "beispiel.str");

  const auto root = testing::LongSequence(3);
  ASSERT_FALSE(SaveStructureFile(*root, path));
  EXPECT_EQ(FolderEntries(dir.Path("")), std::vector<std::string>{"beispiel.str"});
  EXPECT_EQ(ReadFileBytes(path), WriteStructure(*root));
}

TEST(AtomicSave, OnlyTheStaleTemporaryFilesOfTheSameTargetAreRemoved) {
  TTempDir dir;
  const std::string ended = std::to_string(EndedProcess());
  const std::string running = std::to_string(::getppid());
  const std::vector<std::string> kept = {
      ".x.str.velmora-" + running + "-abcdef",  // a save in progress in another process
      ".y.str.velmora-" + ended + "-abcdef",    // another target
      ".x.str.velmora-" + ended + "-abc",       // not a name the program gives
      "x.str.velmora-" + ended + "-abcdef",     // not hidden
  };
  for (const std::string& name : kept) dir.Write(name, "keep");
  dir.Write(".x.str.velmora-" + ended + "-Ab12cD", "stale");

  ASSERT_FALSE(SaveStructureFile(TBlock("r"), dir.Path("x.str")));
  std::vector<std::string> expected = kept;
  expected.push_back("x.str");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(FolderEntries(dir.Path("")), expected);
}

TEST(AtomicSave, SavingThroughALinkToAFileThatDoesNotExistYetCreatesIt) {
  TTempDir dir;
  fs::create_directory(dir.Path("sub"));
  struct TCase {
    const char* what;
    std::string link;
    std::vector<std::pair<std::string, std::string>> links;  // link -> what it points to
    std::string created;
  } cases[] = {
      {"absolute",
       dir.Path("a.str"),
       {{dir.Path("a.str"), dir.Path("sub/a-target.str")}},
       dir.Path("sub/a-target.str")},
      {"relative to the link's folder",
       dir.Path("sub/b.str"),
       {{dir.Path("sub/b.str"), "../b-target.str"}},
       dir.Path("b-target.str")},
      {"a chain of two links",
       dir.Path("c.str"),
       {{dir.Path("c.str"), "sub/c-middle.str"}, {dir.Path("sub/c-middle.str"), "c-target.str"}},
       dir.Path("sub/c-target.str")},
  };
  for (const TCase& c : cases) {
    for (const auto& [link, target] : c.links) fs::create_symlink(target, link);
    ASSERT_FALSE(SaveStructureFile(TBlock("r"), c.link)) << c.what;
    for (const auto& link : c.links) EXPECT_TRUE(fs::is_symlink(link.first)) << c.what;
    EXPECT_EQ(ReadFileBytes(c.created), std::string("B:r\x01\x02\x02")) << c.what;
  }

  // A loop of links names no file.
  fs::create_symlink("loop2.str", dir.Path("loop1.str"));
  fs::create_symlink("loop1.str", dir.Path("loop2.str"));
  const TFileError error = SaveStructureFile(TBlock("r"), dir.Path("loop1.str"));
  EXPECT_EQ(error.Kind, TFileErrorKind::CannotCreate);
  EXPECT_TRUE(fs::is_symlink(dir.Path("loop1.str")));
}

TEST(AtomicSave, SavingAsRootOverAnotherUsersFileKeepsItsOwnerAndMode) {
  if (::geteuid() != 0) {
    GTEST_SKIP() << "needs root: only root can save over another user's file";
  }
  TTempDir dir;
  const std::string path = dir.Write("fremd.str", "old");
  constexpr uid_t kOther = 65534;  // nobody
  constexpr gid_t kOtherGroup = 65534;
  ASSERT_EQ(::chown(path.c_str(), kOther, kOtherGroup), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);

  ASSERT_FALSE(SaveStructureFile(TBlock("r"), path));
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, kOther);
  EXPECT_EQ(info.st_gid, kOtherGroup);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(ReadFileBytes(path), std::string("B:r\x01\x02\x02"));
}

}  // namespace
}  // namespace velmora
