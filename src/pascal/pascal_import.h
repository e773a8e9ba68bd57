#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "model/block.h"
#include "model/memory_budget.h"

namespace velmora {

// What the import built, or why it built nothing.
struct TImportResult {
  std::unique_ptr<TBlock> Root;  // empty on failure
  std::string Error;             // the German message (UTF-8), empty on success
};

// Reads Pascal text (Windows-1252 bytes) into a new document: a titled block with the empty
// title holding the statements read. A whole program is read as its main body: the header, the
// uses clause, the declarations and the routines are read past (program_body.h). The reader is
// tolerant: every text gives some tree. It fails only when the text nests deeper than kMaxNesting,
// or when memory runs out or the text would take more than the budget allows
// (TMemoryBudget::ForReading when none is given; the message is then OutOfMemoryText); then nothing
// is built. The caller clears the root's Titled and BeginEnd when it installs it as the document.
TImportResult ImportPascal(std::string_view text, TMemoryBudget budget);
TImportResult ImportPascal(std::string_view text);

}  // namespace velmora
