#pragma once

#include <string_view>

namespace velmora::run {

// Where a running program's output goes: the bytes it writes (Windows-1252), in order, the line
// end of writeln as "\n". The command line sends them to standard output, the editor to its
// "Ausgabe" panel. Input goes the other way, through TProgramRun::SupplyInput, because the editor
// cannot wait for a line inside a step.
class TRunOutput {
 public:
  virtual ~TRunOutput() = default;
  virtual void Write(std::string_view bytes) = 0;
};

}  // namespace velmora::run
