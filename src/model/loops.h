#pragma once

#include "model/bedingung.h"

namespace velmora {

// A loop with the test before the body ("Schleife (Test vorher)").
class TWhile : public TBedingung {
 public:
  // A loop with an empty untitled body block "While-Block".
  explicit TWhile(std::string text);
  // A loop with the given body block, taken as it is.
  TWhile(std::string text, std::unique_ptr<TBlock> body);

  TBlock* Body() const { return Branch(1); }

  TElementKind Kind() const override { return TElementKind::While; }
  std::unique_ptr<TElement> CopyAlone() const override;

  void SaveRecord(TByteOut& out) const override;
};

// A counting loop ("Zählschleife"). Its text is variable + " von " + start + " bis " + end;
// a new one has "???". It is drawn as a TWhile, with its text as the condition.
class TFor final : public TWhile {
 public:
  // A loop with an empty untitled body block "For-Block".
  explicit TFor(std::string text);
  TFor(std::string text, std::unique_ptr<TBlock> body) : TWhile(std::move(text), std::move(body)) {}

  TElementKind Kind() const override { return TElementKind::For; }
  std::unique_ptr<TElement> CopyAlone() const override;
};

// A loop with the test after the body, do-while form ("Schleife (Test danach)").
class TDoWhile : public TWhile {
 public:
  // The flowchart's way back for another pass leaves the test at "ja" when set, at "nein" when
  // clear. Set in every TDoWhile, clear in every TRepeat.
  bool LoopOnYes = true;

  // A loop with an empty untitled body block "DoWhile-Block".
  explicit TDoWhile(std::string text);
  TDoWhile(std::string text, std::unique_ptr<TBlock> body)
      : TWhile(std::move(text), std::move(body)) {}

  TElementKind Kind() const override { return TElementKind::DoWhile; }
  std::unique_ptr<TElement> CopyAlone() const override;
};

// A repeat-until loop: a TDoWhile whose body block exports no "begin"/"end" and whose flowchart
// loops back on "nein".
class TRepeat final : public TDoWhile {
 public:
  // A loop with an empty untitled body block "RepeatUntil-Block" with BeginEnd clear.
  explicit TRepeat(std::string text);
  TRepeat(std::string text, std::unique_ptr<TBlock> body)
      : TDoWhile(std::move(text), std::move(body)) {
    LoopOnYes = false;
  }

  TElementKind Kind() const override { return TElementKind::Repeat; }
  std::unique_ptr<TElement> CopyAlone() const override;
};

}  // namespace velmora
