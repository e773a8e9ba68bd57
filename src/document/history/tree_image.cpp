// Sequences are written, read and restored with loops; recursion follows nesting only.
#include "document/history/tree_image.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "model/elements.h"

namespace velmora {
namespace {

constexpr uint8_t kKindBits = 0x07;
constexpr uint8_t kTitled = 1 << 3;
constexpr uint8_t kBit4 = 1 << 4;  // block: Framed; decision or loop: slot 1 filled; case: sonst
constexpr uint8_t kBit5 = 1 << 5;  // block: BeginEnd; decision or loop: slot 2 filled
constexpr uint8_t kBit6 = 1 << 6;  // block: has a body; decision or loop: BranchCount follows
constexpr uint8_t kMore = 1 << 7;
constexpr size_t kBodyLengthBytes = 8;
constexpr size_t kNone = static_cast<size_t>(-1);

// The BranchCount each class is made with; a multiple selection's is its number of cases.
int ClassBranchCount(TElementKind kind, int slots) {
  switch (kind) {
    case TElementKind::If:
      return 2;
    case TElementKind::While:
    case TElementKind::For:
    case TElementKind::DoWhile:
    case TElementKind::Repeat:
      return 1;
    case TElementKind::Case:
      return slots;
    case TElementKind::Anweisung:
    case TElementKind::Block:
      return 0;
  }
  return 0;
}

// ---- Writing ----

// The element as a block, or as a decision or loop, by its kind already asked for: an image is
// written and compared element by element, and each asking of the kind is a virtual call.
const TBlock* BlockOf(const TElement& e, TElementKind kind) {
  return kind == TElementKind::Block ? static_cast<const TBlock*>(&e) : nullptr;
}
const TBedingung* ConditionOf(const TElement& e, TElementKind kind) {
  return HasBranchBlocks(kind) ? static_cast<const TBedingung*>(&e) : nullptr;
}

// Writes into the string's room from its start; the string is grown in large steps and cut to
// what was written at the end. A record then costs one check of the room and one copy of its
// text, not a growing append for each of its parts.
class TImageWriter {
 public:
  explicit TImageWriter(std::string& out) : out_(out) {}

  // What was written: the string is cut to it.
  void Finish() { out_.resize(at_); }

  void Sequence(const TElement* first) {
    for (const TElement* e = first; e; e = e->Next.get()) Record(*e, e->Next != nullptr);
  }

  void Record(const TElement& e, bool more) {
    const TElementKind kind = e.Kind();
    uint8_t head = static_cast<uint8_t>(kind);
    if (more) head |= kMore;
    const TBlock* block = BlockOf(e, kind);
    if (!block || block->Titled) head |= kTitled;
    const TBedingung* condition = ConditionOf(e, kind);
    if (block) {
      if (block->Framed) head |= kBit4;
      if (block->BeginEnd) head |= kBit5;
      if (block->First) head |= kBit6;
    } else if (kind == TElementKind::Case) {
      if (static_cast<const TCase&>(e).HasOtherwise) head |= kBit4;
      if (condition->BranchCount != condition->SlotCount()) head |= kBit6;
    } else if (condition) {
      if (condition->Branch(1)) head |= kBit4;
      if (condition->Branch(2)) head |= kBit5;
      if (condition->BranchCount != ClassBranchCount(kind, 2)) head |= kBit6;
    }
    const size_t n = e.Text.size();
    char* p = Room(1 + kMaxUnsignedBytes + n + kBodyLengthBytes);
    *p++ = static_cast<char>(head);
    p = PutUnsigned(p, n);
    CopyText(p, e.Text.data(), n);
    at_ = static_cast<size_t>(p + n - out_.data());
    if (block && block->First) {
      const size_t at = at_;
      at_ += kBodyLengthBytes;  // the body's length, once it is written
      Sequence(block->First.get());
      uint64_t length = at_ - at - kBodyLengthBytes;
      for (size_t i = 0; i < kBodyLengthBytes; ++i, length >>= 8) {
        out_[at + i] = static_cast<char>(length & 0xFF);
      }
    } else if (condition) {
      const bool isCase = kind == TElementKind::Case;
      if (isCase) {
        char* c = Room(kMaxUnsignedBytes);
        at_ = static_cast<size_t>(
            PutUnsigned(c, static_cast<uint64_t>(condition->SlotCount())) - out_.data());
      }
      if (head & kBit6) {
        const int64_t count = condition->BranchCount;
        char* c = Room(kMaxUnsignedBytes);
        at_ = static_cast<size_t>(
            PutUnsigned(c, static_cast<uint64_t>((count << 1) ^ (count >> 63))) - out_.data());
      }
      // A branch block alone: a copy leaves out whatever might follow it. A case's slot says
      // first whether it is filled.
      for (int i = 1; i <= condition->SlotCount(); ++i) {
        const TBlock* b = condition->Branch(i);
        if (isCase) {
          *Room(1) = b ? 1 : 0;
          ++at_;
        }
        if (b) Record(*b, false);
      }
    }
  }

