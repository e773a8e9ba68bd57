#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

// The values a running program computes with. A variable holds any kind of value; a value that is
// a string or an array lives in a reference-counted box shared by copies and copied when a shared
// one is changed, so that passing values around costs a pointer and whole numbers cost nothing
// beyond their 24 bytes.

namespace velmora::run {

enum class TKind : uint8_t { None, Int, Real, Bool, Char, Str, Array };

// The German name of a kind, as messages and the variables list show it (UTF-8).
const char* KindName(TKind kind);

struct TArrayBox;
struct TStringBox;

class TValue {
 public:
  TValue() : i_(0) {}
  TValue(const TValue& other) : kind_(other.kind_), i_(other.i_), box_(other.box_) { Retain(); }
  TValue(TValue&& other) noexcept : kind_(other.kind_), i_(other.i_), box_(other.box_) {
    other.kind_ = TKind::None;
    other.box_ = nullptr;
  }
  TValue& operator=(const TValue& other);
  TValue& operator=(TValue&& other) noexcept;
  ~TValue() {
    if (box_) Release();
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
  const TArrayBox& ArrayRef() const;
  // The array for changing: copied first when another value shares it.
  TArrayBox& MutableArray();
  // The string for changing in place: copied first when another value shares it.
  std::string& MutableStr();

  // Fast stores for the whole-number path: no temporary value is made.
  void SetInt(int64_t v) {
    if (box_) Release();
    kind_ = TKind::Int;
    i_ = v;
  }
  void SetReal(double v) {
    if (box_) Release();
    kind_ = TKind::Real;
    r_ = v;
  }
  void SetBool(bool v) {
    if (box_) Release();
    kind_ = TKind::Bool;
    i_ = v ? 1 : 0;
  }

 private:
  void Retain() const;
  void Release();

  TKind kind_ = TKind::None;
  union {
    int64_t i_;  // Int, Bool (0 or 1), Char (0..255)
    double r_;   // Real
  };
  void* box_ = nullptr;  // TStringBox for Str, TArrayBox for Array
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
  friend bool operator<(const TIndex& a, const TIndex& b) {
    if (a.Count != b.Count) return a.Count < b.Count;
    if (a.Parts[0] < b.Parts[0]) return true;
    if (b.Parts[0] < a.Parts[0]) return false;
    return a.Count == 2 && a.Parts[1] < b.Parts[1];
  }
};

struct TArrayBox {
  int Refs = 1;
  std::map<TIndex, TValue> Elements;  // sorted, as the variables list shows them
};

struct TStringBox {
  int Refs = 1;
  std::string Bytes;
};

// How the variables list shows a value (Windows-1252 bytes): whole numbers plainly, reals as
// floattostr writes them, true/false, characters and strings as Pascal literals ('a', #10,
// 'it''s'), an array by its number of elements.
std::string DisplayText(const TValue& value);
// How an index is shown: [1], ['a'], [1, 2].
std::string DisplayIndex(const TIndex& index);

}  // namespace velmora::run
