// Reading refuses what is not a file that can be read to its end (a FIFO, a device, a folder, a
// socket) with what it is, before anything waits on it or reads from it; standard input named by
// its path is read whatever it is. Saving names the system's cause of a failure.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <thread>

#include "child_process.h"
#include "cli_runner.h"
#include "model/file_io.h"
#include "model/structure_file.h"
#include "tree_fixtures.h"

namespace velmora {
namespace {

using testing::RunInChild;
using testing::TTempDir;
using testing::TWatchedFifo;

// A socket bound to a path, for as long as it lives.
class TBoundSocket {
 public:
  explicit TBoundSocket(const std::string& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    bound_ =
        fd_ >= 0 && ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  }
  ~TBoundSocket() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool Bound() const { return bound_; }

 private:
  int fd_;
  bool bound_ = false;
};

TEST(NotAFile, EveryReadingRefusesWhatIsNotAFileBeforeWaitingOnIt) {
  TTempDir dir;
  TWatchedFifo fifo(dir.Path("pipe.str"));
  const std::string folder = dir.Path("ordner.str");
  std::filesystem::create_directory(folder);
  TBoundSocket socket(dir.Path("s.str"));
  ASSERT_TRUE(socket.Bound());
  std::filesystem::create_symlink(fifo.Path(), dir.Path("link.str"));
  struct TCase {
    std::string path;
    std::string cause;
  } cases[] = {
      {fifo.Path(), "eine benannte Pipe (FIFO), keine Datei"},
      {dir.Path("link.str"), "eine benannte Pipe (FIFO), keine Datei"},  // followed
      {"/dev/null", "ein Gerät, keine Datei"},
      {"/dev/zero", "ein Gerät, keine Datei"},
      {folder, "ein Ordner, keine Datei"},
      {dir.Path("s.str"), "ein Socket, keine Datei"},
  };
  for (const TCase& c : cases) {
    const std::string message = "Datei " + c.path + " kann nicht geöffnet werden: " + c.cause;
    TReadResult read = LoadStructureFile(c.path);
    EXPECT_FALSE(read.Root) << c.path;
    EXPECT_EQ(read.Error.Kind, TFileErrorKind::CannotOpen) << c.path;
    EXPECT_EQ(read.Error.Message, message);
    std::string bytes = "old";
    TFileError whole = ReadWholeFile(c.path, bytes);
    EXPECT_EQ(whole.Kind, TFileErrorKind::CannotOpen) << c.path;
    EXPECT_EQ(whole.Message, message);
    EXPECT_EQ(bytes, "");
    TFileError text = ReadTextFile(c.path, bytes);
    EXPECT_EQ(text.Message, message);
  }
  EXPECT_FALSE(fifo.WasOpened());
}

// Standard input takes the place of the descriptor 0 for as long as it lives.
class TStandardInput {
 public:
  explicit TStandardInput(int fd) : saved_(::dup(STDIN_FILENO)) { ::dup2(fd, STDIN_FILENO); }
  ~TStandardInput() {
    ::dup2(saved_, STDIN_FILENO);
    ::close(saved_);
  }

 private:
  int saved_;
};

TEST(NotAFile, StandardInputNamedByItsPathIsReadWhateverItIs) {
  const std::string document = testing::WorkedExampleBytes();
  for (const char* path : {"/dev/stdin", "/proc/self/fd/0", "/dev/fd/0"}) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ASSERT_EQ(::write(ends[1], document.data(), document.size()),
              static_cast<ssize_t>(document.size()));
    ::close(ends[1]);
    TReadResult read;
    {
      TStandardInput input(ends[0]);
      read = LoadStructureFile(path);
    }
    ::close(ends[0]);
    ASSERT_TRUE(read.Root) << path << ": " << read.Error.Message;
    EXPECT_EQ(testing::DumpOf(*read.Root), testing::DumpOf(*testing::WorkedExample())) << path;
  }
}

TEST(NotAFile, AnEndlessPipeOnStandardInputEndsInTheRefusalWithoutTakingMemory) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  auto previous = std::signal(SIGPIPE, SIG_IGN);
  // Zero bytes without end: a text whose bytes are all dropped, which only the budget ends.
  std::thread writer([out = ends[1]] {
    static const char kZeros[1 << 16] = {};
    while (::write(out, kZeros, sizeof kZeros) > 0) {
    }
    ::close(out);
  });
  TReadResult read;
  {
    TStandardInput input(ends[0]);
    read = LoadStructureFile("/dev/stdin", TMemoryBudget(size_t{64} << 20));
  }
  ::close(ends[0]);  // the writer stops
  writer.join();
  std::signal(SIGPIPE, previous);
  EXPECT_FALSE(read.Root);
  EXPECT_EQ(read.Error.Kind, TFileErrorKind::OutOfMemory);
}

