#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace quenwick {

// Storage for the records of one content load, handed out in big blocks.
//
// A long story loads a couple of hundred thousand records at once and frees
// them all together when the next load replaces them; a heap block each made
// the allocator's bookkeeping the largest single cost of a load. The records
// stay ordinary shared handles: each handle's block counts as one of the
// arena's, and the arena goes when its builder has let go and the last of
// its blocks is given back, so a record a screen still holds stays whole.
class RecordArena {
 public:
  // An arena held by its builder until Release.
  static RecordArena* Create() { return new RecordArena(); }

  RecordArena(const RecordArena&) = delete;
  RecordArena& operator=(const RecordArena&) = delete;

  // Only the builder allocates, on its own thread, until it lets go; blocks
  // are given back from anywhere.
  void* Allocate(size_t size, size_t alignment);
  void Deallocate() noexcept;
  // The builder is done; the arena lives on while any block is out.
  void Release() noexcept;

  size_t BlockCount() const { return _blocks.size(); }
  // Arenas not yet gone, across the process: a handle that keeps a whole
  // load's storage alive is easy to miss otherwise.
  static size_t LiveArenas() { return _live.load(std::memory_order_relaxed); }

 private:
  static constexpr size_t BLOCK_SIZE = size_t{1} << 20;

  RecordArena() { _live.fetch_add(1, std::memory_order_relaxed); }
  ~RecordArena() { _live.fetch_sub(1, std::memory_order_relaxed); }

  static inline std::atomic<size_t> _live{0};

  // While the builder holds the arena, _holds carries a bias no number of
  // given-back blocks can use up, and the blocks handed out are counted in
  // _handedOut by the builder's thread alone; Release trades the bias for
  // that count. A locked add for each of a load's records was a cost of its own.
  static constexpr size_t BUILDER_BIAS = size_t{1} << 62;

  std::vector<std::unique_ptr<std::byte[]>> _blocks;
  std::byte* _at = nullptr;
  std::byte* _end = nullptr;
  size_t _handedOut = 0;
  // Blocks handed out and not given back, plus the builder's bias.
  std::atomic<size_t> _holds{BUILDER_BIAS};
};

// The allocator that makes shared handles out of an arena.
template <class T>
class ArenaAllocator {
 public:
  using value_type = T;

  explicit ArenaAllocator(RecordArena* arena) noexcept : _arena(arena) {}
  template <class U>
  ArenaAllocator(const ArenaAllocator<U>& other) noexcept : _arena(other.Arena()) {}

  T* allocate(size_t count) { return static_cast<T*>(_arena->Allocate(count * sizeof(T), alignof(T))); }
  void deallocate(T*, size_t) noexcept { _arena->Deallocate(); }

  RecordArena* Arena() const noexcept { return _arena; }

  template <class U>
  friend bool operator==(const ArenaAllocator& a, const ArenaAllocator<U>& b) noexcept {
    return a.Arena() == b.Arena();
  }

 private:
  RecordArena* _arena;
};

// Builds records of one load into an arena of its own.
class RecordBuilder {
 public:
  RecordBuilder() : _arena(RecordArena::Create()) {}
  ~RecordBuilder() { _arena->Release(); }
  RecordBuilder(const RecordBuilder&) = delete;
  RecordBuilder& operator=(const RecordBuilder&) = delete;

  template <class T, class... Args>
  std::shared_ptr<T> Make(Args&&... args) {
    return std::allocate_shared<T>(ArenaAllocator<T>(_arena), std::forward<Args>(args)...);
  }

  const RecordArena& Arena() const { return *_arena; }

 private:
  RecordArena* _arena;
};

}  // namespace quenwick
