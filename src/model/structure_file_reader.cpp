#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "model/elements.h"
#include "model/file_messages.h"
#include "model/limits.h"
#include "model/structure_file.h"

namespace velmora {
namespace {

constexpr char kTextEnd = '\x01';

// Where the reader takes its bytes from: one piece in memory, or a file read piece by piece, so
// that a file is never held whole and reading ends as soon as the document does.
class TByteSource {
 public:
  virtual ~TByteSource() = default;
  // The next piece; empty at the end. Throws TStructureError when the bytes cannot be read.
  virtual std::string_view NextPiece() = 0;
};

class TMemorySource final : public TByteSource {
 public:
  explicit TMemorySource(std::string_view bytes) : bytes_(bytes) {}
  std::string_view NextPiece() override { return std::exchange(bytes_, {}); }

 private:
  std::string_view bytes_;
};

class TFileSource final : public TByteSource {
 public:
  static constexpr size_t kPieceSize = size_t{1} << 16;

  explicit TFileSource(int fd) : fd_(fd), buffer_(std::make_unique<char[]>(kPieceSize)) {}
  ~TFileSource() override { ::close(fd_); }
  TFileSource(const TFileSource&) = delete;
  TFileSource& operator=(const TFileSource&) = delete;

  std::string_view NextPiece() override {
    for (;;) {
      const ssize_t got = ::read(fd_, buffer_.get(), kPieceSize);
      if (got >= 0) return {buffer_.get(), static_cast<size_t>(got)};
      if (errno != EINTR) {
        throw TStructureError(TFileErrorKind::Read, WithSystemCause(StreamReadErrorText(), errno));
      }
    }
  }

 private:
  int fd_;
  std::unique_ptr<char[]> buffer_;
};

// Reads records from the bytes of a structure file. Every element of a sequence is read in a
// loop; recursion follows nesting only and is bounded by kMaxNesting. Everything read and every
// element made is charged to the budget.
class TStructureReader {
 public:
  TStructureReader(TByteSource& source, TMemoryBudget& budget) : source_(source), budget_(budget) {}

  // Two bytes whose content plays no part: the tag before the root and before branch blocks.
  void SkipTag() {
    NextByte();
    NextByte();
  }

  // A block record (its tag already passed) followed by the elements after it in its sequence.
  std::unique_ptr<TBlock> ReadBlockAndSuccessors(int depth) {
    std::unique_ptr<TElement> chain = ReadSequenceFrom(TElementKind::Block, depth);
    return std::unique_ptr<TBlock>(static_cast<TBlock*>(chain.release()));
  }

 private:
  // Whether bytes are left; fetches the next piece when the current one is used up.
  bool Fill() {
    while (piece_.empty() && !ended_) {
      piece_ = source_.NextPiece();
      budget_.Spend(piece_.size());
      ended_ = piece_.empty();
    }
    return !piece_.empty();
  }

  // The next byte, or -1 at the end.
  int NextByte() {
    if (!Fill()) return -1;
    const unsigned char c = static_cast<unsigned char>(piece_.front());
    piece_.remove_prefix(1);
    return c;
  }

  // The bytes up to the next 0x01, without the 0x00 bytes among them.
  std::string ReadText() {
    std::string text;
    for (;;) {
      if (!Fill()) throw TStructureError(TFileErrorKind::Read, StreamReadErrorText());
      const void* found = std::memchr(piece_.data(), kTextEnd, piece_.size());
      const size_t length =
          found ? static_cast<size_t>(static_cast<const char*>(found) - piece_.data())
                : piece_.size();
      AppendWithoutControlBytes(text, piece_.substr(0, length));
      piece_.remove_prefix(found ? length + 1 : length);
      if (found) return text;
    }
  }

