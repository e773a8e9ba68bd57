#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "model/block.h"
#include "model/file_io.h"
#include "model/memory_budget.h"

// The structure file (".str"): one record per element, nested in the shape of the tree.
//
//   record   = tag text [nested parts]      tag = letter ':'  (A B I W F D R C)
//   text     = bytes up to the byte 0x01 (no length field; 0x00 is dropped on reading)
//   block    = "B:" text sequence           sequence = record* 02 02
//   decision = "I:" text block 02 02 block 02 02
//   loop     = ("W:" | "F:" | "D:" | "R:") text block 02 02
//   case     = "C:" text ("B:" text sequence 02 02 02 02)* ["S:" text sequence 02 02 02 02] 02 02
//              a multiple selection: its selector, its cases (two or more in all, each a branch
//              block whose text is its label), the "sonst" case last under the tag "S:", the end
//
// Reading is tolerant the way files of the older program need it: the end of the file where a
// tag is expected ends every open sequence; a tag with an unknown letter ends the current one;
// the tags in front of the root block and of branch blocks are not looked at. The multiple
// selection is newer than those files, and its record is read strictly: fewer than two cases, a
// case after "sonst" or a byte that starts no case is refused (TFileErrorKind::Damaged).

namespace velmora {

// Thrown inside the reader and writer; the functions below turn it into a TFileError.
class TStructureError : public std::runtime_error {
 public:
  TStructureError(TFileErrorKind kind, const std::string& message)
      : std::runtime_error(message), kind_(kind) {}
  TFileErrorKind Kind() const { return kind_; }

 private:
  TFileErrorKind kind_;
};

struct TReadResult {
  std::unique_ptr<TBlock> Root;  // empty on failure
  TFileError Error;
};

// Reads the root block from the bytes of a whole structure file: the first two bytes (the root's
// tag) are skipped, then a block record is read with everything that follows it; elements after
// the root block's record become its successors. Titled and BeginEnd of the root are left as
// read (true); the document clears them. The bytes and the elements made are charged to the
// budget (TMemoryBudget::ForReading when none is given): reading fails with OutOfMemory when it
// is spent, as when memory runs out.
TReadResult ReadStructure(std::string_view bytes, TMemoryBudget budget);
TReadResult ReadStructure(std::string_view bytes);

// Opens and reads a structure file as ReadStructure does, piece by piece: reading stops where the
// document ends, and an endless or huge file (a sparse file, an endless pipe on standard input)
// ends in OutOfMemory once the budget is spent, without ever being held whole.
TReadResult LoadStructureFile(const std::string& path, TMemoryBudget budget);
TReadResult LoadStructureFile(const std::string& path);

// The bytes of the structure file of root (and of its successors, should it have any).
// Throws TStructureError (UnstorableText) when a text holds 0x00 or 0x01.
std::string WriteStructure(const TBlock& root);

// Writes root into the file at path. The previous file is replaced only once the new content
// has been written completely: a failed save leaves it as it was.
TFileError SaveStructureFile(const TBlock& root, const std::string& path);

}  // namespace velmora
