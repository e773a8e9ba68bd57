#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "run/bit_copy.h"

// The values a running program computes with. A variable holds any kind of value; a value that is
// a string or an array lives in a reference-counted box shared by copies and copied when a shared
// one is changed (a box only this value holds is changed in place), so that passing values around
// costs a pointer and whole numbers cost nothing beyond their 16 bytes.

namespace velmora::run {

enum class TKind : uint8_t { None, Int, Real, Bool, Char, Str, Array };

// The German name of a kind, as messages and the variables list show it (UTF-8).
const char* KindName(TKind kind);

struct TArrayBox;
struct TStringBox;

class TValue {
 public:
  TValue() : i_(0) {}
  TValue(const TValue& other) : kind_(other.kind_), i_(other.i_) { Retain(); }
  TValue(TValue&& other) noexcept : kind_(other.kind_), i_(other.i_) { other.kind_ = TKind::None; }
  TValue& operator=(const TValue& other) {
    if (!IsBoxed() && !other.IsBoxed()) {
      kind_ = other.kind_;
      i_ = other.i_;
      return *this;
    }
    return AssignBoxed(other);
  }
  TValue& operator=(TValue&& other) noexcept;
  ~TValue() {
    if (__builtin_expect(IsBoxed(), 0)) Release();
  }

  static TValue Int(int64_t v) {
    TValue r;
    r.kind_ = TKind::Int;
    r.i_ = v;
    return r;
  }
  static TValue Real(double v) {
    TValue r;
    r.kind_ = TKind::Real;
    r.r_ = v;
    return r;
  }
  static TValue Bool(bool v) {
    TValue r;
    r.kind_ = TKind::Bool;
    r.i_ = v ? 1 : 0;
    return r;
  }
  static TValue Char(unsigned char v) {
    TValue r;
    r.kind_ = TKind::Char;
    r.i_ = v;
    return r;
  }
  static TValue Str(std::string bytes);
  // An empty array.
  static TValue NewArray();

  TKind Kind() const { return kind_; }
  bool IsNone() const { return kind_ == TKind::None; }
  bool IsNumber() const { return kind_ == TKind::Int || kind_ == TKind::Real; }
  // A string or a character: what + joins and comparisons compare as text.
  bool IsText() const { return kind_ == TKind::Str || kind_ == TKind::Char; }
  // A string or an array: the value shares a box.
  bool IsBoxed() const { return kind_ >= TKind::Str; }

  int64_t AsInt() const { return i_; }
  double AsReal() const { return r_; }
  bool AsBool() const { return i_ != 0; }
  unsigned char AsChar() const { return static_cast<unsigned char>(i_); }
  // A number as a real (whole numbers converted).
  double NumberAsReal() const { return kind_ == TKind::Real ? r_ : static_cast<double>(i_); }
  // The bytes of a string; of a character, use TextOf.
  const std::string& StrBytes() const;
  // The text of a string or a character.
  std::string TextOf() const;

  // What a string or array shares with its copies (to count shared memory once).
  const void* Box() const { return box_; }

  // The value as its kind and 64 bits, for a record that keeps values compactly: for a string or
  // an array the bits are its box, and TakeBits hands the value's reference over with them (the
  // value is then None). FromBits takes such a reference back; CopyOfBits leaves it where it is.
  uint64_t Bits() const { return static_cast<uint64_t>(i_); }
  uint64_t TakeBits() {
    kind_ = TKind::None;
    return static_cast<uint64_t>(i_);
  }
  static TValue FromBits(TKind kind, uint64_t bits) {
    TValue r;
    r.kind_ = kind;
    r.i_ = static_cast<int64_t>(bits);
    return r;
  }
  static TValue CopyOfBits(TKind kind, uint64_t bits) {
    TValue r = FromBits(kind, bits);
    r.Retain();
    return r;
  }
  // Whether another value shares the box.
  bool IsShared() const;
  const TArrayBox& ArrayRef() const { return *static_cast<const TArrayBox*>(box_); }
  // The array for changing: copied first when another value shares it.
  TArrayBox& MutableArray() { return IsShared() ? CopyArray() : *static_cast<TArrayBox*>(box_); }
  // Of an array: its box when no other value shares it, to be changed in place; else null.
  TArrayBox* ArrayOfItsOwn();
  // The string for changing in place: copied first when another value shares it.
  std::string& MutableStr();

