#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace quenwick {

// Bytes for many texts that all live as long as their owner, handed out from
// a few big blocks: a long story's hundred thousand keys would otherwise cost
// an allocation for each text of each language, and the heap's bookkeeping
// for them was the largest cost of loading it. Nothing is given back before
// the arena goes; its blocks never move, so views into them stay valid while
// the arena itself is moved.
class TextArena {
 public:
  static constexpr size_t BLOCK_SIZE = 256 * 1024;

  TextArena() = default;
  TextArena(const TextArena&) = delete;
  TextArena& operator=(const TextArena&) = delete;
  TextArena(TextArena&&) noexcept = default;
  TextArena& operator=(TextArena&&) noexcept = default;

  // Room for size bytes, kept until the arena goes.
  char* Allocate(size_t size) {
    if (size > _left) return AllocateInNewBlock(size);
    char* room = _free;
    _free += size;
    _left -= size;
    return room;
  }

  size_t BlockCount() const { return _blocks.size(); }

 private:
  char* AllocateInNewBlock(size_t size);

  std::vector<std::unique_ptr<char[]>> _blocks;
  // The unused end of the block being filled.
  char* _free = nullptr;
  size_t _left = 0;
};

}  // namespace quenwick