 private:
  static constexpr size_t kMaxUnsignedBytes = 10;

  // Where n more bytes can be written, at the end of what was written.
  char* Room(size_t n) {
    if (out_.size() - at_ < n) {
      out_.resize(std::max(out_.size() + out_.size() / 2, at_ + n + 4096));
    }
    return out_.data() + at_;
  }
  // Most texts are a few bytes: copied by fixed-size moves that overlap rather than by a call.
  static void CopyText(char* to, const char* from, size_t n) {
    if (n > 16 && n <= 32) {
      std::memcpy(to, from, 16);
      std::memcpy(to + n - 16, from + n - 16, 16);
    } else if (n >= 8 && n <= 16) {
      std::memcpy(to, from, 8);
      std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4 && n < 8) {
      std::memcpy(to, from, 4);
      std::memcpy(to + n - 4, from + n - 4, 4);
    } else if (n < 4) {
      for (size_t i = 0; i < n; ++i) to[i] = from[i];
    } else {
      std::memcpy(to, from, n);
    }
  }
  static char* PutUnsigned(char* p, uint64_t n) {
    while (n >= 0x80) {
      *p++ = static_cast<char>((n & 0x7F) | 0x80);
      n >>= 7;
    }
    *p++ = static_cast<char>(n);
    return p;
  }

  std::string& out_;
  size_t at_ = 0;  // the length written
};

// ---- Reading ----

// One record of an image, with where its parts lie.
struct TRecord {
  TElementKind Kind = TElementKind::Anweisung;
  uint8_t Head = 0;
  std::string_view Text;
  int BranchCount = 0;
  size_t Body = kNone;               // a block's first body record
  size_t Slots[2] = {kNone, kNone};  // a decision's or loop's branch block records
  int SlotCount = 2;                 // a multiple selection's number of cases
  size_t CaseSlots = kNone;          // where a multiple selection's slots start
  size_t End = 0;                    // just after the record
  size_t Next = kNone;               // the record that follows it in its sequence

  bool Titled() const { return Head & kTitled; }
  bool Framed() const { return Head & kBit4; }
  bool BeginEnd() const { return Head & kBit5; }
  bool HasOtherwise() const { return Head & kBit4; }
};

class TImageReader {
 public:
  explicit TImageReader(std::string_view image) : image_(image) {}

  TRecord At(size_t at) const {
    TRecord r;
    r.Head = Byte(at++);
    r.Kind = static_cast<TElementKind>(r.Head & kKindBits);
    const size_t length = Unsigned(at);
    r.Text = image_.substr(at, length);
    at += length;
    if (r.Kind == TElementKind::Block) {
      if (r.Head & kBit6) {
        uint64_t body = 0;
        for (size_t i = 0; i < kBodyLengthBytes; ++i) body |= uint64_t{Byte(at + i)} << (8 * i);
        at += kBodyLengthBytes;
        r.Body = at;
        at += body;
      }
    } else {
      const bool isCase = r.Kind == TElementKind::Case;
      if (isCase) r.SlotCount = static_cast<int>(Unsigned(at));
      r.BranchCount = ClassBranchCount(r.Kind, r.SlotCount);
      if (r.Head & kBit6) {
        const uint64_t z = Unsigned(at);
        r.BranchCount =
            static_cast<int>(static_cast<int64_t>(z >> 1) ^ -static_cast<int64_t>(z & 1));
      }
      if (isCase) {
        r.CaseSlots = at;
        for (int i = 0; i < r.SlotCount; ++i) at = Byte(at) ? At(at + 1).End : at + 1;
      } else {
        for (int i = 0; i < 2; ++i) {
          if (r.Head & (i == 0 ? kBit4 : kBit5)) {
            r.Slots[i] = at;
            at = At(at).End;  // a block: its body is stepped over
          }
        }
      }
    }
    r.End = at;
    if (r.Head & kMore) r.Next = at;
    return r;
  }

