#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace velmora::testing {

struct TCliRun {
  int ExitCode = -1;
  std::string Out;  // standard output, bytes
  std::string Err;  // standard error, bytes
};

// Runs a program (no shell involved; looked up on the PATH when its name has no slash) and
// collects what it wrote: in the folder `workdir` (empty: this process's), with the file
// `stdinPath` as its standard input (empty: this process's), and standard output into the file
// `stdoutPath` instead of Out when one is given.
TCliRun RunProgram(const std::vector<std::string>& argv, const std::string& stdinPath = "",
                   const std::string& workdir = "", const std::string& stdoutPath = "",
                   const std::vector<std::string>& environment = {});

// This process's environment with the given "NAME=value" entries in place of its own.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& entries);

// Runs the built velmora-cli with the arguments (no shell involved) and collects what it wrote.
// It runs in German, the default, whatever language this process's environment asks for.
TCliRun RunCli(const std::vector<std::string>& args);
// The same in the language of a locale ("en_US.UTF-8"), as LANG names it.
TCliRun RunCliIn(const std::string& lang, const std::vector<std::string>& args,
                 const std::string& input = "");
// The same with `input` as its standard input.
TCliRun RunCli(const std::vector<std::string>& args, const std::string& input);

// A fresh folder for test files, removed with everything in it afterwards.
class TTempDir {
 public:
  TTempDir();
  ~TTempDir();
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;
  std::string Path(const std::string& name) const { return path_ + "/" + name; }
  // Writes bytes into the named file and returns its path.
  std::string Write(const std::string& name, const std::string& bytes) const;
  // A file of `size` bytes that starts with head and holds zero bytes after it, without taking
  // room on the disk for them (a sparse file); returns its path.
  std::string WriteSparse(const std::string& name, const std::string& head, long long size) const;

 private:
  std::string path_;
};

std::string ReadFileBytes(const std::string& path);

// The working folder of this process for as long as it lives.
class TWorkingFolder {
 public:
  explicit TWorkingFolder(const std::string& folder);
  ~TWorkingFolder();
  TWorkingFolder(const TWorkingFolder&) = delete;
  TWorkingFolder& operator=(const TWorkingFolder&) = delete;

 private:
  std::string previous_;
};

// A FIFO that no one writes to, watched: whoever opens it for reading (and would then wait for a
// writer for ever) is found out and let go at once, with nothing to read.
class TWatchedFifo {
 public:
  explicit TWatchedFifo(std::string path);
  ~TWatchedFifo();
  TWatchedFifo(const TWatchedFifo&) = delete;
  TWatchedFifo& operator=(const TWatchedFifo&) = delete;
  const std::string& Path() const { return path_; }
  // Whether a process opened it for reading since it was made.
  bool WasOpened() const { return opened_; }

 private:
  std::string path_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> opened_{false};
  std::thread watch_;
};

}  // namespace velmora::testing
