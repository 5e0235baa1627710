#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace quenwick {

// A vector that keeps its first N elements inside itself.
//
// A long story holds hundreds of thousands of short lists (the effects of a
// result, the results of an answer) and nearly all of them have a handful of
// elements. Given a heap block each, loading the story spends more time in
// the allocator than in reading it; kept inside their record they cost none.
template <class T, size_t N>
class InlineList {
  static_assert(N > 0, "an inline list keeps at least one element inside itself");

 public:
  using value_type = T;
  using size_type = size_t;
  using difference_type = std::ptrdiff_t;
  using reference = T&;
  using const_reference = const T&;
  using pointer = T*;
  using const_pointer = const T*;
  using iterator = T*;
  using const_iterator = const T*;

  InlineList() noexcept {}
  InlineList(std::initializer_list<T> items) { Append(items.begin(), items.size()); }
  InlineList(const T* items, size_t count) { Append(items, count); }
  InlineList(const InlineList& other) {
    if constexpr (std::is_trivially_copyable_v<T>) {
      if (!other.OnHeap()) {
        // A fixed-size copy of the whole room compiles to a few moves; the
        // exact size would be a call for every short list a load builds.
        std::memcpy(_inline, other._inline, sizeof(_inline));
        _size = other._size;
        return;
      }
    }
    Append(other.data(), other.size());
  }
  InlineList(InlineList&& other) noexcept { Take(other); }
  ~InlineList() { Release(); }

  InlineList& operator=(const InlineList& other) {
    if (this != &other) {
      clear();
      Append(other.data(), other.size());
    }
    return *this;
  }
  InlineList& operator=(InlineList&& other) noexcept {
    if (this != &other) {
      Release();
      Take(other);
    }
    return *this;
  }
  InlineList& operator=(std::initializer_list<T> items) {
    clear();
    Append(items.begin(), items.size());
    return *this;
  }

  T* data() noexcept { return OnHeap() ? _heap : Inline(); }
  const T* data() const noexcept { return OnHeap() ? _heap : Inline(); }
  iterator begin() noexcept { return data(); }
  iterator end() noexcept { return data() + _size; }
  const_iterator begin() const noexcept { return data(); }
  const_iterator end() const noexcept { return data() + _size; }
  const_iterator cbegin() const noexcept { return begin(); }
  const_iterator cend() const noexcept { return end(); }

  size_t size() const noexcept { return _size; }
  bool empty() const noexcept { return _size == 0; }
  size_t capacity() const noexcept { return _capacity; }

  T& operator[](size_t i) noexcept { return data()[i]; }
  const T& operator[](size_t i) const noexcept { return data()[i]; }
  T& at(size_t i) {
    if (i >= _size) throw std::out_of_range("inline list index out of range");
    return data()[i];
  }
  const T& at(size_t i) const {
    if (i >= _size) throw std::out_of_range("inline list index out of range");
    return data()[i];
  }
  T& front() noexcept { return data()[0]; }
  const T& front() const noexcept { return data()[0]; }
  T& back() noexcept { return data()[_size - 1]; }
  const T& back() const noexcept { return data()[_size - 1]; }

  void reserve(size_t count) {
    if (count > _capacity) Grow(count);
  }

  template <class... Args>
  T& emplace_back(Args&&... args) {
    if (_size == _capacity) {
      // The new element may be made from one already held: make it before
      // the old block goes.
      T made(std::forward<Args>(args)...);
      Grow(_capacity * 2);
      return *::new (static_cast<void*>(data() + _size++)) T(std::move(made));
    }
    return *::new (static_cast<void*>(data() + _size++)) T(std::forward<Args>(args)...);
  }
  void push_back(const T& item) { emplace_back(item); }
  void push_back(T&& item) { emplace_back(std::move(item)); }
  void pop_back() noexcept { std::destroy_at(data() + --_size); }

  // Adds copies of `count` elements at the end; they must not be this list's own.
  void Append(const T* items, size_t count) {
    reserve(_size + count);
    std::uninitialized_copy_n(items, count, data() + _size);
    _size += static_cast<uint32_t>(count);
  }

  iterator erase(const_iterator at) {
    T* items = data();
    size_t index = static_cast<size_t>(at - items);
    std::move(items + index + 1, items + _size, items + index);
    pop_back();
    return items + index;
  }

  void clear() noexcept {
    std::destroy_n(data(), _size);
    _size = 0;
  }

  friend bool operator==(const InlineList& a, const InlineList& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  bool OnHeap() const noexcept { return _capacity > N; }
  T* Inline() noexcept { return std::launder(reinterpret_cast<T*>(_inline)); }
  const T* Inline() const noexcept { return std::launder(reinterpret_cast<const T*>(_inline)); }

  void Grow(size_t wanted) {
    size_t capacity = std::max<size_t>(wanted, N * 2);
    T* block = std::allocator<T>().allocate(capacity);
    T* items = data();
    std::uninitialized_move_n(items, _size, block);
    std::destroy_n(items, _size);
    if (OnHeap()) std::allocator<T>().deallocate(_heap, _capacity);
    _heap = block;
    _capacity = static_cast<uint32_t>(capacity);
  }

  void Release() noexcept {
    clear();
    if (OnHeap()) std::allocator<T>().deallocate(_heap, _capacity);
    _capacity = N;
  }

  // Leaves `other` empty and inline; `this` must be empty and inline.
  void Take(InlineList& other) noexcept {
    if (other.OnHeap()) {
      _heap = other._heap;
      _capacity = other._capacity;
    } else if constexpr (std::is_trivially_copyable_v<T>) {
      std::memcpy(_inline, other._inline, sizeof(_inline));
    } else {
      std::uninitialized_move_n(other.Inline(), other._size, Inline());
      std::destroy_n(other.Inline(), other._size);
    }
    _size = other._size;
    other._size = 0;
    other._capacity = N;
  }

  union {
    alignas(T) unsigned char _inline[N * sizeof(T)];
    T* _heap;
  };
  uint32_t _size = 0;
  uint32_t _capacity = N;
};

}  // namespace quenwick
