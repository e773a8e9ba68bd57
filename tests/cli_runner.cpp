#include "cli_runner.h"

#include <algorithm>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>

extern char** environ;

namespace velmora::testing {

TTempDir::TTempDir() {
  // mkdtemp overwrites the X's in place, so this must be a writable array and not a pointer to a
  // literal.
  char pattern[] = "/tmp/velmora-test-XXXXXX";
  if (!::mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TTempDir::~TTempDir() {
  // With the error_code overload a failed removal does not throw out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TTempDir::Write(const std::string& name, const std::string& bytes) const {
  const std::string path = Path(name);
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

std::string TTempDir::WriteSparse(const std::string& name, const std::string& head,
                                  long long size) const {
  const std::string path = Write(name, head);
  if (::truncate(path.c_str(), static_cast<off_t>(size)) != 0) {
    throw std::runtime_error("cannot make a sparse file");
  }
  return path;
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TWorkingFolder::TWorkingFolder(const std::string& folder)
    : previous_(std::filesystem::current_path().string()) {
  std::filesystem::current_path(folder);
}

TWorkingFolder::~TWorkingFolder() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
}

TWatchedFifo::TWatchedFifo(std::string path) : path_(std::move(path)) {
  if (::mkfifo(path_.c_str(), 0600) != 0) throw std::runtime_error("cannot make a FIFO");
  watch_ = std::thread([this] {
    while (!stop_) {
      // Opening the writing end without waiting succeeds only while a reader has it open (or
      // waits in opening it); closing it again hands that reader the end of the stream.
      const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) {
        opened_ = true;
        ::close(fd);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
}

TWatchedFifo::~TWatchedFifo() {
  stop_ = true;
  watch_.join();
  ::unlink(path_.c_str());
}

std::vector<std::string> EnvironmentWith(const std::vector<std::string>& entries) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry(*e);
    const std::string name = entry.substr(0, entry.find('='));
    const bool replaced = std::any_of(entries.begin(), entries.end(), [&](const std::string& x) {
      return x.substr(0, x.find('=')) == name;
    });
    if (!replaced) env.push_back(entry);
  }
  env.insert(env.end(), entries.begin(), entries.end());
  return env;
}

TCliRun RunProgram(const std::vector<std::string>& args, const std::string& stdinPath,
                   const std::string& workdir, const std::string& stdoutPath,
                   const std::vector<std::string>& environment) {
  TTempDir dir;
  const std::string out = dir.Path("stdout");
  const std::string err = dir.Path("stderr");
  std::vector<std::string> argv_storage = args;
  std::vector<char*> argv;
  for (std::string& a : argv_storage) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!stdinPath.empty()) {
    posix_spawn_file_actions_addopen(&actions, 0, stdinPath.c_str(), O_RDONLY, 0);
  }
  const std::string& to = stdoutPath.empty() ? out : stdoutPath;
  posix_spawn_file_actions_addopen(&actions, 1, to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (!workdir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workdir.c_str());
  pid_t pid = 0;
  std::vector<std::string> env_storage = environment;
  std::vector<char*> env;
  for (std::string& e : env_storage) env.push_back(e.data());
  env.push_back(nullptr);
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(),
                                   environment.empty() ? environ : env.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start " + args[0]);

  int status = 0;
  ::waitpid(pid, &status, 0);
  TCliRun run;
  run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  if (stdoutPath.empty()) run.Out = ReadFileBytes(out);
  run.Err = ReadFileBytes(err);
  return run;
}

namespace {
std::vector<std::string> CliArguments(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {VELMORA_CLI};
  argv.insert(argv.end(), args.begin(), args.end());
  return argv;
}
}  // namespace

// The locale of messages as the command line reads it, set to lang alone.
std::vector<std::string> LanguageEnvironment(const std::string& lang) {
  return EnvironmentWith({"LANG=" + lang, "LC_ALL=", "LC_MESSAGES=", "LANGUAGE="});
}

TCliRun RunCli(const std::vector<std::string>& args) {
  return RunProgram(CliArguments(args), "", "", "", LanguageEnvironment("C.UTF-8"));
}

TCliRun RunCli(const std::vector<std::string>& args, const std::string& input) {
  TTempDir dir;
  return RunProgram(CliArguments(args), dir.Write("stdin", input), "", "",
                    LanguageEnvironment("C.UTF-8"));
}

TCliRun RunCliIn(const std::string& lang, const std::vector<std::string>& args,
                 const std::string& input) {
  TTempDir dir;
  return RunProgram(CliArguments(args), dir.Write("stdin", input), "", "",
                    LanguageEnvironment(lang));
}

}  // namespace velmora::testing
