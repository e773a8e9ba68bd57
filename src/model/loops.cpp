/*
 * Builds the four loop kinds on TBedingung, with the body as branch 1 and no second branch. The
 * text-only constructors make an empty body block and hand it up the constructor chain; every
 * CopyAlone goes through one shared template.
 */
#include "model/loops.h"

namespace velmora {
namespace {

std::unique_ptr<TBlock> BodyBlock(const char* name, bool beginEnd = true) {
  auto b = std::make_unique<TBlock>(name);
  b->Titled = false;
  b->BeginEnd = beginEnd;
  return b;
}

// Copies of every loop kind share this: same class, text, flags and a copy of the body.
template <class Loop>
std::unique_ptr<TElement> CopyLoop(const Loop& source) {
  // The body stays null only until CopyBranchesFrom fills it; LoopOnYes is set by the constructor
  // of Loop.
  auto copy = std::make_unique<Loop>(source.Text, nullptr);
  copy->CopyBranchesFrom(source);
  return copy;
}

}  // namespace

TWhile::TWhile(std::string text) : TWhile(std::move(text), BodyBlock("While-Block")) {}
TWhile::TWhile(std::string text, std::unique_ptr<TBlock> body)
    : TBedingung(std::move(text), std::move(body), nullptr, 1) {}
// Loop is deduced from the static type of *this, so each class needs its own override: inherited
// by TFor, this one would yield a TWhile.
std::unique_ptr<TElement> TWhile::CopyAlone() const { return CopyLoop(*this); }

TFor::TFor(std::string text) : TWhile(std::move(text), BodyBlock("For-Block")) {}
std::unique_ptr<TElement> TFor::CopyAlone() const { return CopyLoop(*this); }

TDoWhile::TDoWhile(std::string text) : TWhile(std::move(text), BodyBlock("DoWhile-Block")) {}
std::unique_ptr<TElement> TDoWhile::CopyAlone() const { return CopyLoop(*this); }

TRepeat::TRepeat(std::string text)
    : TDoWhile(std::move(text), BodyBlock("RepeatUntil-Block", /*beginEnd=*/false)) {
  // The TDoWhile constructor leaves this true.
  LoopOnYes = false;
}
std::unique_ptr<TElement> TRepeat::CopyAlone() const { return CopyLoop(*this); }

}  // namespace velmora
