#include <cstdio>
#include <limits>
#include <optional>
#include <string>

#include "cli/cli_messages.h"
#include "cli/commands.h"
#include "cli/document_file.h"
#include "cli/element_path.h"
#include "cli/path_index.h"
#include "model/elements.h"
#include "model/encoding.h"
#include "model/file_io.h"
#include "run/desk_check.h"
#include "run/machine.h"
#include "run/program_run.h"

namespace velmora::cli {
namespace {

// The program's output on standard output, converted from Windows-1252 to UTF-8 for the
// terminal; stdio buffers it.
class TStandardOutput final : public run::TRunOutput {
 public:
  void Write(std::string_view bytes) override {
    const std::string text = Cp1252ToUtf8(bytes);
    std::fwrite(text.data(), 1, text.size(), stdout);
  }
};

// The trace on standard error, gathered in larger pieces than stderr's unbuffered writes.
class TTraceLines {
 public:
  explicit TTraceLines(const TBlock& root) : paths_(root) {}
  ~TTraceLines() { Flush(); }
  void Add(const TElement& element) {
    buffer_ += paths_.PathOf(&element);
    buffer_ += '\n';
    if (buffer_.size() > (64 << 10)) Flush();
  }
  void Flush() {
    std::fwrite(buffer_.data(), 1, buffer_.size(), stderr);
    buffer_.clear();
  }

 private:
  TPathIndex paths_;
  std::string buffer_;
};

// The lines of standard input, converted from UTF-8 to Windows-1252. A line ends at LF, CR or
// CR LF, as Free Pascal's readln takes them; the LF after a CR is skipped when the next line is
// read, so that a CR at the end of what a pipe sent so far does not wait for more.
class TInputLines {
 public:
  // The next line without its line end; false at the end of the input. A line longer than a
  // string may be is cut as soon as it passes that length (the run refuses it): an endless line
  // (/dev/zero, a pipe that never ends its line) must not be read for ever.
  bool Read(std::string& line) {
    std::string bytes;
    int c = getchar_unlocked();
    if (skipLineFeed_) {
      skipLineFeed_ = false;
      if (c == '\n') c = getchar_unlocked();
    }
    if (c == EOF) return false;
    // Each character of the line is at least one byte that is no UTF-8 continuation byte, and at
    // most four bytes.
    size_t characters = 0;
    for (; c != EOF; c = getchar_unlocked()) {
      if (c == '\n') break;
      if (c == '\r') {
        skipLineFeed_ = true;
        break;
      }
      bytes.push_back(static_cast<char>(c));
      if ((c & 0xC0) != 0x80) ++characters;
      if (characters > run::kMaxStringLength || bytes.size() > 4 * (run::kMaxStringLength + 1)) {
        break;
      }
    }
    line = Utf8ToCp1252(bytes);
    return true;
  }

 private:
  bool skipLineFeed_ = false;
};

// Flushes the program's output; false when it could not be written.
bool FlushOutput() {
  return std::fflush(stdout) == 0 && !std::ferror(stdout);
}

// The desk-check table of --table, recorded as the run goes and written at its end, also when
// the run fails: up to the step that failed.
class TTableFile {
 public:
  TTableFile(run::TProgramRun& run, const TBlock& root, std::string path)
      : paths_(root),
        table_(run, [this](const TElement& e) { return paths_.PathOf(&e); }),
        path_(std::move(path)) {
    // The record only needs to know the variables' order; it keeps few steps.
    run.Record({4096, size_t{16} << 20}, false);
  }
  void StepStarts(const TElement& element) { table_.StepStarts(element); }
  // Writes the file; the message of what failed, or empty.
  std::string Write() {
    TAtomicFile file;
    if (TFileError error = file.Open(path_)) return error.Message;
    bool written = true;
    const bool finished =
        table_.Finish([&](std::string_view bytes) { written = written && file.Write(bytes); });
    if (!written) return file.WriteFailure().Message;
    if (!finished) return StreamWriteErrorText();
    if (TFileError error = file.Commit()) return error.Message;
    return {};
  }

 private:
  TPathIndex paths_;
  run::TTableRecorder table_;
  std::string path_;
};

}  // namespace

// Runs the program of the document (or of one block) with standard input and output, as the
// editor's "Ausführen" does.
int RunProgram(const TCliOptions& options) {
  TReadResult read = LoadDocument(options.File);
  if (read.Error) return PrintFailure(read.Error.Message);
  TBlock& root = *read.Root;
  TBlock* block = &root;
  if (options.Block) {
    block = AsBlock(ResolveElementPath(root, *options.Block));
    if (!block)
      return UsageError(options.Command, msg::NamesNoBlock(opt::Block.Name, *options.Block));
  }

  TStandardOutput output;
  run::TProgramRun run(*block, output);
  std::optional<TTraceLines> trace;
  if (options.Trace) trace.emplace(root);
  std::optional<TTableFile> table;
  if (options.Table) table.emplace(run, root, *options.Table);
  if (trace || table) {
    run.SetTrace([&trace, &table](const TElement& element) {
      if (trace) trace->Add(element);
      if (table) table->StepStarts(element);
    });
  }
  // The table is written before the run's end is reported; a table that cannot be written fails
  // the command.
  auto writeTable = [&table]() {
    if (!table) return true;
    const std::string failure = table->Write();
    if (failure.empty()) return true;
    PrintFailure(failure);
    return false;
  };
  const uint64_t limit = options.MaxSteps.value_or(std::numeric_limits<uint64_t>::max());
  TInputLines input;

  while (true) {
    switch (run.State()) {
      case run::TRunState::Finished:
        if (trace) trace->Flush();
        if (!FlushOutput()) return PrintFailure(StreamWriteErrorText());
        return writeTable() ? kExitOk : 1;
      case run::TRunState::Failed:
      case run::TRunState::Stopped: {
        FlushOutput();
        if (trace) trace->Flush();
        writeTable();
        const std::string path = PathOfElement(root, run.Error().Element);
        PrintFailure(msg::RuntimeError(path, run.Error().Message));
        return 1;
      }
      case run::TRunState::WaitingForInput: {
        // A prompt written just before shows before the program waits.
        FlushOutput();
        std::string line;
        if (input.Read(line)) {
          run.SupplyInput(std::move(line));
        } else {
          run.SupplyEndOfInput();
        }
        run.Run(1);  // the rest of the element that waited
        break;
      }
      case run::TRunState::Paused:
      case run::TRunState::AtBreakpoint:
        if (run.StepsDone() >= limit) {
          FlushOutput();
          if (trace) trace->Flush();
          writeTable();
          PrintFailure(msg::StepLimitReached());
          return 1;
        }
        run.Run(limit - run.StepsDone());
        break;
    }
  }
}

}  // namespace velmora::cli
