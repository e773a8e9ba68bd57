#include "run/evaluate.h"

#include <new>

#include "run/code_gen.h"
#include "run/machine.h"
#include "run/parser.h"
#include "run/program.h"
#include "run/run_messages.h"

namespace velmora::run {
namespace {

class TNoOutput final : public TRunOutput {
 public:
  void Write(std::string_view) override {}
};

}  // namespace

std::string EvaluateExpression(const TProgram& program, const TMachine& machine,
                               std::string_view text, std::optional<TValue>& value) {
  value.reset();
  // A program of one statement, result := the expression, over the same variables; the result's
  // name cannot be written in a text.
  TProgram p;
  p.Slots = program.Slots;
  TStmt assign;
  try {
    assign.Value = ParseCondition(text, p.Slots);
  } catch (const TSyntaxError& error) {
    return msg::CannotEvaluate(error.what(), error.Column);
  }
  const int result = p.Slots.SlotOf(std::string(), std::string());
  assign.Op = TStmtOp::Assign;
  assign.Target.Slot = result;
  TNode& node = p.Nodes.emplace_back();
  node.Kind = TNodeKind::Statement;
  node.Statements.push_back(std::move(assign));
  p.Entry = &node;
  try {
    const TCode code = GenerateCode(p);
    TNoOutput output;
    TMachine m(code, p.Slots, output);
    for (int slot = 0; slot < machine.VariableCount(); ++slot) {
      m.SetVariable(slot, machine.Variable(slot));
    }
    m.Run(UINT64_MAX, false, false, {});
    value = m.Variable(result);
  } catch (const TRunFailure& failure) {
    return failure.what();
  } catch (const std::bad_alloc&) {
    return msg::TooMuchMemory(kMaxLiveMemoryMiB);
  }
  return {};
}

}  // namespace velmora::run