  // The record of the block in slot i (from 1) of a decision's, loop's or multiple selection's
  // record; kNone for an empty slot. A multiple selection's slots are walked to it: it has few.
  size_t SlotRecord(const TRecord& r, int i) const {
    if (r.CaseSlots == kNone) return i <= 2 ? r.Slots[i - 1] : kNone;
    size_t at = r.CaseSlots;
    for (int k = 1; k < i; ++k) at = Byte(at) ? At(at + 1).End : at + 1;
    return Byte(at) ? at + 1 : kNone;
  }

  // A new element of the record, with everything it owns.
  std::unique_ptr<TElement> Element(const TRecord& r) const {
    std::string text(r.Text);
    std::unique_ptr<TElement> e;
    switch (r.Kind) {
      case TElementKind::Anweisung:
        e = std::make_unique<TAnweisung>(std::move(text));
        break;
      case TElementKind::Block: {
        auto b = std::make_unique<TBlock>(std::move(text));
        b->Framed = r.Framed();
        b->BeginEnd = r.BeginEnd();
        b->First = Sequence(r.Body);
        e = std::move(b);
        break;
      }
      case TElementKind::If:
        e = std::make_unique<TIf>(std::move(text), nullptr, nullptr);
        break;
      case TElementKind::While:
        e = std::make_unique<TWhile>(std::move(text), nullptr);
        break;
      case TElementKind::For:
        e = std::make_unique<TFor>(std::move(text), nullptr);
        break;
      case TElementKind::DoWhile:
        e = std::make_unique<TDoWhile>(std::move(text), nullptr);
        break;
      case TElementKind::Repeat:
        e = std::make_unique<TRepeat>(std::move(text), nullptr);
        break;
      case TElementKind::Case:
        e = std::make_unique<TCase>(
            std::move(text), std::vector<std::unique_ptr<TBlock>>(static_cast<size_t>(r.SlotCount)),
            r.HasOtherwise());
        break;
    }
    if (TBlock* b = AsBlock(e.get())) b->Titled = r.Titled();
    if (TBedingung* c = AsBedingung(e.get())) {
      c->BranchCount = r.BranchCount;
      for (int i = 1; i <= c->SlotCount(); ++i) {
        if (const size_t at = SlotRecord(r, i); at != kNone) c->BranchSlot(i) = BranchBlock(at);
      }
    }
    return e;
  }

  // The elements of the sequence starting at the record `at` (kNone: empty).
  std::unique_ptr<TElement> Sequence(size_t at) const {
    std::unique_ptr<TElement> head;
    TElement* tail = nullptr;
    while (at != kNone) {
      const TRecord r = At(at);
      std::unique_ptr<TElement> e = Element(r);
      TElement* raw = e.get();
      (tail ? tail->Next : head) = std::move(e);
      tail = raw;
      at = r.Next;
    }
    return head;
  }

  std::unique_ptr<TBlock> BranchBlock(size_t at) const {
    return std::unique_ptr<TBlock>(static_cast<TBlock*>(Element(At(at)).release()));
  }

 private:
  uint8_t Byte(size_t at) const { return static_cast<uint8_t>(image_[at]); }

  uint64_t Unsigned(size_t& at) const {
    uint64_t n = 0;
    for (int shift = 0;; shift += 7) {
      const uint8_t b = Byte(at++);
      n |= uint64_t{b & 0x7Fu} << shift;
      if (!(b & 0x80)) return n;
    }
  }

