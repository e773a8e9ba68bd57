#pragma once

#include <gtest/gtest.h>

#include <new>

// Memory that runs out on purpose. A test program that links failing_allocation.cpp gets an
// operator new that can be told to fail at its n-th allocation: only that one fails, and what
// the failure frees on its way out serves the allocations after it, as when memory runs out.

namespace velmora::testing {

// The allocation after the next n fails; negative: none fails.
void FailAllocationAfter(long n);
// Whether the allocation told to fail has failed since; then no other fails.
bool AllocationFailed();
// No allocation fails from now on.
void StopFailingAllocations();

// Runs attempt with its n-th allocation failing, for n = 0, 1, 2, ... until one runs through with
// no allocation failed; calls check(n) after each of the others. At most `limit` tries. attempt
// returns whether it succeeded; one that met a failed allocation must not say so.
template <class Attempt, class Check>
void EveryAllocationFails(Attempt attempt, Check check, int limit = 5000) {
  for (int n = 0; n < limit; ++n) {
    FailAllocationAfter(n);
    bool through = false;
    try {
      through = attempt();
    } catch (const std::bad_alloc&) {
    }
    const bool failed = AllocationFailed();
    StopFailingAllocations();
    if (!failed) {
      EXPECT_TRUE(through) << "ran without a failed allocation, yet did not succeed";
      return;
    }
    EXPECT_FALSE(through) << n << ": an allocation failed, yet it reports success";
    check(n);
    if (::testing::Test::HasFailure()) return;
  }
  ADD_FAILURE() << "never ran through";
}

}  // namespace velmora::testing
