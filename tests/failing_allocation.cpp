#include "failing_allocation.h"

#include <cstdlib>

namespace {

// How many allocations succeed before one fails; negative: none fails.
long gAllocationsLeft = -1;
bool gFailed = false;

void* Allocate(size_t size) {
  if (gAllocationsLeft == 0) {
    gAllocationsLeft = -1;
    gFailed = true;
    throw std::bad_alloc();
  }
  if (gAllocationsLeft > 0) --gAllocationsLeft;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

}  // namespace

namespace velmora::testing {

void FailAllocationAfter(long n) {
  gAllocationsLeft = n;
  gFailed = false;
}
bool AllocationFailed() {
  return gFailed;
}
void StopFailingAllocations() {
  gAllocationsLeft = -1;
}

}  // namespace velmora::testing

// Every form, so that every allocation and release meets in malloc and free.
void* operator new(size_t size) {
  return Allocate(size);
}
void* operator new[](size_t size) {
  return Allocate(size);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
  return operator new(size, std::nothrow);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
  std::free(p);
}
