#pragma once

#include <cstddef>
#include <new>
#include <string>

// Reading a document from outside (a structure file, Pascal text) takes memory in proportion to
// what it reads, and the input may be endless (a pipe) or far larger than memory (a sparse
// file). On Linux a process that takes more than there is may be ended by the kernel before any
// allocation fails, so readers do not wait for an allocation to fail: they charge what they read
// and build against a budget and give up when it is spent, the same way as when memory runs out.

namespace velmora {

// The message when memory runs out or an input would take more than the program allows (UTF-8).
std::string OutOfMemoryText();  // "Nicht genügend Arbeitsspeicher"

// Thrown when a budget is spent: an allocation failure of the program's own making, caught
// wherever std::bad_alloc is.
class TBudgetSpent : public std::bad_alloc {
 public:
  const char* what() const noexcept override { return "memory budget spent"; }
};

// How many bytes one reading may still take.
class TMemoryBudget {
 public:
  explicit TMemoryBudget(size_t bytes) : left_(bytes) {}

  // The budget of one reading: an eighth of the memory the process can have (the machine's
  // memory, or a smaller address-space or data limit), so that the document read still leaves
  // room for its undo copies and for everything else on the machine; at most kMaxReading.
  static TMemoryBudget ForReading();
  // A gigabyte: some millions of elements, far more than a diagram can show. Reading a huge file
  // that far takes a second, not minutes.
  static constexpr size_t kMaxReading = size_t{1} << 30;

  // Takes bytes from the budget; throws TBudgetSpent when fewer are left.
  void Spend(size_t bytes) {
    if (bytes > left_) throw TBudgetSpent();
    left_ -= bytes;
  }
  size_t Left() const { return left_; }

 private:
  size_t left_;
};

// What an element of the tree costs besides its text (the object, its heap block, the branch
// blocks of a decision), as readers charge it.
inline constexpr size_t kElementCost = 256;

}  // namespace velmora
