#include "core/content/RecordArena.h"

#include <algorithm>
#include <cstdint>

namespace quenwick {

void* RecordArena::Allocate(size_t size, size_t alignment) {
  auto at = reinterpret_cast<uintptr_t>(_at);
  uintptr_t aligned = (at + alignment - 1) & ~(uintptr_t{alignment} - 1);
  if (!_at || aligned + size > reinterpret_cast<uintptr_t>(_end)) {
    // A record bigger than a block gets a block of its own.
    size_t blockSize = std::max(BLOCK_SIZE, size + alignment);
    _blocks.emplace_back(new std::byte[blockSize]);
    _at = _blocks.back().get();
    _end = _at + blockSize;
    at = reinterpret_cast<uintptr_t>(_at);
    aligned = (at + alignment - 1) & ~(uintptr_t{alignment} - 1);
  }
  _at = reinterpret_cast<std::byte*>(aligned + size);
  _holds.fetch_add(1, std::memory_order_relaxed);
  return reinterpret_cast<void*>(aligned);
}

void RecordArena::Deallocate() noexcept {
  if (_holds.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

void RecordArena::Release() noexcept { Deallocate(); }

}  // namespace quenwick