  // Stores without a temporary value.
  void SetInt(int64_t v) {
    if (__builtin_expect(IsBoxed(), 0)) Release();
    kind_ = TKind::Int;
    i_ = v;
  }
  void SetReal(double v) {
    if (__builtin_expect(IsBoxed(), 0)) Release();
    kind_ = TKind::Real;
    r_ = v;
  }
  void SetBool(bool v) {
    if (__builtin_expect(IsBoxed(), 0)) Release();
    kind_ = TKind::Bool;
    i_ = v ? 1 : 0;
  }
  void SetChar(unsigned char v) {
    if (__builtin_expect(IsBoxed(), 0)) Release();
    kind_ = TKind::Char;
    i_ = v;
  }

 private:
  // Out of line: boxes are the rare case where the run is fast.
  [[gnu::noinline]] TValue& AssignBoxed(const TValue& other);
  TArrayBox& CopyArray();
  void Retain() const;
  [[gnu::noinline, gnu::cold]] void Release();

  TKind kind_ = TKind::None;
  union {
    int64_t i_;  // Int, Bool (0 or 1), Char (0..255)
    double r_;   // Real
    void* box_;  // TStringBox for Str, TArrayBox for Array
  };
};

// An index of an array element: one or two whole numbers or strings (a character counts as a
// string of one character).
struct TIndexPart {
  bool IsText = false;
  int64_t Number = 0;
  std::string Text;
  friend bool operator<(const TIndexPart& a, const TIndexPart& b) {
    if (a.IsText != b.IsText) return !a.IsText;  // numbers before strings
    return a.IsText ? a.Text < b.Text : a.Number < b.Number;
  }
  friend bool operator==(const TIndexPart&, const TIndexPart&) = default;
};

struct TIndex {
  int Count = 1;
  TIndexPart Parts[2];
  // One whole number: the indices an array keeps in a row.
  bool IsWhole() const { return Count == 1 && !Parts[0].IsText; }
  friend bool operator<(const TIndex& a, const TIndex& b) {
    if (a.Count != b.Count) return a.Count < b.Count;
    if (a.Parts[0] < b.Parts[0]) return true;
    if (b.Parts[0] < a.Parts[0]) return false;
    return a.Count == 2 && a.Parts[1] < b.Parts[1];
  }
};

// The elements of an array that stand in a row: while all of them hold values of one kind,
// truth values and characters take a byte each, whole numbers and reals 8 bytes; a row of mixed
// kinds, of strings or with elements that have no value yet holds values of 16 bytes (None where
// an element has none). The block grows by half when it is full, with realloc, which moves a large
// block by remapping its pages (no copy, no second block beside the first): the values' bytes
// may move, since a value holds no pointer to itself and nothing points into the row.
class TRow {
 public:
  enum class TForm : uint8_t { Bytes, Words, Values };

  TRow() = default;
  TRow(const TRow& other);
  TRow& operator=(const TRow&) = delete;
  ~TRow();

  size_t Size() const { return size_; }
  TForm Form() const { return form_; }
  // Bytes, Words: the kind of every element.
  TKind ElementKind() const { return kind_; }
  const uint8_t* BytesData() const { return static_cast<const uint8_t*>(data_); }
  uint8_t* BytesData() { return static_cast<uint8_t*>(data_); }
  const int64_t* WordsData() const { return static_cast<const int64_t*>(data_); }
  int64_t* WordsData() { return static_cast<int64_t*>(data_); }
  const TValue* ValuesData() const { return static_cast<const TValue*>(data_); }

  // The bytes of one element.
  size_t Width() const { return form_ == TForm::Bytes ? 1 : form_ == TForm::Words ? 8 : 16; }
  // The elements with a value, and those that hold strings.
  size_t Present() const { return form_ == TForm::Values ? present_ : size_; }
  size_t Strings() const { return strings_; }
  // The bytes the elements take (the block's room beyond them is not counted: it is touched
  // only when it is filled).
  size_t Bytes() const { return size_ * Width(); }

