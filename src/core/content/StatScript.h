#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <span>

#include "core/content/InlineList.h"

namespace quenwick {

// One pair of a condition list or an effect list.
class StatScript {
 public:
  StatScript() = default;
  StatScript(int32_t key, int32_t value) : Key(key), Value(value) {}

  int32_t Key = 0;
  int32_t Value = 0;

  friend bool operator==(const StatScript&, const StatScript&) = default;
};

// Nearly every effect list of a story has four pairs or fewer.
using EffectList = InlineList<StatScript, 4>;

// Every group must hold; a group holds when one of its pairs does.
//
// A long story has a hundred thousand of these lists, so all groups of one
// list share a single block: each group is a count followed by its pairs.
// The usual list (a group of up to three pairs, or two single pairs) fits
// inside the list itself.
// Iterating yields each group as a span of its pairs.
class ConditionList {
 public:
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::span<const StatScript>;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = value_type;

    const_iterator() = default;
    explicit const_iterator(const StatScript* head) : _head(head) {}

    value_type operator*() const { return {_head + 1, static_cast<size_t>(_head->Key)}; }
    const_iterator& operator++() {
      _head += 1 + _head->Key;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++*this;
      return before;
    }
    friend bool operator==(const const_iterator&, const const_iterator&) = default;

   private:
    const StatScript* _head = nullptr;
  };
  using iterator = const_iterator;
  using value_type = std::span<const StatScript>;
  using size_type = size_t;

  ConditionList() = default;
  ConditionList(std::initializer_list<std::initializer_list<StatScript>> groups) {
    size_t count = 0;
    for (const auto& group : groups) count += 1 + group.size();
    _cells.reserve(count);
    for (const auto& group : groups) AddGroup(group.begin(), group.size());
  }

  // Adds a group of `count` pairs; an empty group is kept, and never holds.
  void AddGroup(const StatScript* pairs, size_t count) {
    _cells.emplace_back(static_cast<int32_t>(count), 0);
    _cells.Append(pairs, count);
    ++_groups;
  }

  // Builds a group pair by pair; a group left empty is dropped.
  void BeginGroup() {
    _groupHead = static_cast<uint32_t>(_cells.size());
    _cells.emplace_back();
  }
  void Add(StatScript pair) {
    _cells.push_back(pair);
    ++_cells[_groupHead].Key;
  }
  void EndGroup() {
    if (_cells[_groupHead].Key == 0) {
      _cells.pop_back();
    } else {
      ++_groups;
    }
  }

  void clear() {
    _cells.clear();
    _groups = 0;
  }

  const_iterator begin() const { return const_iterator(_cells.data()); }
  const_iterator end() const { return const_iterator(_cells.data() + _cells.size()); }
  bool empty() const { return _groups == 0; }
  size_t size() const { return _groups; }

  friend bool operator==(const ConditionList& a, const ConditionList& b) { return a._cells == b._cells; }

 private:
  InlineList<StatScript, 4> _cells;
  uint32_t _groups = 0;
  // Where the group being built keeps its count; only used while building.
  uint32_t _groupHead = 0;
};

}  // namespace quenwick
