// operator new, replaced for this test program: it fails on demand, and
// otherwise takes its memory from malloc (which the sanitizers still watch).
#include "FailingAllocations.h"

#include <cstdlib>
#include <new>

namespace {

// The thread under test only: the toolkit's own threads allocate as usual.
thread_local bool armed = false;
// Allocations smaller than this never fail and do not count against succeedingLeft; 0 lets every
// size qualify.
thread_local size_t minBytes = 0;
// How many qualifying allocations still succeed before failures begin; ShouldFail counts it down
// to zero and then leaves it there.
thread_local size_t succeedingLeft = 0;
// Total failed allocations on this thread; the constructor does not reset it, so it keeps counting
// across every armed scope.
thread_local size_t failures = 0;

// While armed, the first succeedingLeft allocations of at least minBytes pass and every later one
// fails. For example, After(2) passes the first and second allocations and fails the third and all
// after it, each failure adding one to failures.
bool ShouldFail(size_t bytes) {
  if (!armed || bytes < minBytes) return false;
  if (succeedingLeft > 0) {
    --succeedingLeft;
    return false;
  }
  ++failures;
  return true;
}

void* Allocate(size_t bytes, size_t alignment, bool nothrow) {
  void* memory = nullptr;
  if (!ShouldFail(bytes)) {
    // malloc(0) may return nullptr, which would read as a failure below, so a zero-size request is
    // raised to 1 byte.
    if (bytes == 0) bytes = 1;
    // Over-aligned requests go to aligned_alloc, whose size must be a multiple of the alignment,
    // so it is rounded up: 40 bytes at alignment 32 becomes (40 + 31) / 32 * 32 = 64.
    memory = alignment <= alignof(std::max_align_t)
                 ? std::malloc(bytes)
                 : std::aligned_alloc(alignment, (bytes + alignment - 1) / alignment * alignment);
  }
  // The throwing forms turn a denied or failed allocation into std::bad_alloc; the nothrow forms
  // return the nullptr.
  if (!memory && !nothrow) throw std::bad_alloc();
  return memory;
}

constexpr size_t kPlain = alignof(std::max_align_t);

}  // namespace

namespace testing_support {

// Objects do not nest: a second one overwrites the first one's limits, and whichever is destroyed
// first disarms the thread for both.
FailingAllocations::FailingAllocations(size_t bytes, size_t succeeding) {
  minBytes = bytes;
  succeedingLeft = succeeding;
  armed = true;
}

FailingAllocations::~FailingAllocations() { armed = false; }

// Reads this thread's counter only; failures on other threads are not seen.
size_t FailingAllocations::Failures() { return failures; }

}  // namespace testing_support

// Every new form goes through Allocate; plain forms pass the max_align_t alignment so they take
// the malloc branch.
void* operator new(size_t n) { return Allocate(n, kPlain, false); }
void* operator new[](size_t n) { return Allocate(n, kPlain, false); }
void* operator new(size_t n, const std::nothrow_t&) noexcept { return Allocate(n, kPlain, true); }
void* operator new[](size_t n, const std::nothrow_t&) noexcept { return Allocate(n, kPlain, true); }
void* operator new(size_t n, std::align_val_t a) {
  return Allocate(n, static_cast<size_t>(a), false);
}
void* operator new[](size_t n, std::align_val_t a) {
  return Allocate(n, static_cast<size_t>(a), false);
}
void* operator new(size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return Allocate(n, static_cast<size_t>(a), true);
}
void* operator new[](size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return Allocate(n, static_cast<size_t>(a), true);
}
// Every delete form calls std::free, which releases memory from both malloc and aligned_alloc;
// size and alignment arguments are ignored.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