// What a save reports, in a child process that first did `prepare` (false: the system does not
// allow it, "skip"), with what is left in the folder afterwards.
std::string SaveInChild(const std::function<bool()>& prepare, const TBlock& root,
                        const std::string& path) {
  return RunInChild([&]() -> std::string {
           if (!prepare()) return "skip";
           return SaveStructureFile(root, path).Message;
         })
      .value_or("the child did not finish");
}

// The cause the system gives is named beside the failure, and the previous file stays whole.
TEST(SavingFails, TheMessageNamesTheSystemsCause) {
  TTempDir dir;
  // A folder that an ordinary user may enter.
  std::filesystem::permissions(dir.Path(""), std::filesystem::perms::all);
  const std::string small = dir.Path("klein");
  std::filesystem::create_directory(small);
  const std::string readOnly = dir.Path("nur-lesen");
  std::filesystem::create_directory(readOnly);
  std::filesystem::permissions(
      readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                    std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
  const std::string locked = dir.Write("gesperrt.str", "old");
  std::filesystem::permissions(
      locked, std::filesystem::perms::owner_read | std::filesystem::perms::others_read);
  const std::unique_ptr<TBlock> large = testing::LongSequence(4000);

  struct TCase {
    const char* what;
    std::function<bool()> prepare;
    std::string path;
    std::string message;
  } cases[] = {
      {"a full medium",
       [&] {
         return testing::MountScratchFileSystem(small, 16, false) &&
                !WriteWholeFile(small + "/a.str", "old");
       },
       small + "/a.str", "Stream-Schreibfehler: kein Platz mehr auf dem Datenträger"},
      {"a read-only medium", [&] { return testing::MountScratchFileSystem(small, 16, true); },
       small + "/a.str",
       "Datei " + small +
           "/a.str kann nicht erstellt werden: der Datenträger ist schreibgeschützt"},
      {"a read-only folder", [] { return testing::GiveUpRootRights(); }, readOnly + "/a.str",
       "Datei " + readOnly + "/a.str kann nicht erstellt werden: keine Berechtigung"},
      {"a file without permission to write", [] { return testing::GiveUpRootRights(); }, locked,
       "Datei " + locked + " kann nicht erstellt werden: keine Berechtigung"},
  };
  std::string skipped;
  for (const TCase& c : cases) {
    const std::string message = SaveInChild(c.prepare, *large, c.path);
    if (message == "skip") {
      skipped += std::string(" ") + c.what + ";";
      continue;
    }
    EXPECT_EQ(message, c.message) << c.what;
  }
  EXPECT_EQ(testing::ReadFileBytes(locked), "old");
  EXPECT_TRUE(std::filesystem::is_empty(readOnly));
  if (!skipped.empty()) GTEST_SKIP() << "the system allows no test of" << skipped;
}

// On a full medium the previous file stays whole and nothing is left beside it.
TEST(SavingFails, AFullMediumKeepsThePreviousFile) {
  TTempDir dir;
  const std::string folder = dir.Path("klein");
  std::filesystem::create_directory(folder);
  const std::unique_ptr<TBlock> large = testing::LongSequence(4000);
  const std::string old = WriteStructure(*testing::WorkedExample());
  const std::optional<std::string> left = RunInChild([&]() -> std::string {
    if (!testing::MountScratchFileSystem(folder, 16, false)) return "skip";
    const std::string path = folder + "/a.str";
    if (WriteWholeFile(path, old)) return "the first save failed";
    if (!SaveStructureFile(*large, path)) return "the large save succeeded";
    std::string names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      names += entry.path().filename().string() + ";";
    }
    return names + (testing::ReadFileBytes(path) == old ? "whole" : "damaged");
  });
  ASSERT_TRUE(left);
  if (*left == "skip") GTEST_SKIP() << "the system allows no file system of one process here";
  EXPECT_EQ(*left, "a.str;whole");
}

}  // namespace
}  // namespace velmora
