#include "core/state/TextArena.h"

namespace quenwick {

char* TextArena::AllocateInNewBlock(size_t size) {
  // A big text gets a block of its own and the block being filled stays in
  // use: starting a new one for it could leave most of the old one empty.
  if (size > BLOCK_SIZE / 4) {
    _blocks.push_back(std::make_unique_for_overwrite<char[]>(size));
    return _blocks.back().get();
  }
  _blocks.push_back(std::make_unique_for_overwrite<char[]>(BLOCK_SIZE));
  _free = _blocks.back().get() + size;
  _left = BLOCK_SIZE - size;
  return _blocks.back().get();
}

}  // namespace quenwick