  std::string_view image_;
};

// ---- Restoring ----

// Whether the element and the record agree in everything but what they own.
bool SameAlone(const TElement& e, const TRecord& r) {
  if (e.Kind() != r.Kind || e.Text != r.Text) return false;
  if (const TBlock* b = BlockOf(e, r.Kind)) {
    return b->Titled == r.Titled() && b->Framed == r.Framed() && b->BeginEnd == r.BeginEnd();
  }
  if (!r.Titled()) return false;  // only a block can be untitled
  if (r.Kind == TElementKind::Case) {
    const auto& c = static_cast<const TCase&>(e);
    if (c.HasOtherwise != r.HasOtherwise() || c.SlotCount() != r.SlotCount) return false;
  }
  if (const TBedingung* c = ConditionOf(e, r.Kind)) return c->BranchCount == r.BranchCount;
  return true;
}

// Whether the element can take the record's own fields in place: of the same kind, and a multiple
// selection with as many slots (a new number of them would take memory while the tree changes).
bool Patchable(const TElement& e, const TRecord& r) {
  if (e.Kind() != r.Kind) return false;
  if (r.Kind != TElementKind::Case) return true;
  return static_cast<const TCase&>(e).SlotCount() == r.SlotCount;
}

}  // namespace

// One change a restore makes, with everything it needs made beforehand, so that making it takes
// no memory: a patch of an element's own fields, a splice of a sequence, or a new branch block.
struct TTreeRestore::TChange {
  // A patch: the element takes the record's fields (its text when Text holds one).
  TElement* Patched = nullptr;
  std::optional<std::string> Text;
  uint8_t Head = 0;
  int BranchCount = 0;
  // A splice: the first Out elements held by *Link leave; the chain In (to InTail) takes their
  // place, before the elements that followed them.
  std::unique_ptr<TElement>* Link = nullptr;
  size_t Out = 0;
  std::unique_ptr<TElement> In;
  TElement* InTail = nullptr;
  // A branch slot, which holds Block from now on (empty: none), the old one freed.
  std::unique_ptr<TBlock>* Slot = nullptr;
  std::unique_ptr<TBlock> Block;
};

namespace {

// Walks the image and the tree together, as the tree is, and notes what makes the tree equal to
// the image: what changes and what is freed (for the observer), and the changes themselves with
// what they put in (new elements, texts). Nothing in the tree is changed here.
//
// The changes are made in the reverse order of the walk: a change noted later lies further on in
// a sequence or deeper down, so every link a change names is still where the walk found it when
// the change is made (a splice after an element that another splice replaces is made first,
// while that element still holds it).
class TRestorePlanner {
 public:
  TRestorePlanner(std::string_view image, std::vector<TTreeRestore::TChange>& changes,
                  std::vector<const TElement*>& changing, std::vector<const TElement*>& freeing)
      : reader_(image), changes_(changes), changing_(changing), freeing_(freeing) {}

  void Root(TBlock& root) {
    const TRecord r = reader_.At(0);
    Patch(root, r);
    Sequence(root.Next, r.Next, root);
  }

 private:
  void Changing(const TElement& e) { changing_.push_back(&e); }
  void Freeing(const TElement& e) { freeing_.push_back(&e); }
  TTreeRestore::TChange& Note() { return changes_.emplace_back(); }

  // e, of the record's kind, is made equal to the record.
  void Patch(TElement& e, const TRecord& r) {
    if (!SameAlone(e, r)) {
      Changing(e);
      TTreeRestore::TChange& change = Note();
      change.Patched = &e;
      if (e.Text != r.Text) change.Text.emplace(r.Text);
      change.Head = r.Head;
      change.BranchCount = r.BranchCount;
    }
    Owned(e, r);
  }

  // What e owns is made equal to what the record owns.
  void Owned(TElement& e, const TRecord& r) {
    const TElementKind kind = e.Kind();
    if (kind == TElementKind::Anweisung) return;  // owns nothing
    if (TBlock* b = AsBlock(&e)) {
      Sequence(b->First, r.Body, e);
    } else if (TBedingung* c = AsBedingung(&e)) {
      for (int i = 1; i <= c->SlotCount(); ++i) Branch(*c, i, reader_.SlotRecord(r, i));
    }
  }

  void Branch(TBedingung& c, int slot, size_t at) {
    std::unique_ptr<TBlock>& live = c.BranchSlot(slot);
    if (live && at != kNone) {
      const TRecord r = reader_.At(at);
      if (r.Kind == TElementKind::Block) {
        Patch(*live, r);
        if (live->Next) {  // a copy keeps a branch block alone
          Changing(*live);
          Cut(live->Next);
        }
        return;
      }
    }
    if (!live && at == kNone) return;
    Changing(c);
    if (live) {
      for (const TElement* e = live.get(); e; e = e->Next.get()) Freeing(*e);
    }
    TTreeRestore::TChange& change = Note();
    change.Slot = &live;
    if (at != kNone) change.Block = reader_.BranchBlock(at);
  }

  // The chain held by link goes.
  void Cut(std::unique_ptr<TElement>& link) {
    size_t count = 0;
    for (const TElement* e = link.get(); e; e = e->Next.get(), ++count) Freeing(*e);
    Splice(link, count, nullptr, nullptr);
  }

