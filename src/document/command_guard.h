#pragma once

#include <new>
#include <utility>

#include "document/document.h"
#include "model/memory_budget.h"

// Where the window system hands control to the editor (a menu command, a key, a mouse event, a
// painting), running out of memory must not end the program: Qt cannot carry an exception
// through its own code, and the user would lose the document. So every such entry runs its work
// here. What the work had made is freed on the way out, the user is told, and the program goes
// on with the document: the commands make what they need (copies, new elements, a document read)
// before they change the tree, so the tree stays whole.

namespace velmora {

// Shows "Nicht genügend Arbeitsspeicher" in the general error box; should even that fail, the
// user is not told.
inline void TellOutOfMemory(IMessages& messages) noexcept {
  try {
    messages.ShowError(ErrorBoxText(OutOfMemoryText()));
  } catch (...) {
  }
}

// Runs work; true when it ran to its end, false when memory ran out (the user has been told).
template <class Work>
bool RunGuarded(IMessages& messages, Work&& work) {
  try {
    std::forward<Work>(work)();
    return true;
  } catch (const std::bad_alloc&) {
    TellOutOfMemory(messages);
    return false;
  }
}

}  // namespace velmora