  // The kind a tag announces, or nothing where the sequence ends: at the end of the file, at the
  // end marker 0x02 and at any letter that names no kind.
  std::optional<TElementKind> ReadTag() {
    const int letter = NextByte();
    if (NextByte() < 0) return std::nullopt;
    switch (letter) {
      case 'A':
        return TElementKind::Anweisung;
      case 'B':
        return TElementKind::Block;
      case 'I':
        return TElementKind::If;
      case 'W':
        return TElementKind::While;
      case 'F':
        return TElementKind::For;
      case 'D':
        return TElementKind::DoWhile;
      case 'R':
        return TElementKind::Repeat;
      case 'C':
        return TElementKind::Case;
      default:
        return std::nullopt;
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

  // The cases of a multiple selection, up to the end of their list: each a branch under the tag
  // "B:", the last one under "S:" when it is the "sonst" case. The end of the file ends the list
  // as it ends every sequence (too early, before the second case, it is a read error); anything
  // else than a case or the end is a damaged record.
  std::unique_ptr<TCase> ReadCases(std::string selector, int depth) {
    std::vector<std::unique_ptr<TBlock>> cases;
    bool otherwise = false;
    bool cut = false;  // the file ended inside the list
    for (;;) {
      const int letter = NextByte();
      if (NextByte() < 0) {
        cut = true;
        break;
      }
      if (letter == 0x02) break;
      if (letter != 'B' && letter != 'S') {
        throw TStructureError(TFileErrorKind::Damaged,
                              DamagedCaseText(selector, TCaseDamage::NotACase));
      }
      if (otherwise) {
        throw TStructureError(TFileErrorKind::Damaged,
                              DamagedCaseText(selector, TCaseDamage::CaseAfterOtherwise));
      }
      std::unique_ptr<TBlock> c = ReadBlockAndSuccessors(depth);
      c->Titled = false;
      cases.push_back(std::move(c));
      otherwise = letter == 'S';
    }
    if (static_cast<int>(cases.size()) < kLeastCaseCount) {
      // A file cut short is one that cannot be read to its end, wherever it was cut.
      if (cut) throw TStructureError(TFileErrorKind::Read, StreamReadErrorText());
      throw TStructureError(TFileErrorKind::Damaged,
                            DamagedCaseText(selector, TCaseDamage::TooFewCases));
    }
    return std::make_unique<TCase>(std::move(selector), std::move(cases), otherwise);
  }

  // One record whose tag has been read, with everything it owns.
  std::unique_ptr<TElement> ReadRecord(TElementKind kind, int depth) {
    if (depth > kMaxNesting) throw TStructureError(TFileErrorKind::TooDeep, NestingTooDeepText());
    budget_.Spend(kElementCost);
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
      case TElementKind::Case:
        return ReadCases(std::move(text), depth + 1);
    }
    return nullptr;
  }

  TByteSource& source_;
  TMemoryBudget& budget_;
  std::string_view piece_;
  bool ended_ = false;
};

TReadResult Read(TByteSource& source, TMemoryBudget& budget) {
  TReadResult result;
  try {
    TStructureReader reader(source, budget);
    reader.SkipTag();
    result.Root = reader.ReadBlockAndSuccessors(0);
  } catch (const TStructureError& e) {
    result.Root.reset();
    result.Error = {e.Kind(), e.what()};
  } catch (const std::bad_alloc&) {
    // What was read so far has been freed on the way out.
    result.Root.reset();
    result.Error = {TFileErrorKind::OutOfMemory, OutOfMemoryText()};
  }
  return result;
}

}  // namespace

TReadResult ReadStructure(std::string_view bytes, TMemoryBudget budget) {
  TMemorySource source(bytes);
  return Read(source, budget);
}

TReadResult ReadStructure(std::string_view bytes) {
  return ReadStructure(bytes, TMemoryBudget::ForReading());
}

TReadResult LoadStructureFile(const std::string& path, TMemoryBudget budget) {
  TFileError error;
  const int fd = OpenForReading(path, error);
  if (fd < 0) return {nullptr, error};
  TFileSource source(fd);
  return Read(source, budget);
}

TReadResult LoadStructureFile(const std::string& path) {
  return LoadStructureFile(path, TMemoryBudget::ForReading());
}

}  // namespace velmora