  void Splice(std::unique_ptr<TElement>& link, size_t out, std::unique_ptr<TElement> in,
              TElement* inTail) {
    TTreeRestore::TChange& change = Note();
    change.Link = &link;
    change.Out = out;
    change.In = std::move(in);
    change.InTail = inTail;
  }

  // A new element made from the record in the place of the one held by link.
  void Replace(std::unique_ptr<TElement>& link, const TRecord& r) {
    Freeing(*link);
    std::unique_ptr<TElement> made = reader_.Element(r);
    TElement* tail = made.get();
    Splice(link, 1, std::move(made), tail);
  }

  // The sequence held by link (a block's First, or the root's Next) is made equal to the records
  // from `at`. Elements that agree at the start and at the end stay; in between, elements are
  // patched pair by pair when the two have as many, else replaced.
  void Sequence(std::unique_ptr<TElement>& link, size_t at, const TElement& holder) {
    std::unique_ptr<TElement>* place = &link;
    TRecord r;
    while (*place && at != kNone) {
      r = reader_.At(at);
      if (!SameAlone(**place, r)) break;
      Owned(**place, r);
      place = &(*place)->Next;
      at = r.Next;
    }
    if (!*place && at == kNone) return;
    if (OneApart(place, at, holder)) return;

    // The rest: n elements against m records, lined up at their ends.
    size_t n = 0, m = 0;
    for (const TElement* e = place->get(); e; e = e->Next.get()) ++n;
    for (size_t x = at; x != kNone; x = reader_.At(x).Next) ++m;
    const size_t extraLive = n > m ? n - m : 0;
    const size_t extraRecords = m > n ? m - n : 0;
    const TElement* e = place->get();
    for (size_t i = 0; i < extraLive; ++i) e = e->Next.get();
    size_t x = at;
    for (size_t i = 0; i < extraRecords; ++i) x = reader_.At(x).Next;
    // The pairs after the last one that disagrees agree: they stay.
    size_t differing = 0;
    for (size_t i = 0; e; ++i, e = e->Next.get()) {
      r = reader_.At(x);
      if (!SameAlone(*e, r)) differing = i + 1;
      x = r.Next;
    }

    if (n == m) {
      for (size_t i = 0; i < differing; ++i) {
        r = reader_.At(at);
        if (Patchable(**place, r)) {
          Patch(**place, r);
        } else {
          Changing(holder);
          Replace(*place, r);
        }
        place = &(*place)->Next;
        at = r.Next;
      }
    } else {
      Changing(holder);
      // Out: the first extraLive + differing elements; in: extraRecords + differing records.
      const size_t out = extraLive + differing;
      std::unique_ptr<TElement>* end = place;
      for (size_t i = 0; i < out; ++i) {
        Freeing(**end);
        end = &(*end)->Next;
      }
      std::unique_ptr<TElement> in;
      TElement* tail = nullptr;
      for (size_t i = 0; i < extraRecords + differing; ++i) {
        r = reader_.At(at);
        std::unique_ptr<TElement> made = reader_.Element(r);
        TElement* raw = made.get();
        (tail ? tail->Next : in) = std::move(made);
        tail = raw;
        at = r.Next;
      }
      Splice(*place, out, std::move(in), tail);
      place = end;  // the agreeing end, as the tree holds it now
    }
    // The agreeing end: what its elements own may still differ.
    for (; *place; place = &(*place)->Next) {
      r = reader_.At(at);
      Owned(**place, r);
      at = r.Next;
    }
  }

