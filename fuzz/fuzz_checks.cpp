#include "fuzz/fuzz_checks.h"

#include <algorithm>

#include "export/pascal_export.h"
#include "literal_import.h"
#include "model/counting_loop_text.h"
#include "model/elements.h"
#include "model/limits.h"
#include "model/structure_file.h"
#include "model/tree_walk.h"
#include "pascal/pascal_import.h"
#include "pascal/pascal_normalise.h"
#include "tree_fixtures.h"

namespace velmora::fuzz {
namespace {

// Inputs up to this size are also read by the literal (quadratic) import: the oracle for the
// many small inputs, while larger ones run at the speed of the import alone.
constexpr size_t kLiteralLimit = 512;
// Exported text up to this size is imported again. A deeply nested document exports text that
// grows with the square of its depth (every line is indented); reading megabytes of it back for
// each input would slow the fuzzer down a hundredfold.
constexpr size_t kReimportLimit = size_t{1} << 16;
// The structure reader's documents are exported and imported only up to this size: the import
// has its own target, and this cross-check would otherwise cost most of each input's time.
constexpr size_t kCrossImportLimit = 4096;

// Where a tree comes from, which decides what more it must be like.
struct TOrigin {
  bool Imported = false;  // made by the Pascal import
  bool AnyText = false;   // texts typed by the user, which may hold any byte
};

std::string CheckElement(const TElement& e, TOrigin origin);

std::string CheckSequence(const TElement* first, TOrigin origin) {
  for (const TElement* e = first; e; e = e->Next.get()) {
    std::string problem = CheckElement(*e, origin);
    if (!problem.empty()) return problem;
  }
  return {};
}

std::string CheckBranch(const TBlock* branch, TOrigin origin) {
  if (!branch) return "a branch slot in use is empty";
  if (branch->Titled) return "a branch block is titled";
  // A structure file may hold elements after a branch block (the reader keeps them as its
  // successors); the import never makes such.
  if (origin.Imported && branch->Next) return "an imported branch block has a successor";
  std::string problem = CheckSequence(branch->First.get(), origin);
  return problem.empty() ? CheckSequence(branch->Next.get(), origin) : problem;
}

// Imported elements: statements with a non-empty text, blocks titled with the empty title,
// decisions, while, counting and repeat-until loops with their standard branch blocks.
std::string CheckElement(const TElement& e, TOrigin origin) {
  const bool imported = origin.Imported;
  if (!origin.AnyText &&
      (e.Text.find('\0') != std::string::npos || e.Text.find('\x01') != std::string::npos)) {
    return "a text holds 0x00 or 0x01";
  }
  if (const TBlock* b = AsBlock(&e)) {
    if (imported && (!b->Titled || !b->Text.empty())) return "an imported block is not as made";
    return CheckSequence(b->First.get(), origin);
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
      std::string problem = CheckBranch(c->Branch(i), origin);
      if (!problem.empty()) return problem;
    }
    return {};
  }
  if (imported && e.Text.empty()) return "an imported statement has the empty text";
  return {};
}

}  // namespace

std::string CheckTree(const TBlock& root, bool textsFromFile) {
  return CheckElement(root, {.AnyText = !textsFromFile});
}

std::string CheckImport(std::string_view text) {
  TImportResult r = ImportPascal(text);
  if (!r.Root) {
    return r.Error == NestingTooDeepText() ? std::string() : "refused with: " + r.Error;
  }
  if (!r.Error.empty()) return "a result with an error";
  if (NestingBelow(*r.Root) > kMaxNesting) return "the result nests too deep";
  std::string problem = CheckElement(*r.Root, {.Imported = true});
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
  const std::string pascal = ExportDocument(*r.Root);
  if (pascal.size() <= kReimportLimit) {
    TImportResult again = ImportPascal(pascal);
    if (!again.Root && again.Error != NestingTooDeepText())
      return "the export reads back with an error";
  }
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
  std::string problem = CheckElement(*read.Root, {});
  if (!problem.empty()) return problem;

  TReadResult again = ReadStructure(WriteStructure(*read.Root));
  if (!again.Root) return "what was read does not read back: " + again.Error.Message;
  problem = testing::Difference(*read.Root, *again.Root);
  if (!problem.empty()) return "written and read back differs: " + problem;

  MakeDocumentRoot(*read.Root);
  const std::string pascal = ExportDocument(*read.Root);
  if (pascal.size() <= kCrossImportLimit) {
    TImportResult imported = ImportPascal(pascal);
    if (!imported.Root && imported.Error != NestingTooDeepText()) {
      return "the export reads back with an error";
    }
  }
  return {};
}

namespace {

// The dialog's SetLoopText, step by step, characters counted from 1.
TCountingLoopParts LiteralSplit(std::string_view t) {
  if (t == "???") return {"?", "?", "?"};
  TCountingLoopParts parts;
  const size_t length = t.size();
  size_t i = 1;
  while (i <= length && t[i - 1] != ' ') parts.Variable += t[i++ - 1];
  i += 5;
  while (i <= length && t[i - 1] != ' ') parts.Start += t[i++ - 1];
  i += 5;
  while (i <= length) parts.End += t[i++ - 1];
  return parts;
}

std::string Describe(const TCountingLoopParts& p) {
  return "[" + p.Variable + "|" + p.Start + "|" + p.End + "]";
}

// Letters and digits that no keyword the import looks for can begin with.
bool Plain(std::string_view part) {
  if (part.empty() || part[0] == 'd' || part[0] == 't') return false;
  return std::all_of(part.begin(), part.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

}  // namespace

std::string CheckCountingLoopText(std::string_view text) {
  const TCountingLoopParts parts = SplitCountingLoopText(text);
  const TCountingLoopParts literal = LiteralSplit(text);
  if (parts != literal) {
    return "split " + Describe(parts) + " differs from the dialog's steps " + Describe(literal);
  }
  if (parts.Variable.find(' ') != std::string::npos || parts.Start.find(' ') != std::string::npos) {
    return "a variable or start value with a blank";
  }
  const std::string joined = JoinCountingLoopText(parts);
  if (SplitCountingLoopText(joined) != parts) return "the joined parts split differently";

  // Parts as the user may type them into the dialog: the text's bytes, cut into three at 0xFF,
  // blanks taken out of the first two.
  TCountingLoopParts typed;
  std::string* field = &typed.Variable;
  for (char c : text) {
    if (c == '\xFF') {
      field = field == &typed.Variable ? &typed.Start : &typed.End;
    } else if (c != ' ' || field == &typed.End) {
      *field += c;
    }
  }
  if (SplitCountingLoopText(JoinCountingLoopText(typed)) != typed) {
    return "the dialog's parts " + Describe(typed) + " do not come back";
  }

  if (Plain(typed.Variable) && Plain(typed.Start) && Plain(typed.End)) {
    TBlock root("");
    root.Titled = false;
    root.BeginEnd = false;
    const std::string loopText = JoinCountingLoopText(typed);
    root.Insert(std::make_unique<TFor>(loopText));
    TImportResult imported = ImportPascal(ExportDocument(root));
    const TElement* loop = imported.Root ? imported.Root->First.get() : nullptr;
    if (!loop || loop->Kind() != TElementKind::For || loop->Text != loopText) {
      return "the counting loop " + loopText + " does not come back from the Pascal text";
    }
  }
  return {};
}

}  // namespace velmora::fuzz
