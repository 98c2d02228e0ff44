#pragma once

#include <cstddef>

namespace testing_support {

// While one lives, allocations through operator new on this thread fail as
// it says (std::bad_alloc, or nullptr from the nothrow forms): the test
// program replaces operator new to make memory run out on demand.
class FailingAllocations {
 public:
  // Every allocation of at least `bytes`.
  static FailingAllocations OfAtLeast(size_t bytes) { return FailingAllocations(bytes, 0); }
  // Every allocation after the first `succeeding` ones.
  static FailingAllocations After(size_t succeeding) { return FailingAllocations(0, succeeding); }
  // Every allocation of at least `bytes` after the first `succeeding` such.
  static FailingAllocations OfAtLeastAfter(size_t bytes, size_t succeeding) {
    return FailingAllocations(bytes, succeeding);
  }
  ~FailingAllocations();
  FailingAllocations(const FailingAllocations&) = delete;
  FailingAllocations& operator=(const FailingAllocations&) = delete;

  // How many allocations have failed so far.
  static size_t Failures();

 private:
  FailingAllocations(size_t bytes, size_t succeeding);
};

}  // namespace testing_support
