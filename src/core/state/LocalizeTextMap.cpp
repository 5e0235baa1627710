#include "core/state/LocalizeTextMap.h"

#include <algorithm>
#include <bit>

namespace quenwick {

namespace {

const size_t MIN_SLOTS = 16;

// At most half the slots are in use, so probe runs stay short.
size_t SlotsFor(size_t count) { return std::bit_ceil(std::max(MIN_SLOTS, count * 2)); }

}  // namespace

void LocalizeTextMap::reserve(size_t count) {
  _entries.reserve(count);
  if (SlotsFor(count) > _slots.size()) Rebuild(SlotsFor(count));
}

LocalizeTextMap::iterator LocalizeTextMap::FindHashed(std::string_view key, size_t hash) {
  if (_slots.empty()) return end();
  const uint32_t bits = HashBits(hash);
  for (size_t at = hash & _mask;; at = (at + 1) & _mask) {
    const Slot& slot = _slots[at];
    if (slot.Entry == 0) return end();
    if (slot.HashBits == bits && _entries[slot.Entry - 1].first == key) return &_entries[slot.Entry - 1];
  }
}

LanguageTexts& LocalizeTextMap::at(std::string_view key) {
  auto entry = find(key);
  if (entry == end()) throw std::out_of_range("no localisation key " + std::string(key));
  return entry->second;
}

std::pair<LocalizeTextMap::iterator, bool> LocalizeTextMap::TryEmplaceHashed(std::string key, size_t hash) {
  if (SlotsFor(_entries.size() + 1) > _slots.size()) Rebuild(SlotsFor(_entries.size() + 1) * 2);
  // One walk along the run: it ends at the key or at the free slot it takes.
  const uint32_t bits = HashBits(hash);
  size_t at = hash & _mask;
  for (;; at = (at + 1) & _mask) {
    const Slot& slot = _slots[at];
    if (slot.Entry == 0) break;
    if (slot.HashBits == bits && _entries[slot.Entry - 1].first == key) return {&_entries[slot.Entry - 1], false};
  }
  _entries.emplace_back(std::move(key), LanguageTexts());
  _slots[at] = {static_cast<uint32_t>(_entries.size()), bits};
  return {&_entries.back(), true};
}

size_t LocalizeTextMap::erase(std::string_view key) {
  auto entry = find(key);
  if (entry == end()) return 0;
  _entries.erase(_entries.begin() + (entry - begin()));
  Rebuild(_slots.size());
  return 1;
}

void LocalizeTextMap::Rebuild(size_t slotCount) {
  _slots.assign(slotCount, Slot());
  _mask = slotCount - 1;
  for (size_t i = 0; i < _entries.size(); ++i) Place(static_cast<uint32_t>(i + 1), Hash(_entries[i].first));
}

void LocalizeTextMap::Place(uint32_t entry, size_t hash) {
  size_t at = hash & _mask;
  while (_slots[at].Entry != 0) at = (at + 1) & _mask;
  _slots[at] = {entry, HashBits(hash)};
}

}  // namespace quenwick
