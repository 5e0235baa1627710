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
  ++_handedOut;
  return reinterpret_cast<void*>(aligned);
}

void RecordArena::Deallocate() noexcept {
  if (_holds.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

void RecordArena::Release() noexcept {
  // Blocks given back so far were taken from the bias; what is left of it
  // after this is exactly the blocks still out.
  if (_holds.fetch_sub(BUILDER_BIAS - _handedOut, std::memory_order_acq_rel) == BUILDER_BIAS - _handedOut) delete this;
}

}  // namespace quenwick
