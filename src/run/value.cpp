/*
 * Manages the boxes behind string and array values and turns values into display text. Copying a
 * value adds a reference to its box, and the last release deletes it. Changes go through
 * MutableArray or MutableStr, which first split off a private copy if the box is shared. The
 * reference counts are plain integers, so values sharing a box must stay on one thread.
 */
#include "run/value.h"

#include "run/real_text.h"

namespace velmora::run {

// The names are string literals, so the pointer stays valid and must not be freed.
const char* KindName(TKind kind) {
  switch (kind) {
    case TKind::None:
      return "ohne Wert";
    case TKind::Int:
      return "ganze Zahl";
    case TKind::Real:
      return "reelle Zahl";
    case TKind::Bool:
      return "Wahrheitswert";
    case TKind::Char:
      return "Zeichen";
    case TKind::Str:
      return "Zeichenkette";
    case TKind::Array:
      return "Feld";
  }
  return "";
}

TValue& TValue::operator=(const TValue& other) {
  if (this == &other) return *this;
  // `other` may live inside the box this value releases (a := a[1]): take what it holds first.
  const TKind kind = other.kind_;
  // i_ and r_ share the same eight bytes, so this carries a real number as well.
  const int64_t bits = other.i_;
  // For a := a[1] with a string element, this raises the string's count to 2. Releasing the array
  // then destroys the element and brings it back to 1, so the saved pointer stays valid.
  other.Retain();
  void* box = other.box_;
  if (box_) Release();
  kind_ = kind;
  i_ = bits;
  box_ = box;
  return *this;
}

TValue& TValue::operator=(TValue&& other) noexcept {
  if (this == &other) return *this;
  if (box_) Release();
  kind_ = other.kind_;
  i_ = other.i_;
  box_ = other.box_;
  // The reference has changed hands without touching the count. The source must forget the box, or
  // its destructor would release it a second time.
  other.kind_ = TKind::None;
  other.box_ = nullptr;
  return *this;
}

// The kind is the only record of what box_ points to, so the two must match whenever this or
// Release runs.
void TValue::Retain() const {
  if (!box_) return;
  if (kind_ == TKind::Str) {
    ++static_cast<TStringBox*>(box_)->Refs;
  } else {
    ++static_cast<TArrayBox*>(box_)->Refs;
  }
}

// Needs a box. kind_ keeps its old value, so a caller that goes on using the value must set a new
// kind. Deleting an array box also releases the boxes its elements hold.
void TValue::Release() {
  if (kind_ == TKind::Str) {
    auto* box = static_cast<TStringBox*>(box_);
    if (--box->Refs == 0) delete box;
  } else {
    auto* box = static_cast<TArrayBox*>(box_);
    if (--box->Refs == 0) delete box;
  }
  box_ = nullptr;
}

TValue TValue::Str(std::string bytes) {
  TValue r;
  r.kind_ = TKind::Str;
  r.box_ = new TStringBox{1, std::move(bytes)};
  return r;
}

TValue TValue::NewArray() {
  TValue r;
  r.kind_ = TKind::Array;
  r.box_ = new TArrayBox();
  return r;
}

// Valid for strings only: a character has no box and would lead to a null pointer here.
const std::string& TValue::StrBytes() const {
  return static_cast<const TStringBox*>(box_)->Bytes;
}

std::string TValue::TextOf() const {
  if (kind_ == TKind::Char) return std::string(1, static_cast<char>(AsChar()));
  return StrBytes();
}

const TArrayBox& TValue::ArrayRef() const {
  return *static_cast<const TArrayBox*>(box_);
}

TArrayBox& TValue::MutableArray() {
  auto* box = static_cast<TArrayBox*>(box_);
  if (box->Refs > 1) {
    // With three sharers, the copy starts at 1 and the old box drops to 2, so it needs no delete.
    // String elements are not duplicated, their boxes just gain a reference.
    auto* copy = new TArrayBox{1, box->Elements};
    --box->Refs;
    box_ = copy;
    return *copy;
  }
  return *box;
}

// Finish writing before copying this value: a later copy shares the box and would see writes made
// through the old reference.
std::string& TValue::MutableStr() {
  auto* box = static_cast<TStringBox*>(box_);
  if (box->Refs > 1) {
    auto* copy = new TStringBox{1, box->Bytes};
    --box->Refs;
    box_ = copy;
    return copy->Bytes;
  }
  return box->Bytes;
}

namespace {

// A Pascal literal of the bytes: printable runs in quotes (a quote doubled), control bytes as #N.
std::string PascalLiteral(const std::string& bytes) {
  if (bytes.empty()) return "''";
  std::string out;
  bool open = false;
  // Read as unsigned, so bytes from 0x80 up count as printable instead of comparing as negative.
  // The bytes of it's followed by a line feed become 'it''s'#10.
  for (unsigned char c : bytes) {
    if (c < 0x20 || c == 0x7F) {
      if (open) out += '\'';
      open = false;
      out += '#';
      out += std::to_string(c);
      continue;
    }
    if (!open) out += '\'';
    open = true;
    if (c == '\'') out += '\'';
    out += static_cast<char>(c);
  }
  if (open) out += '\'';
  return out;
}

std::string DisplayPart(const TIndexPart& part) {
  return part.IsText ? PascalLiteral(part.Text) : std::to_string(part.Number);
}

}  // namespace

std::string DisplayIndex(const TIndex& index) {
  std::string out = "[";
  out += DisplayPart(index.Parts[0]);
  if (index.Count == 2) out.append(", ").append(DisplayPart(index.Parts[1]));
  return out + "]";
}

std::string DisplayText(const TValue& value) {
  switch (value.Kind()) {
    case TKind::None:
      return "";
    case TKind::Int:
      return std::to_string(value.AsInt());
    case TKind::Real:
      // A real with no fraction looks like a whole number here: 2.0 is shown as 2.
      return FloatToStrText(value.AsReal());
    case TKind::Bool:
      return value.AsBool() ? "true" : "false";
    case TKind::Char:
    case TKind::Str:
      return PascalLiteral(value.TextOf());
    case TKind::Array: {
      const size_t n = value.ArrayRef().Elements.size();
      return n == 1 ? "1 Element" : std::to_string(n) + " Elemente";
    }
  }
  return "";
}

}  // namespace velmora::run
