#pragma once

#include <cstdint>
#include <deque>
#include <functional>

// Whether the document differs from what was last loaded, saved or started empty.
//
// Every state of the tree gets a number of its own when an edit makes it. The state the file
// holds is remembered by its number, and every copy in the undo history keeps the number of the
// state it copies: undoing back to the state that was saved brings its number back, so the
// document counts as unmodified again, while any other state, even one that happens to look the
// same, counts as modified.

namespace velmora {

class TModifiedState {
 public:
  using TVersion = std::uint64_t;

  // The history holds at most `slots` copies (the oldest goes when one more is taken).
  explicit TModifiedState(int slots) : slots_(slots) {}

  TVersion Current() const { return current_; }
  bool Modified() const { return current_ != clean_; }

  // An edit made a new state.
  void Changed();
  // The tree is again exactly as it was in the state numbered version (an undo, an insertion
  // that was cancelled).
  void BackTo(TVersion version);
  // The present state is what the file holds (loaded, saved, a new document).
  void MarkClean();
  // No state is what a file holds: the document is modified until it is saved (one restored from
  // a recovery copy).
  void MarkNoneClean();

  // ---- The copies of the undo history, newest first, as the history keeps them ----
  // A copy of the present state became the newest.
  void CopyTaken() { CopyTaken(current_); }
  // A copy of the state numbered version became the newest (one taken before a change that
  // stayed).
  void CopyTaken(TVersion version);
  // The newest copy went.
  void NewestDropped();
  void HistoryCleared() { copies_.clear(); }
  // The state that copy number slot (1 = newest) holds.
  TVersion CopyVersion(int slot) const { return copies_.at(static_cast<size_t>(slot - 1)); }

  // Called after every change of Current() or Modified().
  void SetListener(std::function<void()> listener) { listener_ = std::move(listener); }

 private:
  void Notify() const;

  static constexpr TVersion kNoState = ~TVersion{0};

  int slots_;
  TVersion current_ = 0;
  TVersion clean_ = 0;
  TVersion last_made_ = 0;
  std::deque<TVersion> copies_;
  std::function<void()> listener_;
};

}  // namespace velmora
