#include "run_fixture.h"

#include "cli/element_path.h"
#include "tree_fixtures.h"

namespace velmora::testing {

std::string StatementsDump(const std::vector<std::string>& statements) {
  std::string dump = "B gesamtes Programm\n";
  for (const std::string& s : statements) dump += "  A " + s + "\n";
  return dump;
}

TRunOutcome RunToEnd(TBlock& root, const std::vector<std::string>& input,
                     const std::string& blockPath) {
  // The path must name a block, because the result is dereferenced below.
  TBlock* block = AsBlock(cli::ResolveElementPath(root, blockPath));
  TOutputText output;
  run::TProgramRun run(*block, output);
  TRunOutcome outcome;
  run.SetTrace([&](const TElement& e) { outcome.Trace.push_back(cli::PathOfElement(root, &e)); });
  size_t next = 0;
  while (true) {
    const run::TRunState state = run.Run(1000000);
    if (state == run::TRunState::WaitingForInput) {
      if (next < input.size()) {
        run.SupplyInput(input[next++]);
      } else {
        run.SupplyEndOfInput();
      }
      continue;
    }
    if (state != run::TRunState::Paused && state != run::TRunState::AtBreakpoint) break;
  }
  outcome.Output = output.Text;
  outcome.State = run.State();
  if (run.State() == run::TRunState::Failed) {
    outcome.Error = cli::PathOfElement(root, run.Error().Element) + ": " + run.Error().Message;
  }
  return outcome;
}

TRunOutcome RunAtFullSpeed(TBlock& root, const std::vector<std::string>& input) {
  TOutputText output;
  run::TProgramRun run(root, output);
  size_t next = 0;
  while (run.Run(UINT64_MAX) == run::TRunState::WaitingForInput) {
    if (next < input.size()) {
      run.SupplyInput(input[next++]);
    } else {
      run.SupplyEndOfInput();
    }
  }
  TRunOutcome outcome;
  outcome.Output = output.Text;
  outcome.State = run.State();
  if (run.State() == run::TRunState::Failed) {
    outcome.Error = cli::PathOfElement(root, run.Error().Element) + ": " + run.Error().Message;
  }
  return outcome;
}

TRunOutcome RunDump(std::string_view dump, const std::vector<std::string>& input) {
  auto root = TreeFromDump(dump);
  return RunToEnd(*root, input);
}

std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    lines.emplace_back(text.substr(pos, end - pos));
    // Skips the line end, so "a\n" gives one line and "a\n\n" gives two.
    pos = end + 1;
  }
  return lines;
}

}  // namespace velmora::testing
