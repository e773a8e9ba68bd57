#include "run/value.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

#include "model/translation.h"
#include "run/real_text.h"

namespace velmora::run {

const char* KindName(TKind kind) {
  switch (kind) {
    case TKind::None:
      return TrNoop("run", "ohne Wert");
    case TKind::Int:
      return TrNoop("run", "ganze Zahl");
    case TKind::Real:
      return TrNoop("run", "reelle Zahl");
    case TKind::Bool:
      return TrNoop("run", "Wahrheitswert");
    case TKind::Char:
      return TrNoop("run", "Zeichen");
    case TKind::Str:
      return TrNoop("run", "Zeichenkette");
    case TKind::Array:
      return TrNoop("run", "Feld");
  }
  return "";
}

TValue& TValue::AssignBoxed(const TValue& other) {
  if (this == &other) return *this;
  // `other` may live inside the box this value releases (a := a[1]): take what it holds first.
  const TKind kind = other.kind_;
  const int64_t bits = other.i_;
  other.Retain();
  if (IsBoxed()) Release();
  kind_ = kind;
  i_ = bits;
  return *this;
}

TValue& TValue::operator=(TValue&& other) noexcept {
  if (this == &other) return *this;
  const TKind kind = other.kind_;
  const int64_t bits = other.i_;
  other.kind_ = TKind::None;
  if (IsBoxed()) Release();
  kind_ = kind;
  i_ = bits;
  return *this;
}

void TValue::Retain() const {
  if (kind_ == TKind::Str) {
    ++static_cast<TStringBox*>(box_)->Refs;
  } else if (kind_ == TKind::Array) {
    ++static_cast<TArrayBox*>(box_)->Refs;
  }
}

void TValue::Release() {
  if (kind_ == TKind::Str) {
    auto* box = static_cast<TStringBox*>(box_);
    if (--box->Refs == 0) delete box;
  } else {
    auto* box = static_cast<TArrayBox*>(box_);
    if (--box->Refs == 0) delete box;
  }
  kind_ = TKind::None;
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

TArrayBox& TValue::CopyArray() {
  auto* box = static_cast<TArrayBox*>(box_);
  auto* copy = new TArrayBox(*box);
  copy->Refs = 1;
  --box->Refs;
  box_ = copy;
  return *copy;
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

// ---- Arrays -------------------------------------------------------------------------------------

namespace {

TIndex WholeIndex(int64_t index) {
  TIndex key;
  key.Parts[0].Number = index;
  return key;
}

}  // namespace

TRow::TRow(const TRow& other)
    : form_(other.form_), kind_(other.kind_), present_(other.present_), strings_(other.strings_) {
  if (other.size_ == 0) return;
  data_ = std::malloc(other.size_ * Width());
  if (!data_) throw std::bad_alloc();
  capacity_ = other.size_;
  if (form_ == TForm::Values) {
    for (; size_ < other.size_; ++size_) new (Values() + size_) TValue(other.ValuesData()[size_]);
  } else {
    std::memcpy(data_, other.data_, other.size_ * Width());
    size_ = other.size_;
  }
}

TRow::~TRow() {
  if (form_ == TForm::Values) {
    for (size_t i = 0; i < size_; ++i) Values()[i].~TValue();
  }
  std::free(data_);
}

void TRow::Reserve(size_t count) {
  if (count <= capacity_) return;
  const size_t capacity = std::max({count, capacity_ + capacity_ / 2, size_t{16}});
  // The values are moved as bytes (see the class): no value is made or dropped.
  void* moved = std::realloc(data_, capacity * Width());
  if (!moved) throw std::bad_alloc();
  data_ = moved;
  capacity_ = capacity;
}

void TRow::Widen(size_t& grown) {
  if (form_ == TForm::Values) return;
  const size_t capacity = std::max(capacity_, size_t{16});
  void* block = std::malloc(capacity * sizeof(TValue));
  if (!block) throw std::bad_alloc();
  auto* values = static_cast<TValue*>(block);
  for (size_t i = 0; i < size_; ++i) {
    TValue v;
    Get(i, v);
    new (values + i) TValue(v);
  }
  grown += size_ * (sizeof(TValue) - Width());
  std::free(data_);
  data_ = block;
  capacity_ = capacity;
  form_ = TForm::Values;
  present_ = size_;
  strings_ = 0;
}

bool TRow::Get(size_t i, TValue& out) const {
  switch (form_) {
    case TForm::Bytes:
      if (kind_ == TKind::Bool) {
        out.SetBool(BytesData()[i] != 0);
      } else {
        out.SetChar(BytesData()[i]);
      }
      return true;
    case TForm::Words:
      if (kind_ == TKind::Int) {
        out.SetInt(WordsData()[i]);
      } else {
        out.SetReal(BitCopy<double>(WordsData()[i]));
      }
      return true;
    case TForm::Values:
      if (ValuesData()[i].IsNone()) return false;
      out = ValuesData()[i];
      return true;
  }
  return false;
}

void TRow::Set(size_t i, const TValue& v, size_t& grown) {
  if (SetInPlace(i, v)) return;
  Widen(grown);
  TValue& element = Values()[i];
  if (element.IsNone()) ++present_;
  if (element.Kind() == TKind::Str) --strings_;
  if (v.Kind() == TKind::Str) ++strings_;
  element = v;
}

void TRow::Erase(size_t i, size_t& grown) {
  if (form_ != TForm::Values) {
    if (i + 1 == size_) {
      --size_;
      return;
    }
    Widen(grown);
  }
  TValue& element = Values()[i];
  if (element.IsNone()) return;
  --present_;
  if (element.Kind() == TKind::Str) --strings_;
  element = TValue();
  while (size_ > 0 && Values()[size_ - 1].IsNone()) Values()[--size_].~TValue();
}

void TRow::Append(const TValue& v, size_t& grown) {
  if (size_ == 0 && capacity_ == 0) {
    // The first value chooses the form.
    kind_ = v.Kind();
    form_ = kind_ == TKind::Bool || kind_ == TKind::Char  ? TForm::Bytes
            : kind_ == TKind::Int || kind_ == TKind::Real ? TForm::Words
                                                          : TForm::Values;
  }
  if (form_ != TForm::Values && v.Kind() != kind_) Widen(grown);
  Reserve(size_ + 1);
  if (form_ == TForm::Values) {
    new (Values() + size_) TValue(v);
    ++present_;
    if (v.Kind() == TKind::Str) ++strings_;
  } else {
    SetInPlace(size_, v);
  }
  ++size_;
  grown += Width();
}

void TRow::Resize(size_t count, size_t& grown) {
  if (count <= size_) return;
  Widen(grown);
  Reserve(count);
  grown += (count - size_) * sizeof(TValue);
  for (; size_ < count; ++size_) new (Values() + size_) TValue();
}

void TRow::Prepend(size_t count, size_t& grown) {
  Widen(grown);
  Reserve(size_ + count);
  std::memmove(static_cast<void*>(Values() + count), data_, size_ * sizeof(TValue));
  for (size_t i = 0; i < count; ++i) new (Values() + i) TValue();
  size_ += count;
  grown += count * sizeof(TValue);
}

bool TArrayBox::Find(int64_t index, TValue& out) const {
  const uint64_t offset = static_cast<uint64_t>(index) - static_cast<uint64_t>(Base);
  if (offset < Row.Size()) return Row.Get(offset, out);
  if (Others.empty()) return false;
  auto it = Others.find(WholeIndex(index));
  if (it == Others.end()) return false;
  out = it->second;
  return true;
}

bool TArrayBox::Find(const TIndex& index, TValue& out) const {
  if (index.IsWhole()) return Find(index.Parts[0].Number, out);
  auto it = Others.find(index);
  if (it == Others.end()) return false;
  out = it->second;
  return true;
}

bool TArrayBox::Reach(int64_t index, size_t& grown) {
  const size_t size = Row.Size();
  const uint64_t offset = static_cast<uint64_t>(index) - static_cast<uint64_t>(Base);
  const uint64_t reach = size / 2 + 16;
  if (size == 0) {
    Base = index;
  } else if (index >= Base && offset - size < reach) {
    Row.Resize(static_cast<size_t>(offset), grown);
  } else if (index < Base && static_cast<uint64_t>(Base) - static_cast<uint64_t>(index) <= reach) {
    // Toward the front by at least half the row, so that filling downwards moves the row only
    // now and then; never below the smallest whole number.
    const uint64_t room = static_cast<uint64_t>(Base) - static_cast<uint64_t>(index);
    uint64_t by = std::max<uint64_t>(room, size / 2 + 1);
    by = std::min(by, static_cast<uint64_t>(Base) - static_cast<uint64_t>(INT64_MIN));
    Row.Prepend(static_cast<size_t>(by), grown);
    Base = static_cast<int64_t>(static_cast<uint64_t>(Base) - by);
  } else {
    return false;
  }
  return true;
}

void TArrayBox::Put(int64_t index, const TValue& v, size_t& grown) {
  uint64_t offset = static_cast<uint64_t>(index) - static_cast<uint64_t>(Base);
  if (offset >= Row.Size()) {
    if (!Reach(index, grown)) {
      auto [it, added] = Others.try_emplace(WholeIndex(index));
      if (added) grown += kNodeBytes;
      if (it->second.Kind() == TKind::Str) --OtherStrings;
      if (v.Kind() == TKind::Str) ++OtherStrings;
      it->second = v;
      return;
    }
    TakeIn(grown);
    offset = static_cast<uint64_t>(index) - static_cast<uint64_t>(Base);
  }
  if (offset < Row.Size()) {
    Row.Set(offset, v, grown);
    return;
  }
  // Just after the row: the row takes the element over from the map.
  if (!Others.empty()) {
    auto it = Others.find(WholeIndex(index));
    if (it != Others.end()) {
      if (it->second.Kind() == TKind::Str) --OtherStrings;
      Others.erase(it);
    }
  }
  Row.Append(v, grown);
}

// Elements kept in the map that the row now covers move into it.
void TArrayBox::TakeIn(size_t& grown) {
  if (Others.empty() || Row.Size() == 0) return;
  const int64_t last = static_cast<int64_t>(static_cast<uint64_t>(Base) + Row.Size() - 1);
  auto it = Others.lower_bound(WholeIndex(Base));
  while (it != Others.end() && it->first.IsWhole() && it->first.Parts[0].Number <= last) {
    if (it->second.Kind() == TKind::Str) --OtherStrings;
    Row.Set(static_cast<uint64_t>(it->first.Parts[0].Number) - static_cast<uint64_t>(Base),
            it->second, grown);
    it = Others.erase(it);
  }
}

void TArrayBox::Put(const TIndex& index, const TValue& v, size_t& grown) {
  if (index.IsWhole()) {
    Put(index.Parts[0].Number, v, grown);
    return;
  }
  auto [it, added] = Others.try_emplace(index);
  if (added) grown += kNodeBytes + index.Parts[0].Text.size() + index.Parts[1].Text.size();
  if (it->second.Kind() == TKind::Str) --OtherStrings;
  if (v.Kind() == TKind::Str) ++OtherStrings;
  it->second = v;
}

void TArrayBox::Erase(const TIndex& index, size_t& grown) {
  if (index.IsWhole()) {
    const uint64_t offset =
        static_cast<uint64_t>(index.Parts[0].Number) - static_cast<uint64_t>(Base);
    if (offset < Row.Size()) {
      Row.Erase(offset, grown);
      return;
    }
  }
  auto it = Others.find(index);
  if (it == Others.end()) return;
  if (it->second.Kind() == TKind::Str) --OtherStrings;
  Others.erase(it);
}

size_t TArrayBox::Bytes() const {
  size_t bytes = Row.Bytes() + Others.size() * kNodeBytes;
  for (const auto& [index, element] : Others) {
    if (index.IsWhole()) continue;
    bytes += index.Parts[0].Text.size() + index.Parts[1].Text.size();
  }
  return bytes;
}

void TArrayBox::ForEach(const std::function<bool(const TIndex&, const TValue&)>& visit) const {
  auto it = Others.begin();
  for (; it != Others.end() && it->first.IsWhole() && it->first.Parts[0].Number < Base; ++it) {
    if (!visit(it->first, it->second)) return;
  }
  TValue element;
  for (size_t k = 0; k < Row.Size(); ++k) {
    if (!Row.Get(k, element)) continue;
    if (!visit(WholeIndex(static_cast<int64_t>(static_cast<uint64_t>(Base) + k)), element)) return;
  }
  for (; it != Others.end(); ++it) {
    if (!visit(it->first, it->second)) return;
  }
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

size_t BoxBytes(const TValue& value) {
  if (value.Kind() == TKind::Str) return sizeof(TStringBox) + value.StrBytes().size();
  if (value.Kind() == TKind::Array) return sizeof(TArrayBox) + value.ArrayRef().Bytes();
  return 0;
}

namespace {

std::string WrittenPart(const TIndexPart& part) {
  return part.IsText ? part.Text : std::to_string(part.Number);
}

}  // namespace

std::string WrittenText(const TValue& value, size_t maxElements) {
  switch (value.Kind()) {
    case TKind::None:
      return "";
    case TKind::Int:
      return std::to_string(value.AsInt());
    case TKind::Real:
      return FloatToStrText(value.AsReal());
    case TKind::Bool:
      return value.AsBool() ? "TRUE" : "FALSE";
    case TKind::Char:
    case TKind::Str:
      return value.TextOf();
    case TKind::Array: {
      std::string out = "[";
      size_t count = 0;
      value.ArrayRef().ForEach([&](const TIndex& index, const TValue& element) {
        if (count > 0) out += ", ";
        if (count == maxElements) {
          out += '\x85';  // an ellipsis in Windows-1252
          return false;
        }
        ++count;
        out += WrittenPart(index.Parts[0]);
        if (index.Count == 2) out.append(",").append(WrittenPart(index.Parts[1]));
        out += ": ";
        out += WrittenText(element);
        return true;
      });
      return out + "]";
    }
  }
  return "";
}

std::string DisplayText(const TValue& value) {
  switch (value.Kind()) {
    case TKind::None:
      return "";
    case TKind::Int:
      return std::to_string(value.AsInt());
    case TKind::Real:
      return FloatToStrText(value.AsReal());
    case TKind::Bool:
      return value.AsBool() ? "true" : "false";
    case TKind::Char:
    case TKind::Str:
      return PascalLiteral(value.TextOf());
    case TKind::Array: {
      const size_t n = value.ArrayRef().Size();
      return n == 1 ? "1 Element" : std::to_string(n) + " Elemente";
    }
  }
  return "";
}

}  // namespace velmora::run
