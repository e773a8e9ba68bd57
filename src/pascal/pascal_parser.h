#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "model/elements.h"
#include "model/memory_budget.h"
#include "pascal/pascal_rest.h"

// The keyword-driven reader of the import: recursive descent over the normalised text.

namespace velmora {

// Thrown when the text nests deeper than kMaxNesting; the import turns it into its message.
class TNestingTooDeep : public std::runtime_error {
 public:
  TNestingTooDeep() : std::runtime_error("nesting too deep") {}
};

class TPascalParser {
 public:
  // text must be normalised already (NormalisePascalText). Every element read is charged to
  // budget (TBudgetSpent, a std::bad_alloc, when it is spent): a text of many tiny statements
  // makes many times its own size in elements.
  TPascalParser(std::string text, TMemoryBudget& budget)
      : rest_(std::move(text)), budget_(budget) {}

  // The top level: every statement read, end markers and until statements included, in a new
  // titled block with the empty title.
  std::unique_ptr<TBlock> ParseDocument();

 private:
  // One statement read. An end marker (the word END) closes a begin...end block; anywhere else
  // it stays as a statement "END".
  struct TParsed {
    std::unique_ptr<TElement> Element;  // empty when nothing was read or the construct failed
    bool EndMarker = false;
  };

  // Depth counts as in limits.h: `depth` is where the statement's element will stand. `spliced`
  // is set where a begin...end block only hands its elements on to a branch block (a branch, the
  // first statement of a repeat body): its elements then stand at `depth` themselves.
  TParsed ParseStatement(int depth, bool spliced);
  std::unique_ptr<TElement> ParseSimpleStatement(std::string_view head);
  std::unique_ptr<TElement> ParseBlock(int depth, bool spliced);
  std::unique_ptr<TElement> ParseIf(int depth);
  std::unique_ptr<TElement> ParseWhile(int depth);
  std::unique_ptr<TElement> ParseFor(int depth);
  std::unique_ptr<TElement> ParseRepeat(int depth);
  std::unique_ptr<TElement> ParseCase(int depth);
  // A case's label: the tokens up to the ":" that ends it (not the one of ":="), trimmed; empty
  // when the text ends first.
  std::optional<std::string> ParseCaseLabel();

  // Puts the statement read for a branch into the branch block: a block hands over its elements,
  // anything else becomes the only element.
  static void PlaceBranch(TBlock& branch, TParsed statement);

  TPascalRest rest_;
  TMemoryBudget& budget_;
};

}  // namespace velmora
