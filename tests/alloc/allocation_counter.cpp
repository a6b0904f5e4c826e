// The replaced global allocation functions and the wrapped malloc family of the allocation test:
// both count into the kind of handler that is running, then allocate as usual. The link wraps
// malloc, calloc and realloc (see CMakeLists.txt), so only direct calls from our own objects land
// here; the C++ runtime's allocations reach us through operator new.
#include "tests/alloc/allocation_counter.h"

#include <cstdlib>
#include <new>

#include "platform/shell.h"

extern "C" {
void* __real_malloc(std::size_t size);
void* __real_calloc(std::size_t count, std::size_t size);
void* __real_realloc(void* block, std::size_t size);
}

namespace alloc_count {
namespace {

Figures counted{};
Handler running = Handler::NONE;

std::size_t slot(Handler handler) {
  return static_cast<std::size_t>(handler);
}

void count_new(std::size_t size) {
  if (running != Handler::NONE) {
    ++counted.new_calls[slot(running)];
    counted.bytes[slot(running)] += size;
  }
}

void count_malloc(std::size_t size) {
  if (running != Handler::NONE) {
    ++counted.malloc_calls[slot(running)];
    counted.bytes[slot(running)] += size;
  }
}

}  // namespace

void reset() {
  counted = Figures{};
  running = Handler::NONE;
}

const Figures& figures() {
  return counted;
}

const char* handler_name(Handler handler) {
  switch (handler) {
    case Handler::NONE:
      return "none";
    case Handler::CREATE:
      return "create";
    case Handler::PEN:
      return "pen";
    case Handler::TIMER:
      return "timer";
    case Handler::PAINT:
      return "paint";
    case Handler::CONFIRM:
      return "confirm";
    case Handler::OTHER:
      return "other";
    case Handler::COUNT:
      break;
  }
  return "?";
}

Handler enter(Handler handler) {
  const Handler previous = running;
  running = handler;
  ++counted.dispatched[slot(handler)];
  return previous;
}

void leave(Handler previous) {
  running = previous;
}

Handler handler_for_message(std::uint32_t message) {
  switch (message) {
    case platform::MSG_CREATE:
      return Handler::CREATE;
    case platform::MSG_LBUTTONDOWN:
    case platform::MSG_MOUSEMOVE:
    case platform::MSG_LBUTTONUP:
      return Handler::PEN;
    case platform::MSG_TIMER:
      return Handler::TIMER;
    case platform::MSG_PAINT:
      return Handler::PAINT;
    default:
      return Handler::OTHER;
  }
}

}  // namespace alloc_count

namespace {

void* allocate(std::size_t size) {
  alloc_count::count_new(size);
  return __real_malloc(size == 0 ? 1 : size);
}

void* allocate_aligned(std::size_t size, std::align_val_t alignment) {
  alloc_count::count_new(size);
  void* block = nullptr;
  const std::size_t align = static_cast<std::size_t>(alignment);
  // posix_memalign wants at least the alignment of a pointer.
  if (posix_memalign(&block, align < sizeof(void*) ? sizeof(void*) : align, size == 0 ? 1 : size) !=
      0) {
    return nullptr;
  }
  return block;
}

}  // namespace

void* operator new(std::size_t size) {
  if (void* block = allocate(size)) {
    return block;
  }
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  if (void* block = allocate_aligned(size, alignment)) {
    return block;
  }
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return operator new(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return allocate_aligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return allocate_aligned(size, alignment);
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
void operator delete(void* block, const std::nothrow_t&) noexcept {
  std::free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
  std::free(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
  std::free(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
  std::free(block);
}
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(block);
}

extern "C" {

void* __wrap_malloc(std::size_t size) {
  alloc_count::count_malloc(size);
  return __real_malloc(size);
}

void* __wrap_calloc(std::size_t count, std::size_t size) {
  alloc_count::count_malloc(count * size);
  return __real_calloc(count, size);
}

void* __wrap_realloc(void* block, std::size_t size) {
  alloc_count::count_malloc(size);
  return __real_realloc(block, size);
}

}  // extern "C"
