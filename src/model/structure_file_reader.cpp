#include <cstring>
#include <optional>

#include "model/elements.h"
#include "model/limits.h"
#include "model/structure_file.h"

namespace velmora {
namespace {

constexpr char kTextEnd = '\x01';

// Reads records from the bytes of a structure file. Every element of a sequence is read in a
// loop; recursion follows nesting only and is bounded by kMaxNesting.
class TStructureReader {
 public:
  explicit TStructureReader(std::string_view bytes)
      : p_(bytes.data()), end_(bytes.data() + bytes.size()) {}

  // Two bytes whose content plays no part: the tag before the root and before branch blocks.
  void SkipTag() { p_ += std::min<std::ptrdiff_t>(2, end_ - p_); }

  // A block record (its tag already passed) followed by the elements after it in its sequence.
  std::unique_ptr<TBlock> ReadBlockAndSuccessors(int depth) {
    std::unique_ptr<TElement> chain = ReadSequenceFrom(TElementKind::Block, depth);
    return std::unique_ptr<TBlock>(static_cast<TBlock*>(chain.release()));
  }

 private:
  // The bytes up to the next 0x01, without the 0x00 bytes among them.
  std::string ReadText() {
    const void* found = std::memchr(p_, kTextEnd, static_cast<size_t>(end_ - p_));
    if (!found) throw TStructureError(TFileErrorKind::Read, StreamReadErrorText());
    const char* stop = static_cast<const char*>(found);
    std::string text(p_, stop);
    if (text.find('\0') != std::string::npos) std::erase(text, '\0');
    p_ = stop + 1;
    return text;
  }

  // The kind a tag announces, or nothing where the sequence ends: at the end of the file, at the
  // end marker 0x02 and at any letter that names no kind.
  std::optional<TElementKind> ReadTag() {
    if (end_ - p_ < 2) {
      p_ = end_;
      return std::nullopt;
    }
    const char letter = *p_;
    p_ += 2;
    switch (letter) {
      case 'A': return TElementKind::Anweisung;
      case 'B': return TElementKind::Block;
      case 'I': return TElementKind::If;
      case 'W': return TElementKind::While;
      case 'F': return TElementKind::For;
      case 'D': return TElementKind::DoWhile;
      case 'R': return TElementKind::Repeat;
      default: return std::nullopt;
    }
  }

  // The rest of a sequence: records up to the end of the sequence.
  std::unique_ptr<TElement> ReadSequence(int depth) {
    std::optional<TElementKind> kind = ReadTag();
    if (!kind) return nullptr;
    return ReadSequenceFrom(*kind, depth);
  }

  // A sequence whose first tag (of `kind`) has been read.
  std::unique_ptr<TElement> ReadSequenceFrom(TElementKind kind, int depth) {
    std::unique_ptr<TElement> head = ReadRecord(kind, depth);
    TElement* tail = head.get();
    while (std::optional<TElementKind> next = ReadTag()) {
      tail->Next = ReadRecord(*next, depth);
      tail = tail->Next.get();
    }
    return head;
  }

  std::unique_ptr<TBlock> ReadBranch(int depth) {
    SkipTag();
    std::unique_ptr<TBlock> branch = ReadBlockAndSuccessors(depth);
    branch->Titled = false;
    return branch;
  }

  // One record whose tag has been read, with everything it owns.
  std::unique_ptr<TElement> ReadRecord(TElementKind kind, int depth) {
    if (depth > kMaxNesting) throw TStructureError(TFileErrorKind::TooDeep, NestingTooDeepText());
    std::string text = ReadText();
    switch (kind) {
      case TElementKind::Anweisung:
        return std::make_unique<TAnweisung>(std::move(text));
      case TElementKind::Block: {
        auto block = std::make_unique<TBlock>(std::move(text));
        block->First = ReadSequence(depth + 1);
        return block;
      }
      case TElementKind::If: {
        std::unique_ptr<TBlock> yes = ReadBranch(depth + 1);
        std::unique_ptr<TBlock> no = ReadBranch(depth + 1);
        return std::make_unique<TIf>(std::move(text), std::move(yes), std::move(no));
      }
      case TElementKind::While:
        return std::make_unique<TWhile>(std::move(text), ReadBranch(depth + 1));
      case TElementKind::For:
        return std::make_unique<TFor>(std::move(text), ReadBranch(depth + 1));
      case TElementKind::DoWhile:
        return std::make_unique<TDoWhile>(std::move(text), ReadBranch(depth + 1));
      case TElementKind::Repeat: {
        std::unique_ptr<TBlock> body = ReadBranch(depth + 1);
        body->BeginEnd = false;
        return std::make_unique<TRepeat>(std::move(text), std::move(body));
      }
    }
    return nullptr;
  }

  const char* p_;
  const char* end_;
};

}  // namespace

TReadResult ReadStructure(std::string_view bytes) {
  TReadResult result;
  try {
    TStructureReader reader(bytes);
    reader.SkipTag();
    result.Root = reader.ReadBlockAndSuccessors(0);
  } catch (const TStructureError& e) {
    result.Root.reset();
    result.Error = {e.Kind(), e.what()};
  }
  return result;
}

TReadResult LoadStructureFile(const std::string& path) {
  std::string bytes;
  if (TFileError error = ReadWholeFile(path, bytes)) return {nullptr, error};
  return ReadStructure(bytes);
}

}  // namespace velmora
