#pragma once

#include <stdexcept>
#include <utility>

#include "core/content/InlineList.h"

namespace quenwick {

// A map of a few entries in the order they were added, searched in place.
//
// An event offers two or three answers; a hash map of its own for each of
// twenty thousand events costs two heap blocks apiece and finds nothing
// faster than looking at three keys.
template <class Key, class Value, size_t N>
class InlineMap {
 public:
  using key_type = Key;
  using mapped_type = Value;
  using value_type = std::pair<Key, Value>;
  using iterator = value_type*;
  using const_iterator = const value_type*;
  using size_type = size_t;

  iterator begin() noexcept { return _entries.begin(); }
  iterator end() noexcept { return _entries.end(); }
  const_iterator begin() const noexcept { return _entries.begin(); }
  const_iterator end() const noexcept { return _entries.end(); }
  size_t size() const noexcept { return _entries.size(); }
  bool empty() const noexcept { return _entries.empty(); }
  void reserve(size_t count) { _entries.reserve(count); }
  void clear() noexcept { _entries.clear(); }

  iterator find(const Key& key) noexcept {
    for (auto& entry : _entries) {
      if (entry.first == key) return &entry;
    }
    return end();
  }
  const_iterator find(const Key& key) const noexcept {
    for (const auto& entry : _entries) {
      if (entry.first == key) return &entry;
    }
    return end();
  }
  bool contains(const Key& key) const noexcept { return find(key) != end(); }
  size_t count(const Key& key) const noexcept { return contains(key) ? 1 : 0; }

  Value& at(const Key& key) {
    auto entry = find(key);
    if (entry == end()) throw std::out_of_range("no such key in the map");
    return entry->second;
  }
  const Value& at(const Key& key) const {
    auto entry = find(key);
    if (entry == end()) throw std::out_of_range("no such key in the map");
    return entry->second;
  }

  // Adds the entry unless the key is there; the entry and whether it was added.
  template <class... Args>
  std::pair<iterator, bool> try_emplace(const Key& key, Args&&... args) {
    auto entry = find(key);
    if (entry != end()) return {entry, false};
    _entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                          std::forward_as_tuple(std::forward<Args>(args)...));
    return {&_entries.back(), true};
  }
  template <class V>
  std::pair<iterator, bool> emplace(const Key& key, V&& value) {
    return try_emplace(key, std::forward<V>(value));
  }
  Value& operator[](const Key& key) { return try_emplace(key).first->second; }

  size_t erase(const Key& key) {
    auto entry = find(key);
    if (entry == end()) return 0;
    _entries.erase(entry);
    return 1;
  }

  friend bool operator==(const InlineMap& a, const InlineMap& b) { return a._entries == b._entries; }

 private:
  InlineList<value_type, N> _entries;
};

}  // namespace quenwick