  // What a single edit leaves: the rest, from the first element and record that disagree, differs
  // only there, by one element more or fewer, or by one in place of the other. Then it is made
  // equal as the lining up at the ends would make it, with one walk over the rest to see that
  // the others agree instead of three, and true is returned. Otherwise nothing is noted and false
  // returned.
  bool OneApart(std::unique_ptr<TElement>* place, size_t at, const TElement& holder) {
    TElement* first = place->get();
    if (!first || at == kNone) return false;
    const TRecord r0 = reader_.At(at);
    // The one shape the next pair suggests: the live element too many, the record too many, or
    // the two in each other's place.
    TElement* e = first->Next.get();
    size_t x = at;
    int shape = 0;
    if (e && SameAlone(*e, r0)) {
      shape = 1;
    } else if (r0.Next != kNone && SameAlone(*first, reader_.At(r0.Next))) {
      shape = -1;
      e = first;
      x = r0.Next;
    } else {
      x = r0.Next;
    }
    // The agreeing elements that own something, with their records: what they own may still
    // differ. (Most elements of a long body own nothing; the rest is not walked again for them.)
    std::vector<std::pair<TElement*, size_t>> owning;
    while (e && x != kNone) {
      const TRecord r = reader_.At(x);
      if (!SameAlone(*e, r)) return false;
      if (r.Kind != TElementKind::Anweisung) owning.emplace_back(e, x);
      e = e->Next.get();
      x = r.Next;
    }
    if (e || x != kNone) return false;  // the two ends do not line up

    if (shape == 1) {
      Changing(holder);
      Freeing(*first);
      Splice(*place, 1, nullptr, nullptr);
    } else if (shape == -1) {
      Changing(holder);
      std::unique_ptr<TElement> made = reader_.Element(r0);
      TElement* tail = made.get();
      Splice(*place, 0, std::move(made), tail);
    } else if (Patchable(*first, r0)) {
      Patch(*first, r0);
    } else {
      Changing(holder);
      Replace(*place, r0);
    }
    for (const auto& [element, record] : owning) Owned(*element, reader_.At(record));
    return true;
  }

  TImageReader reader_;
  std::vector<TTreeRestore::TChange>& changes_;
  std::vector<const TElement*>& changing_;
  std::vector<const TElement*>& freeing_;
};

// Makes one change noted by the planner: nothing but moving links and fields, and freeing.
void Make(TTreeRestore::TChange& c) noexcept {
  if (c.Patched) {
    if (c.Text) c.Patched->Text.swap(*c.Text);
    if (TBlock* b = AsBlock(c.Patched)) {
      b->Titled = c.Head & kTitled;
      b->Framed = c.Head & kBit4;
      b->BeginEnd = c.Head & kBit5;
    } else if (TBedingung* condition = AsBedingung(c.Patched)) {
      condition->BranchCount = c.BranchCount;
      if (condition->Kind() == TElementKind::Case) {
        static_cast<TCase*>(condition)->HasOtherwise = c.Head & kBit4;
      }
    }
  } else if (c.Link) {
    // The leaving elements, cut off from the ones that follow them, are freed with `out`.
    std::unique_ptr<TElement> out = std::move(*c.Link);
    std::unique_ptr<TElement> rest;
    if (c.Out == 0) {
      rest = std::move(out);
    } else {
      TElement* last = out.get();
      for (size_t i = 1; i < c.Out; ++i) last = last->Next.get();
      rest = std::move(last->Next);
    }
    if (c.In) {
      c.InTail->Next = std::move(rest);
      *c.Link = std::move(c.In);
    } else {
      *c.Link = std::move(rest);
    }
  } else if (c.Slot) {
    std::unique_ptr<TBlock> old = std::move(*c.Slot);
    *c.Slot = std::move(c.Block);
  }
}

}  // namespace

std::string TreeImageOf(const TBlock& root, size_t expectedSize) {
  std::string image;
  WriteTreeImage(root, image, expectedSize);
  if (image.capacity() - image.size() > image.size() / 8) image.shrink_to_fit();
  return image;
}

void WriteTreeImage(const TBlock& root, std::string& image, size_t expectedSize) {
  // What the string holds is written over: only room beyond it is filled first.
  if (image.size() < expectedSize) image.resize(expectedSize);
  TImageWriter writer(image);
  writer.Sequence(&root);
  writer.Finish();
}

std::unique_ptr<TBlock> TreeFromImage(std::string_view image) {
  TImageReader reader(image);
  std::unique_ptr<TElement> tree = reader.Sequence(0);
  return std::unique_ptr<TBlock>(static_cast<TBlock*>(tree.release()));
}

TTreeRestore::TTreeRestore(TBlock& root, std::string_view image) {
  TRestorePlanner(image, changes_, changing_, freeing_).Root(root);
}

TTreeRestore::~TTreeRestore() = default;

void TTreeRestore::Tell(ITreeRestoreObserver& observer) const {
  for (const TElement* e : changing_) observer.Changing(*e);
  for (const TElement* e : freeing_) observer.Freeing(*e);
}

void TTreeRestore::Apply() noexcept {
  for (auto c = changes_.rbegin(); c != changes_.rend(); ++c) Make(*c);
  changes_.clear();
}

void RestoreTreeImage(TBlock& root, std::string_view image, ITreeRestoreObserver& observer) {
  TTreeRestore restore(root, image);
  restore.Tell(observer);
  restore.Apply();
}

}  // namespace velmora
