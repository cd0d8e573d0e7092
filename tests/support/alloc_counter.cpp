/*
 * Replaces global operator new and delete so that each call to these new forms adds one to a
 * shared atomic counter, which HeapAllocationCount reads. Blocks come from malloc and go back
 * through free, so both sides must change together.
 */
#include "alloc_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Constant initialisation makes the counter usable by allocations that other files' static
// initialisers make.
std::atomic<std::size_t> allocations{0};

void* CountedAllocate(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like exhaustion here, so an empty request takes
  // one byte.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void* CountedAllocate(std::size_t size, const std::nothrow_t&) noexcept {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}
}  // namespace

std::size_t HeapAllocationCount() { return allocations.load(std::memory_order_relaxed); }

void* operator new(std::size_t size) { return CountedAllocate(size); }
void* operator new[](std::size_t size) { return CountedAllocate(size); }
// The nothrow forms too: under AddressSanitizer they would otherwise be its own, whose blocks the
// deletes above must not hand to free().
void* operator new(std::size_t size, const std::nothrow_t& tag) noexcept { return CountedAllocate(size, tag); }
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return CountedAllocate(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
