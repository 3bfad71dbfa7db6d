// Global allocation functions that can be told to fail (FailingAllocator.cpp replaces them in the
// executable that links it): for tests of what running out of memory does.
#pragma once

namespace tabulon::test {

// While it lives, the allocation `failAt` from its start fails (throwing new throws, nothrow new
// gives null), only that one; none fails when failAt is negative. Allocations are counted from 0.
class FailingAllocation {
 public:
  explicit FailingAllocation(long failAt);
  ~FailingAllocation();
  FailingAllocation(const FailingAllocation&) = delete;
  FailingAllocation& operator=(const FailingAllocation&) = delete;

  // Allocations made since the last FailingAllocation was made.
  static long Counted();
};

}  // namespace tabulon::test
