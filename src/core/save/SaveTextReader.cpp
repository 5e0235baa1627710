/*
 * Turns a stored run or profile text back into record fields. Reader::Walk cuts the text at "$"
 * into sections and each section at ";" into parts, then hands the parts with the section's index
 * to ReadRunSection or ReadProfileSection, which choose the field and the parsing method by that
 * index. Parsing methods return false after noting the fault through Fail, and that ends the walk
 * and becomes the result; an empty optional means the text read to its end. Parts are views into
 * the caller's text, so that text must stay alive and unchanged during the walk.
 */
#include "core/save/SaveTextReader.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/content/CellSyntax.h"
#include "core/save/EventProgress.h"
#include "core/save/LocalDateTime.h"

namespace quenwick {

namespace {

// A fixed list of characters, so the result does not depend on the locale as std::isspace would.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Only narrows the view and copies nothing; a text of blanks alone comes back empty.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Splits at every separator; empty parts are kept or dropped as asked.
void Split(std::string_view text, char separator, bool keepEmpty, std::vector<std::string_view>& parts) {
  // The caller's vector is reused, so parts taken from it earlier are gone after the next call
  // with the same vector.
  parts.clear();
  size_t start = 0;
  while (true) {
    size_t at = text.find(separator, start);
    size_t end = at == std::string_view::npos ? text.size() : at;
    // For "4;;6" this gives "4", "", "6" when empty parts are kept and "4", "6" when they are not.
    // A separator at the very end leaves one more empty part, which follows the same rule.
    if (keepEmpty || end > start) parts.push_back(text.substr(start, end - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
}

// One pass over one text: the current section, its parts and the first fault.
class Reader {
 public:
  // The view is stored, not the characters. One Reader serves one text, since the fault it holds
  // is never cleared.
  Reader(std::string_view text, bool keepEmptyParts) : _text(text), _keepEmpty(keepEmptyParts) {}

  // Calls read(section index, parts) for each section that is not skipped;
  // stops at the first fault.
  template <class ReadSection>
  std::optional<SaveTextError> Walk(ReadSection read) {
    int32_t index = 0;
    size_t start = 0;
    while (start <= _text.size()) {
      size_t at = _text.find('$', start);
      size_t end = at == std::string_view::npos ? _text.size() : at;
      if (end > start) {
        std::string_view piece = _text.substr(start, end - start);
        if (piece.find('@') == std::string_view::npos) {
          // Set before the section is read because Fail copies both values into the error.
          _section = index;
          _offset = start;
          Split(piece, ';', _keepEmpty, _parts);
          // The result is _error itself, so a section reader must return false only after Fail has
          // run; a bare false would come out as an empty optional, which callers take for success.
          if (!read(index, _parts)) return _error;
        }
        // A section skipped for its "@" still uses up an index, but an empty one does not: "5$@$7"
        // gives sections 0 and 2, while "5$$7" gives 0 and 1. A field with nothing to store
        // therefore needs a placeholder, or all later fields shift by one.
        ++index;
      }
      if (at == std::string_view::npos) break;
      start = at + 1;
    }
    return std::nullopt;
  }

  // Returns false so that callers can write "return Fail(...)". The part is copied into a string,
  // which lets the error outlive the text it came from.
  bool Fail(std::string_view part, std::string reason) {
    _error = SaveTextError{_section, _offset, std::string(part), std::move(reason)};
    return false;
  }

  bool Int(std::string_view part, int32_t& value) {
    auto parsed = CellSyntax::ParseInt(part);
    if (!parsed) return Fail(part, "не целое число");
    value = *parsed;
    return true;
  }

  // Ignores letter case and surrounding blanks, so " True " reads as true. The words compared
  // against must be in lower case, as only the stored text is lowered.
  bool Bool(std::string_view part, bool& value) {
    std::string_view text = Trim(part);
    auto equals = [&](std::string_view word) {
      if (text.size() != word.size()) return false;
      for (size_t i = 0; i < word.size(); ++i) {
        // std::tolower is undefined for negative values other than EOF, which a plain char may
        // hold for non-ASCII bytes; hence the cast.
        if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
      }
      return true;
    };
    if (equals("true")) {
      value = true;
    } else if (equals("false")) {
      value = false;
    } else {
      return Fail(part, "не логическое значение");
    }
    return true;
  }

  // Always a point as separator, whatever the device's regional settings.
  bool Float(std::string_view part, float& value) {
    std::string_view text = Trim(part);
    // std::from_chars takes a leading minus but not a plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses text with a tail: "0,5" parses as 0 and stops at the comma, which
    // would otherwise silently lose the fraction.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
      return Fail(part, "не число");
    }
    return true;
  }

  // Parts after the first are ignored. The list can be empty only where empty parts are dropped,
  // as for a section holding just ";".
  bool First(const std::vector<std::string_view>& parts, std::string_view& first) {
    if (parts.empty()) return Fail("", "нет значения");
    first = parts[0];
    return true;
  }

  bool FirstInt(const std::vector<std::string_view>& parts, int32_t& value) {
    std::string_view first;
    return First(parts, first) && Int(first, value);
  }
  bool FirstBool(const std::vector<std::string_view>& parts, bool& value) {
    std::string_view first;
    return First(parts, first) && Bool(first, value);
  }

  // Fills a list of its own and hands it over only after the last part has parsed, so a fault
  // midway leaves the field with its old list.
  bool IntList(const std::vector<std::string_view>& parts, IntList& field) {
    auto list = NewIntList();
    list->reserve(parts.size());
    for (auto part : parts) {
      int32_t value = 0;
      if (!Int(part, value)) return false;
      list->push_back(value);
    }
    field = std::move(list);
    return true;
  }

  // Parts of one map entry, split at "#" with empty parts dropped; parts past
  // the ones the entry uses are not read.
  bool Entry(std::string_view part, size_t minimum, size_t used, std::vector<int32_t>& numbers) {
    Split(part, '#', false, _entry);
    if (_entry.size() < minimum) return Fail(part, "у записи словаря нет ключа или значения");
    // Cut before parsing, so surplus pieces cannot cause a fault: with used at 2, "5#7#x" reads as
    // 5 and 7.
    if (_entry.size() > used) _entry.resize(used);
    numbers.clear();
    for (auto piece : _entry) {
      int32_t value = 0;
      if (!Int(piece, value)) return false;
      numbers.push_back(value);
    }
    return true;
  }

  // Fills a new map entry by entry; build(map, numbers) adds one entry.
  template <class Map, class Build>
  bool MapOf(const std::vector<std::string_view>& parts, size_t minimum, size_t used, std::shared_ptr<Map>& field,
             Build build) {
    auto map = std::make_shared<Map>();
    map->reserve(parts.size());
    std::vector<int32_t> numbers;
    for (auto part : parts) {
      if (!Entry(part, minimum, used, numbers)) return false;
      // A repeated key is a fault, not an overwrite. Reading numbers[0] relies on each caller
      // passing a minimum of at least 1.
      if (map->contains(numbers[0])) return Fail(part, "ключ повторяется");
      if (!build(*map, numbers, part)) return false;
    }
    field = std::move(map);
    return true;
  }

  bool IntIntMap(const std::vector<std::string_view>& parts, IntIntMap& field) {
    return MapOf(parts, 2, 2, field, [](auto& map, const std::vector<int32_t>& n, std::string_view) {
      map.emplace(n[0], n[1]);
      return true;
    });
  }

  // The first number is the key and the rest its list: "4#10#12" gives 4 with [10, 12], and "4"
  // alone gives 4 with an empty list.
  bool IntListMap(const std::vector<std::string_view>& parts, IntListMap& field) {
    return MapOf(parts, 1, SIZE_MAX, field, [](auto& map, const std::vector<int32_t>& n, std::string_view) {
      map.emplace(n[0], std::vector<int32_t>(n.begin() + 1, n.end()));
      return true;
    });
  }

  bool DeathTextNums(const std::vector<std::string_view>& parts, IntStatMap& field) {
    return MapOf(parts, 2, 2, field, [](auto& map, const std::vector<int32_t>& n, std::string_view) {
      // One stored number packs two values, the second in the last two decimal digits: 305 becomes
      // StatScript(3, 5).
      map.emplace(n[0], StatScript(n[1] / 100, n[1] % 100));
      return true;
    });
  }

  bool CharacteristicTriggers(const std::vector<std::string_view>& parts, IntIntIntMap& field) {
    return MapOf(parts, 1, SIZE_MAX, field, [this](auto& map, const std::vector<int32_t>& n, std::string_view part) {
      OrderedMap<int32_t, int32_t> inner;
      for (size_t i = 1; i < n.size(); ++i) {
        // Each number after the outer key packs an inner pair: "3#7012" gives key 3 an inner map
        // of 12 to 7. The remainder keeps the sign, so -7012 gives key -12 with value 7.
        int32_t key = n[i] % 1000;
        if (inner.contains(key)) return Fail(part, "ключ повторяется");
        // Dividing before std::abs keeps the smallest int32_t from overflowing.
        inner.emplace(key, std::abs(n[i] / 1000));
      }
      map.emplace(n[0], std::move(inner));
      return true;
    });
  }

  bool Summary(const std::vector<std::string_view>& parts, std::shared_ptr<NodesSaveDataV1>& field) {
    std::string_view first;
    if (!First(parts, first)) return false;
    // Uses the first ";" part only, splitting it again at "#", so the date text must hold neither
    // character.
    Split(first, '#', false, _summary);
    if (_summary.size() < 4) return Fail(first, "в описании слота меньше четырёх частей");
    auto summary = std::make_shared<NodesSaveDataV1>();
    if (!Int(_summary[0], summary->ChapterNum) || !Int(_summary[1], summary->LastPath)) return false;
    auto time = ParseSaveDateTime(Trim(_summary[2]));
    if (!time) return Fail(_summary[2], "не дата и время");
    summary->SaveTime = *time;
    if (!Bool(_summary[3], summary->FlagEnd)) return false;
    // The fifth piece is optional; a summary of four pieces reads with this flag false.
    summary->FlagProcess = false;
    if (_summary.size() > 4 && !Bool(_summary[4], summary->FlagProcess)) return false;
    field = std::move(summary);
    return true;
  }

 private:
  std::string_view _text;
  bool _keepEmpty;
  int32_t _section = 0;
  size_t _offset = 0;
  std::vector<std::string_view> _parts;
  // Kept apart from _parts, because an entry is split while the loop over _parts is still running.
  std::vector<std::string_view> _entry;
  std::vector<std::string_view> _summary;
  std::optional<SaveTextError> _error;
};

bool ReadRunSection(Reader& in, NodesV2& r, int32_t index, const std::vector<std::string_view>& parts) {
  // The case numbers are the stored format: renumbering or inserting one makes existing texts land
  // in the wrong fields. New fields belong after the last case.
  switch (index) {
    case 0:
      return in.IntList(parts, r.Parameters);
    case 1:
      return in.IntList(parts, r.OpenedPaths);
    case 2:
      return in.IntList(parts, r.Characters);
    case 3:
      return in.IntList(parts, r.Items);
    case 4:
      return in.IntList(parts, r.Skills);
    case 5:
      return in.IntList(parts, r.OpenedResults);
    case 6:
      return in.IntList(parts, r.FinishedRandomEvents);
    case 7:
      return in.IntIntMap(parts, r.StatsProgress);
    case 8:
      return in.FirstInt(parts, r.DieCount);
    case 9:
      return in.FirstInt(parts, r.LastPath);
    case 10:
      return in.FirstInt(parts, r.CurrentMapNum);
    case 11:
      return in.FirstBool(parts, r.Immortal);
    case 12:
      return in.FirstBool(parts, r.RoadEventsActive);
    case 13:
      return in.IntList(parts, r.MapActiveBuildings);
    case 14:
      return in.IntList(parts, r.VisibleParameters);
    case 15:
      return in.IntIntMap(parts, r.HeroChange);
    case 16:
      return in.FirstInt(parts, r.HeroMapFigure);
    case 17:
      return in.IntIntMap(parts, r.MapRandomEventTypeNum);
    case 18:
      return in.IntList(parts, r.OpenedGates);
    case 19:
      return in.IntIntMap(parts, r.PathStartEventChange);
    case 20:
      return in.DeathTextNums(parts, r.DeathTextNums);
    case 21:
      return in.CharacteristicTriggers(parts, r.EventNumChangeWhenCharacteristicX);
    case 22:
      return in.FirstInt(parts, r.NewMapPath);
    case 23:
      return in.IntListMap(parts, r.HeroNewDescription);
    case 24:
      return in.Summary(parts, r.SavesData);
    case 25:
      return in.FirstInt(parts, r.HeroMapFigureOld);
    case 26:
      return in.IntIntMap(parts, r.HeroKnown);
    case 27:
      // Assigned before the check below, so on a fault the record already holds the unreadable
      // progress; the caller's scratch record absorbs that.
      r.FlagProgressData = std::make_shared<std::vector<std::string>>(parts.begin(), parts.end());
      // A progress record that does not read would restart the path on load:
      // the save is as damaged as any other field that does not read.
      if (!EventProgress::Read(*r.FlagProgressData)) return in.Fail("", "запись прогресса события повреждена");
      return true;
    case 28:
      return in.IntList(parts, r.Music);
    case 29:
      return in.FirstInt(parts, r.CurrentFonNum);
    case 30:
      return in.IntList(parts, r.NewOpenedPaths);
    case 31:
      return in.IntList(parts, r.NewClosedPaths);
    default:
      return true;  // written by a later version of the game
  }
}

bool ReadProfileSection(Reader& in, NodesDataV1& p, bool& reservedFlag, int32_t index,
                        const std::vector<std::string_view>& parts) {
  // Declared ahead of the switch because a case label may not jump past an initialized variable;
  // case 10 uses braces for the same reason.
  std::string_view first;
  switch (index) {
    case 0:
      return in.IntList(parts, p.Titles);
    case 1:
      return in.IntList(parts, p.OpenedResults);
    case 2:
      return in.FirstBool(parts, p.ShowResults);
    case 3:
      return in.FirstInt(parts, p.LastTitle);
    case 4:
      return in.First(parts, first) && in.Float(first, p.MusicVolume);
    case 5:
      return in.First(parts, first) && in.Float(first, p.SoundVolume);
    case 6:
      if (!in.First(parts, first)) return false;
      // Taken exactly as stored, with no trimming and no check against known languages.
      p.Language = std::string(first);
      return true;
    case 7:
      return in.FirstBool(parts, p.WeatherEffects);
    case 8:
      return in.IntList(parts, p.OpenedFinals);
    case 9:
      return in.FirstInt(parts, p.DieCount);
    case 10: {
      int32_t flag = 0;
      if (!in.FirstInt(parts, flag)) return false;
      // Only 1 sets the flag; other integers read as false, and a part that is not an integer is a
      // fault.
      reservedFlag = flag == 1;
      return true;
    }
    case 11:
      return in.FirstBool(parts, p.FonAnimations);
    case 12:
      return in.FirstInt(parts, p.FontNum);
    case 13:
      return in.IntListMap(parts, p.RandomDataProgress);
    case 14:
      return in.FirstInt(parts, p.TextSize);
    default:
      return true;
  }
}

}  // namespace

std::string SaveTextError::Describe() const {
  // Both numbers locate the section, not the bad part inside it, and the offset counts bytes, not
  // letters.
  return "раздел " + std::to_string(Section) + " (символ " + std::to_string(Offset) + "), часть \"" + Part +
         "\": " + Reason;
}

std::optional<SaveTextError> SaveTextReader::Run(NodesV2& record, std::string_view text) {
  // Empty parts are kept here, so a part's position within its section is preserved.
  Reader in(text, true);
  return in.Walk([&](int32_t index, const std::vector<std::string_view>& parts) {
    return ReadRunSection(in, record, index, parts);
  });
}

std::optional<SaveTextError> SaveTextReader::Profile(NodesDataV1& profile, bool& reservedFlag, std::string_view text) {
  // Empty parts are dropped here, so "1;;2" reads as the list 1, 2.
  Reader in(text, false);
  return in.Walk([&](int32_t index, const std::vector<std::string_view>& parts) {
    return ReadProfileSection(in, profile, reservedFlag, index, parts);
  });
}

}  // namespace quenwick
