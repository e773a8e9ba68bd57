#include "model/display_options.h"

#include <algorithm>

namespace velmora {

bool TDisplayOptions::IsSelected(const TElement* e) const {
  return std::find(selection_.begin(), selection_.end(), e) != selection_.end();
}

TElement* TDisplayOptions::CurrentSelection() const {
  return selection_.empty() ? nullptr : selection_.back();
}

void TDisplayOptions::Select(TElement* e) {
  // An empty entry is stored at most once too, since IsSelected finds a null like any other
  // pointer.
  if (!IsSelected(e)) selection_.push_back(e);
}

void TDisplayOptions::ClearSelection() { selection_.clear(); }

bool TDisplayOptions::IsMinimized(const TElement* block) const {
  return std::find(minimized_.begin(), minimized_.end(), block) != minimized_.end();
}

void TDisplayOptions::ToggleMinimized(TElement* block) {
  auto it = std::find(minimized_.begin(), minimized_.end(), block);
  if (it != minimized_.end()) {
    minimized_.erase(it);  // the entries after it move one slot down, in their order
  } else {
    minimized_.push_back(block);
  }
}

void TDisplayOptions::Forget(const std::unordered_set<const TElement*>& freed) {
  if (freed.empty()) return;
  auto gone = [&](const TElement* e) { return e && freed.count(e) > 0; };
  std::erase_if(selection_, gone);
  std::erase_if(minimized_, gone);
  if (gone(DropTarget)) DropTarget = nullptr;
  if (gone(Hover)) Hover = nullptr;
}

}  // namespace velmora