  // Element i (< Size()) into out; false when it has no value.
  bool Get(size_t i, TValue& out) const;
  // Element i (< Size()) := v, in place when v is of the row's kind: false, and nothing done,
  // when it is not (Set then changes the form).
  bool SetInPlace(size_t i, const TValue& v) {
    if (!FitsInPlace(v)) return false;
    Put(i, v);
    return true;
  }
  // Whether SetInPlace takes v; whether v can go at the end without growing the block.
  bool FitsInPlace(const TValue& v) const { return form_ != TForm::Values && v.Kind() == kind_; }
  bool HasRoomFor(const TValue& v) const {
    return size_ != 0 && size_ != capacity_ && FitsInPlace(v);
  }
  // Element i := v (i < Size()), or v at the end: what FitsInPlace or HasRoomFor has said the
  // row takes as it is.
  void Put(size_t i, const TValue& v) {
    if (form_ == TForm::Bytes) {
      BytesData()[i] = static_cast<uint8_t>(v.Bits());
    } else {
      WordsData()[i] = static_cast<int64_t>(v.Bits());
    }
  }
  void PutAtEnd(const TValue& v) {
    Put(size_, v);
    ++size_;
  }
  void Set(size_t i, const TValue& v, size_t& grown);
  // Element i (< Size()) has no value any more; the last element of a row of one kind goes, and
  // so do elements without a value at the end.
  void Erase(size_t i, size_t& grown);
  // A value at the end.
  void Append(const TValue& v, size_t& grown);
  // Elements without a value up to `count`, or before the first. `grown` (here and in Set and
  // Append): the bytes the elements take more.
  void Resize(size_t count, size_t& grown);
  void Prepend(size_t count, size_t& grown);

 private:
  TValue* Values() { return static_cast<TValue*>(data_); }
  void Reserve(size_t count);
  // To values of 16 bytes, for a value of another kind or an element without one.
  void Widen(size_t& grown);

  TForm form_ = TForm::Bytes;
  TKind kind_ = TKind::None;  // Bytes, Words: the kind; an empty row takes its first value's
  void* data_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
  size_t present_ = 0;  // Values
  size_t strings_ = 0;  // Values
};

// The elements of an array. Those with one whole-number index from Base on stand in a row; the
// row grows by half as it is filled at either end, and takes in an index a little beyond either
// end. Everything else (an index far from the row, a string index, two indices) is kept by index
// in a map.
struct TArrayBox {
  int Refs = 1;
  int64_t Base = 0;
  TRow Row;
  std::map<TIndex, TValue> Others;  // sorted, as the variables list shows them
  size_t OtherStrings = 0;          // elements of Others that hold a string

  size_t Size() const { return Row.Present() + Others.size(); }
  size_t Strings() const { return Row.Strings() + OtherStrings; }
  // The element at the index into out; false when the array has none there.
  bool Find(int64_t index, TValue& out) const;
  bool Find(const TIndex& index, TValue& out) const;
  // Stores v (no array, not None) at the index, making the element when missing. `grown` tells
  // how many bytes the elements take more.
  void Put(int64_t index, const TValue& v, size_t& grown);
  void Put(const TIndex& index, const TValue& v, size_t& grown);
  // The element at the index has no value any more (a step taken back that made it).
  void Erase(const TIndex& index, size_t& grown);
  // The bytes the elements take (the row's block, the map's nodes and string indices; not the
  // strings the elements hold).
  size_t Bytes() const;
  // Every element with its index in index order, until `visit` returns false.
  void ForEach(const std::function<bool(const TIndex&, const TValue&)>& visit) const;

  // What a map node holds beyond its element, for counting memory.
  static constexpr size_t kNodeBytes = 48 + sizeof(TIndex) + sizeof(TValue);

 private:
  // The row reaches the index when it is near (or the first whole-number index): false when it
  // is far and stays in the map.
  bool Reach(int64_t index, size_t& grown);
  void TakeIn(size_t& grown);
};

struct TStringBox {
  int Refs = 1;
  std::string Bytes;
};

inline TArrayBox* TValue::ArrayOfItsOwn() {
  TArrayBox* box = static_cast<TArrayBox*>(box_);
  return box->Refs == 1 ? box : nullptr;
}

inline bool TValue::IsShared() const {
  if (kind_ == TKind::Str) return static_cast<const TStringBox*>(box_)->Refs > 1;
  return kind_ == TKind::Array && static_cast<const TArrayBox*>(box_)->Refs > 1;
}

// The bytes a string or an array holds (its box with what the box holds, not the strings its
// elements hold), 0 for any other value: what a record that keeps the value costs.
size_t BoxBytes(const TValue& value);

// How the variables list shows a value (Windows-1252 bytes): whole numbers plainly, reals as
// floattostr writes them, true/false, characters and strings as Pascal literals ('a', #10,
// 'it''s'), an array by its number of elements.
std::string DisplayText(const TValue& value);
// How an index is shown: [1], ['a'], [1, 2].
std::string DisplayIndex(const TIndex& index);

// A value as write writes it without a width (a real as floattostr writes it, a truth value as
// TRUE or FALSE, a string as its bytes); an array as [index: value, ...] in index order, two
// indices as 1,2, of its first maxElements elements (then "…"). Windows-1252 bytes; empty for
// None. The desk-check table's cells.
std::string WrittenText(const TValue& value, size_t maxElements = SIZE_MAX);

}  // namespace velmora::run
