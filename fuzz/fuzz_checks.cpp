#include "fuzz/fuzz_checks.h"

#include "literal_import.h"
#include "model/elements.h"
#include "model/limits.h"
#include "model/structure_file.h"
#include "model/tree_walk.h"
#include "pascal/pascal_export.h"
#include "pascal/pascal_import.h"
#include "pascal/pascal_normalise.h"
#include "tree_fixtures.h"

namespace velmora::fuzz {
namespace {

// Inputs up to this size are also read by the literal (quadratic) import.
constexpr size_t kLiteralLimit = 4096;

std::string CheckElement(const TElement& e, bool imported);

std::string CheckSequence(const TElement* first, bool imported) {
  for (const TElement* e = first; e; e = e->Next.get()) {
    std::string problem = CheckElement(*e, imported);
    if (!problem.empty()) return problem;
  }
  return {};
}

std::string CheckBranch(const TBlock* branch, bool imported) {
  if (!branch) return "a branch slot in use is empty";
  if (branch->Titled) return "a branch block is titled";
  // A structure file may hold elements after a branch block (the reader keeps them as its
  // successors); the import never makes such.
  if (imported && branch->Next) return "an imported branch block has a successor";
  std::string problem = CheckSequence(branch->First.get(), imported);
  return problem.empty() ? CheckSequence(branch->Next.get(), imported) : problem;
}

// Imported elements: statements with a non-empty text, blocks titled with the empty title,
// decisions, while, counting and repeat-until loops with their standard branch blocks.
std::string CheckElement(const TElement& e, bool imported) {
  if (e.Text.find('\0') != std::string::npos || e.Text.find('\x01') != std::string::npos) {
    return "a text holds 0x00 or 0x01";
  }
  if (const TBlock* b = AsBlock(&e)) {
    if (imported && (!b->Titled || !b->Text.empty())) return "an imported block is not as made";
    return CheckSequence(b->First.get(), imported);
  }
  if (const TBedingung* c = AsBedingung(&e)) {
    const bool decision = e.Kind() == TElementKind::If;
    if (c->BranchCount != (decision ? 2 : 1)) return "wrong branch count";
    if (!decision && c->Branch(2)) return "a loop has a second branch";
    if (imported && e.Kind() == TElementKind::DoWhile) return "the import made a do-while loop";
    if (e.Kind() == TElementKind::Repeat) {
      if (static_cast<const TDoWhile&>(e).LoopOnYes) return "a repeat loop loops on yes";
      if (c->Branch(1) && c->Branch(1)->BeginEnd) return "a repeat body has begin/end";
    }
    for (int i = 1; i <= c->BranchCount; ++i) {
      std::string problem = CheckBranch(c->Branch(i), imported);
      if (!problem.empty()) return problem;
    }
    return {};
  }
  if (imported && e.Text.empty()) return "an imported statement has the empty text";
  return {};
}

}  // namespace

std::string CheckImport(std::string_view text) {
  TImportResult r = ImportPascal(text);
  if (!r.Root) {
    return r.Error == NestingTooDeepText() ? std::string() : "refused with: " + r.Error;
  }
  if (!r.Error.empty()) return "a result with an error";
  if (NestingBelow(*r.Root) > kMaxNesting) return "the result nests too deep";
  std::string problem = CheckElement(*r.Root, true);
  if (!problem.empty()) return problem;

  if (text.size() <= kLiteralLimit) {
    if (NormalisePascalText(text) != testing::LiteralNormalise(text)) {
      return "the normalisation differs from the literal one";
    }
    auto literal = testing::LiteralImport(text);
    problem = testing::Difference(*r.Root, *literal);
    if (!problem.empty()) return "differs from the literal import: " + problem;
  }

  MakeDocumentRoot(*r.Root);
  TImportResult again = ImportPascal(ExportDocument(*r.Root));
  if (!again.Root && again.Error != NestingTooDeepText())
    return "the export reads back with an error";
  return {};
}

std::string CheckStructureReader(std::string_view bytes) {
  TReadResult read = ReadStructure(bytes);
  if (!read.Root) {
    if (!read.Error || read.Error.Message.empty()) return "no tree and no message";
    return {};
  }
  if (read.Error) return "a tree with an error";
  if (NestingBelow(*read.Root) > kMaxNesting) return "the tree nests too deep";
  std::string problem = CheckElement(*read.Root, false);
  if (!problem.empty()) return problem;

  TReadResult again = ReadStructure(WriteStructure(*read.Root));
  if (!again.Root) return "what was read does not read back: " + again.Error.Message;
  problem = testing::Difference(*read.Root, *again.Root);
  if (!problem.empty()) return "written and read back differs: " + problem;

  MakeDocumentRoot(*read.Root);
  const std::string pascal = ExportDocument(*read.Root);
  if (pascal.size() <= (1u << 20)) {
    TImportResult imported = ImportPascal(pascal);
    if (!imported.Root && imported.Error != NestingTooDeepText()) {
      return "the export reads back with an error";
    }
  }
  return {};
}

}  // namespace velmora::fuzz
