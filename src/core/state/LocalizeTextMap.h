#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/state/LanguageTexts.h"
#include "core/state/TextArena.h"

namespace quenwick {

// The localisation table: texts by key, then by language, in the order the
// keys were read.
//
// It is the largest map by far. Its entries sit in one block, sized before
// the table is read, and it keeps the bytes of every text the loader puts in
// it (see TextArena), the entries holding views of them. Its index is its
// own, so the loader can ask for a key's slot to be fetched a row before it
// needs it: with a hundred thousand keys the index is bigger than a core's
// cache, and waiting for each key's slot was the largest single cost of
// reading the table.
//
// It cannot be copied, so no copy holds views into another table's bytes;
// copy an entry's LanguageTexts instead, which owns what it copies.
class LocalizeTextMap {
 public:
  using key_type = std::string;
  using mapped_type = LanguageTexts;
  using value_type = std::pair<std::string, LanguageTexts>;
  using iterator = value_type*;
  using const_iterator = const value_type*;
  using size_type = size_t;

  LocalizeTextMap() = default;
  LocalizeTextMap(const LocalizeTextMap&) = delete;
  LocalizeTextMap& operator=(const LocalizeTextMap&) = delete;
  LocalizeTextMap(LocalizeTextMap&&) = default;
  LocalizeTextMap& operator=(LocalizeTextMap&&) = default;

  static size_t Hash(std::string_view key) { return std::hash<std::string_view>()(key); }

  iterator begin() { return _entries.data(); }
  iterator end() { return _entries.data() + _entries.size(); }
  const_iterator begin() const { return _entries.data(); }
  const_iterator end() const { return _entries.data() + _entries.size(); }
  size_t size() const { return _entries.size(); }
  bool empty() const { return _entries.empty(); }

  // Room for count keys without growing the entries or the index.
  void reserve(size_t count);

  iterator find(std::string_view key) { return FindHashed(key, Hash(key)); }
  const_iterator find(std::string_view key) const {
    return const_cast<LocalizeTextMap*>(this)->FindHashed(key, Hash(key));
  }
  bool contains(std::string_view key) const { return find(key) != end(); }
  size_t count(std::string_view key) const { return contains(key) ? 1 : 0; }

  LanguageTexts& at(std::string_view key);
  const LanguageTexts& at(std::string_view key) const { return const_cast<LocalizeTextMap*>(this)->at(key); }
  // The key's texts, added empty when the key is new.
  LanguageTexts& operator[](std::string_view key) { return try_emplace(std::string(key)).first->second; }

  // Adds the key with no texts unless it is there; the entry and whether it
  // was added. Entries added may move the others (as a vector's would).
  std::pair<iterator, bool> try_emplace(std::string key) {
    const size_t hash = Hash(key);
    return TryEmplaceHashed(std::move(key), hash);
  }
  std::pair<iterator, bool> TryEmplaceHashed(std::string key, size_t hash);

  // Removes the key; the entries after it keep their order. Rare, so it
  // rebuilds the index.
  size_t erase(std::string_view key);

  // Asks for the slot a key with this hash starts at to be brought into the
  // cache, ahead of a lookup or an insert of that key.
  void Prefetch(size_t hash) const {
    if (!_slots.empty()) __builtin_prefetch(&_slots[hash & _mask]);
  }

  // Room for a text of size bytes, kept as long as the table; the caller
  // fills it and adds it to an entry with LocalText::Stored.
  char* AllocateText(size_t size) { return _texts.Allocate(size); }
  size_t TextBlockCount() const { return _texts.BlockCount(); }

 private:
  // An index slot: the entry's place plus one (0 is a free slot) and the
  // upper bits of its key's hash, so most keys that share a slot's run are
  // told apart without reading their entries.
  struct Slot {
    uint32_t Entry = 0;
    uint32_t HashBits = 0;
  };
  static uint32_t HashBits(size_t hash) { return static_cast<uint32_t>(static_cast<uint64_t>(hash) >> 32); }

  iterator FindHashed(std::string_view key, size_t hash);
  void Rebuild(size_t slotCount);
  void Place(uint32_t entry, size_t hash);

  std::vector<value_type> _entries;
  // Open addressing with linear probing, at most half full.
  std::vector<Slot> _slots;
  size_t _mask = 0;
  TextArena _texts;
};

}  // namespace quenwick
