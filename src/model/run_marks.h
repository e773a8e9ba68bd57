#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace velmora {

class TBlock;
class TElement;

// Who holds whom in a tree: for each element, the block whose body holds its sequence or the
// decision or loop whose branch block it is. Built once for a run (the tree does not change while
// a program runs), so that the holders of the element that runs next cost a few look-ups however
// often the windows show them. Walks with an explicit stack.
class THolderMap {
 public:
  explicit THolderMap(const TBlock& root);
  // Every element that holds e, from the root down; empty for the root and for elements of
  // another tree.
  std::vector<const TElement*> HoldersOf(const TElement* e) const;

 private:
  std::unordered_map<const TElement*, const TElement*> holder_;
};

// What a running program and the text check show in the diagram windows: the element that runs
// next, the breakpoints and the texts that cannot be run. The document keeps one for all its
// windows; each window's display state points to it (TDisplayOptions::RunMarks), and the
// drawing reads it while it paints on the screen (never on paper or in pictures). None of it
// changes a size. Entries are compared by identity only; the marks never follow them into the
// tree.
class TRunMarks {
 public:
  // ---- The element that runs next ----
  // holders: every element that holds it, from the root down (the root, a loop, its body block,
  // ...), so that a window in which one of those blocks is minimized marks that block instead.
  void SetNext(const TElement* next, std::vector<const TElement*> holders);
  void ClearNext() { SetNext(nullptr, {}); }
  const TElement* Next() const { return next_; }
  const std::vector<const TElement*>& NextHolders() const { return holders_; }
  // Whether e holds the element that runs next (e itself does not count).
  bool HoldsNext(const TElement* e) const;

  // ---- Breakpoints ----
  bool HasBreakpoint(const TElement* e) const { return breakpoints_.count(e) != 0; }
  // Sets a breakpoint on e, or takes it away when e has one.
  void ToggleBreakpoint(const TElement* e);
  void SetBreakpoints(std::unordered_set<const TElement*> breakpoints) {
    breakpoints_ = std::move(breakpoints);
  }
  const std::unordered_set<const TElement*>& Breakpoints() const { return breakpoints_; }

  // ---- Texts that cannot be run ("Texte prüfen") ----
  // The message (UTF-8) of e's text, or empty when it has none.
  const std::string* Problem(const TElement* e) const;
  void SetProblems(std::unordered_map<const TElement*, std::string> problems) {
    problems_ = std::move(problems);
  }
  const std::unordered_map<const TElement*, std::string>& Problems() const { return problems_; }

  // ---- How often each element ran ("Ausführungen zählen") ----
  // The counts of the last run (elements that never ran are not listed) and whether the windows
  // show them: each element filled by how often it ran, one that never ran in its own colour.
  void SetCounts(std::unordered_map<const TElement*, uint64_t> counts);
  void ClearCounts() { SetCounts({}); }
  void ShowCounts(bool show) { showCounts_ = show; }
  bool ShowsCounts() const { return showCounts_; }
  uint64_t CountOf(const TElement* e) const;
  // The largest count: the colours are relative to it.
  uint64_t MaxCount() const { return maxCount_; }

  // Nothing to show: the drawing leaves every element as it is.
  bool Empty() const { return !next_ && breakpoints_.empty() && problems_.empty() && !showCounts_; }

 private:
  const TElement* next_ = nullptr;
  std::vector<const TElement*> holders_;
  std::unordered_set<const TElement*> breakpoints_;
  std::unordered_map<const TElement*, std::string> problems_;
  std::unordered_map<const TElement*, uint64_t> counts_;
  uint64_t maxCount_ = 0;
  bool showCounts_ = false;
};

}  // namespace velmora
