#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/elements.h"
#include "run/program_run.h"

namespace velmora::testing {

// Collects what a program writes.
class TOutputText final : public run::TRunOutput {
 public:
  void Write(std::string_view bytes) override { Text.append(bytes); }
  std::string Text;
};

// What a run left behind.
struct TRunOutcome {
  std::string Output;
  run::TRunState State = run::TRunState::Paused;
  // "PATH: message" of the error (empty when none), as velmora-cli run names it.
  std::string Error;
  std::vector<std::string> Trace;  // the path of each step, in order
};

// A document whose root holds the given statements, as a dump.
std::string StatementsDump(const std::vector<std::string>& statements);

// Runs the program of `root` (or of the block at blockPath) straight through, giving it the
// input lines in order and then the end of the input.
TRunOutcome RunToEnd(TBlock& root, const std::vector<std::string>& input = {},
                     const std::string& blockPath = "/");
TRunOutcome RunDump(std::string_view dump, const std::vector<std::string>& input = {});
// The same at full speed, as velmora-cli run runs it: no trace, no limit on the steps (the
// machine takes its shortcuts then). The outcome has no trace.
TRunOutcome RunAtFullSpeed(TBlock& root, const std::vector<std::string>& input = {});

// Splits text at "\n" into lines (a last line without "\n" counts too; "" gives none).
std::vector<std::string> Lines(std::string_view text);

}  // namespace velmora::testing
