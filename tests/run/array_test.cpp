// The elements of an array (a row of whole-number indices in bytes, words or values, and a map
// for the rest) held against a plain map over random stores, reads and copies.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "run/value.h"

namespace velmora {
namespace {

using run::TArrayBox;
using run::TIndex;
using run::TKind;
using run::TValue;

TIndex Whole(int64_t n) {
  TIndex key;
  key.Parts[0].Number = n;
  return key;
}

std::string Describe(const TValue& v) {
  return std::string(run::KindName(v.Kind())) + " " + run::DisplayText(v);
}

// The array's elements in its own order, as the variables list shows them.
std::vector<std::pair<std::string, std::string>> Listed(const TArrayBox& box) {
  std::vector<std::pair<std::string, std::string>> out;
  box.ForEach([&](const TIndex& index, const TValue& v) {
    out.emplace_back(run::DisplayIndex(index), Describe(v));
    return true;
  });
  return out;
}

std::vector<std::pair<std::string, std::string>> Listed(const std::map<TIndex, TValue>& model) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& [index, v] : model) out.emplace_back(run::DisplayIndex(index), Describe(v));
  return out;
}

class TArrayModel {
 public:
  explicit TArrayModel(uint32_t seed) : rng_(seed) {}

  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  // Indices that fill a row upwards and downwards, jump a little and far, and leave it.
  TIndex Index() {
    switch (Pick(0, 9)) {
      case 0:
      case 1:
      case 2:
        next_ += Pick(0, 2);
        return Whole(next_);
      case 3:
        low_ -= Pick(0, 3);
        return Whole(low_);
      case 4:
        return Whole(Pick(-40, 60));
      case 5:
        return Whole(static_cast<int64_t>(Pick(-3, 3)) * 1000000007LL);
      case 6:
        return Whole(Pick(0, 1) ? INT64_MAX - Pick(0, 3) : INT64_MIN + Pick(0, 3));
      case 7: {
        TIndex key;
        key.Parts[0].IsText = true;
        key.Parts[0].Text = std::string(1, static_cast<char>('a' + Pick(0, 5)));
        return key;
      }
      case 8: {
        TIndex key;
        key.Count = 2;
        key.Parts[0].Number = Pick(0, 3);
        key.Parts[1].Number = Pick(0, 3);
        return key;
      }
      default:
        return Whole(next_ + Pick(1, 40));
    }
  }

  // Mostly one kind for a while, so that rows stay compact and then change their form.
  TValue Value() {
    if (Pick(0, 30) == 0) kind_ = Pick(0, 4);
    const int kind = Pick(0, 9) == 0 ? Pick(0, 4) : kind_;
    switch (kind) {
      case 0:
        return TValue::Int(Pick(-1000, 1000));
      case 1:
        return TValue::Bool(Pick(0, 1) == 1);
      case 2:
        return TValue::Char(static_cast<unsigned char>(Pick(0, 255)));
      case 3:
        return TValue::Real(Pick(-1000, 1000) / 8.0);
      default:
        return TValue::Str(std::string(Pick(0, 3), 'x'));
    }
  }

 private:
  std::mt19937 rng_;
  int64_t next_ = 0;
  int64_t low_ = 0;
  int kind_ = 0;
};

TEST(Arrays, TheRowAndTheMapHoldWhatAPlainMapHolds) {
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    TArrayModel make(seed);
    TValue array = TValue::NewArray();
    std::map<TIndex, TValue> model;
    std::vector<std::pair<TValue, std::map<TIndex, TValue>>> copies;
    for (int step = 0; step < 400; ++step) {
      const TIndex index = make.Index();
      if (make.Pick(0, 3) == 0) {
        TValue found;
        const bool there = array.ArrayRef().Find(index, found);
        auto it = model.find(index);
        ASSERT_EQ(there, it != model.end()) << "seed " << seed << " " << run::DisplayIndex(index);
        if (there) {
          ASSERT_EQ(Describe(found), Describe(it->second)) << "seed " << seed;
        }
        continue;
      }
      if (make.Pick(0, 40) == 0) copies.emplace_back(array, model);  // shares the box
      const TValue v = make.Value();
      size_t grown = 0;
      array.MutableArray().Put(index, v, grown);
      model[index] = v;
      ASSERT_EQ(array.ArrayRef().Size(), model.size()) << "seed " << seed;
    }
    EXPECT_EQ(Listed(array.ArrayRef()), Listed(model)) << "seed " << seed;
    size_t strings = 0;
    for (const auto& [index, v] : model) strings += v.Kind() == TKind::Str;
    EXPECT_EQ(array.ArrayRef().Strings(), strings) << "seed " << seed;
    // A copy taken before later stores kept what the array held then.
    for (const auto& [copy, then] : copies) {
      EXPECT_EQ(Listed(copy.ArrayRef()), Listed(then)) << "seed " << seed;
    }
  }
}

TEST(Arrays, ARowOfOneKindTakesABytePerTruthValueAndAWordPerNumber) {
  struct TCase {
    TValue Value;
    size_t Width;
  };
  const TCase cases[] = {{TValue::Bool(true), 1},
                         {TValue::Char('a'), 1},
                         {TValue::Int(7), 8},
                         {TValue::Real(2.5), 8},
                         {TValue::Str("ab"), 16}};
  for (const TCase& c : cases) {
    TArrayBox box;
    size_t grown = 0;
    for (int i = 1; i <= 1000; ++i) box.Put(i, c.Value, grown);
    EXPECT_EQ(box.Row.Width(), c.Width) << Describe(c.Value);
    EXPECT_EQ(box.Bytes(), 1000 * c.Width) << Describe(c.Value);
    EXPECT_EQ(grown, 1000 * c.Width) << Describe(c.Value);
    // A value of another kind makes the row one of values; what it held stays.
    box.Put(500, TValue::Str("z"), grown);
    EXPECT_EQ(box.Row.Width(), 16u);
    TValue v;
    ASSERT_TRUE(box.Find(499, v));
    EXPECT_EQ(Describe(v), Describe(c.Value));
    ASSERT_TRUE(box.Find(500, v));
    EXPECT_EQ(Describe(v), "Zeichenkette 'z'");
    EXPECT_EQ(box.Size(), 1000u);
  }
}

}  // namespace
}  // namespace velmora
