// The replaced allocation and deallocation functions behind counting_allocator: every form of
// operator new counts while counting is on, then takes the block from malloc as usual.
#include "tests/support/counting_allocator.h"

#include <cstdlib>
#include <new>

namespace {

bool counting = false;
long allocations = 0;

void* counted(std::size_t size) {
  if (counting) {
    ++allocations;
  }
  if (void* block = std::malloc(size == 0 ? 1 : size)) {
    return block;
  }
  std::abort();  // a test that runs out of memory has nothing left to prove
}

}  // namespace

namespace counting_allocator {

void start() {
  allocations = 0;
  counting = true;
}

long stop() {
  counting = false;
  return allocations;
}

}  // namespace counting_allocator

void* operator new(std::size_t size) {
  return counted(size);
}
void* operator new[](std::size_t size) {
  return counted(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return counted(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return counted(size);
}
void operator delete(void* block) noexcept {
  std::free(block);
}
void operator delete[](void* block) noexcept {
  std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
  std::free(block);
}
