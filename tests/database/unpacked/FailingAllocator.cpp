// Kept apart from the tests: with the allocation and release functions out of sight, the compiler
// does not take free() on memory from new for a mismatch.
#include "FailingAllocator.h"

#include <cstdlib>
#include <new>

namespace {

// Allocations left before the one that fails; negative: none fails.
long g_allocationsBeforeFailure = -1;
long g_allocationsCounted = 0;

bool NextAllocationFails() {
  ++g_allocationsCounted;
  if (g_allocationsBeforeFailure < 0)
    return false;
  return g_allocationsBeforeFailure-- == 0;  // only this one: the count is negative from now on
}

void* Allocate(std::size_t bytes) { return std::malloc(bytes != 0 ? bytes : 1); }

}  // namespace

namespace tabulon::test {

FailingAllocation::FailingAllocation(long failAt) {
  g_allocationsCounted = 0;
  g_allocationsBeforeFailure = failAt;
}

FailingAllocation::~FailingAllocation() { g_allocationsBeforeFailure = -1; }

long FailingAllocation::Counted() { return g_allocationsCounted; }

}  // namespace tabulon::test

void* operator new(std::size_t bytes) {
  void* p = NextAllocationFails() ? nullptr : Allocate(bytes);
  if (p == nullptr)
    throw std::bad_alloc();
  return p;
}
void* operator new[](std::size_t bytes) { return operator new(bytes); }
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept {
  return NextAllocationFails() ? nullptr : Allocate(bytes);
}
void* operator new[](std::size_t bytes, const std::nothrow_t& tag) noexcept { return operator new(bytes, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
