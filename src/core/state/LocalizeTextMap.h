#pragma once

#include <cstddef>
#include <string>

#include "core/state/LanguageTexts.h"
#include "core/state/OrderedMap.h"
#include "core/state/TextArena.h"

namespace quenwick {

// The localisation table: texts by key, then by language. It is the largest
// map by far and is sized before it is read, so its entries sit in one block
// rather than in small deque pieces, and it keeps the bytes of every text the
// loader puts in it (see TextArena), the entries holding views of them.
//
// It cannot be copied, so no copy holds views into another table's bytes;
// copy an entry's LanguageTexts instead, which owns what it copies.
class LocalizeTextMap : public CompactOrderedMap<std::string, LanguageTexts> {
 public:
  LocalizeTextMap() = default;
  LocalizeTextMap(const LocalizeTextMap&) = delete;
  LocalizeTextMap& operator=(const LocalizeTextMap&) = delete;
  LocalizeTextMap(LocalizeTextMap&&) = default;
  LocalizeTextMap& operator=(LocalizeTextMap&&) = default;

  // Room for a text of size bytes, kept as long as the table; the caller
  // fills it and adds it to an entry with LocalText::Stored.
  char* AllocateText(size_t size) { return _texts.Allocate(size); }

  size_t TextBlockCount() const { return _texts.BlockCount(); }

 private:
  TextArena _texts;
};

}  // namespace quenwick
