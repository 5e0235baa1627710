#include "core/save/SaveTextWriter.h"

#include <algorithm>
#include <charconv>

#include "core/state/GameManager.h"

namespace quenwick {

namespace {

// The texts can grow to tens of kilobytes in a long story: appending through
// to_chars keeps an autosave close to the cost of storing the text.
class TextBuilder {
 public:
  // Digits go straight into the buffer: small appends through the string
  // cost more than the numbers themselves.
  explicit TextBuilder(size_t expected) { _text.resize(expected); }

  void Int(int32_t value) {
    Ensure(11);
    _length = static_cast<size_t>(std::to_chars(_text.data() + _length, _text.data() + _text.size(), value).ptr -
                                  _text.data());
  }
  void Float(float value) {
    Ensure(32);
    _length = static_cast<size_t>(std::to_chars(_text.data() + _length, _text.data() + _text.size(), value).ptr -
                                  _text.data());
  }
  void Bool(bool value) { Append(value ? "True" : "False"); }
  void Char(char c) {
    Ensure(1);
    _text[_length++] = c;
  }
  void Empty() { Char('@'); }
  void End() { Char('$'); }
  void Append(std::string_view value) {
    Ensure(value.size());
    value.copy(_text.data() + _length, value.size());
    _length += value.size();
  }

  // The separators cannot be escaped, so they are left out of a string rather
  // than let one stray character shift every later section.
  void String(std::string_view value) {
    for (char c : value) {
      if (c != '$' && c != ';' && c != '@') Char(c);
    }
  }

  size_t Length() const { return _length; }

  std::string Take() {
    _text.resize(_length);
    return std::move(_text);
  }

  template <class Items, class Write>
  void List(const std::shared_ptr<Items>& items, Write write) {
    if (items) {
      Elements(*items, write);
    } else {
      Empty();
    }
  }

  template <class Items, class Write>
  void Elements(const Items& items, Write write) {
    if (items.empty()) {
      Empty();
      return;
    }
    bool first = true;
    for (const auto& item : items) {
      if (!first) Char(';');
      first = false;
      write(item);
    }
  }

  void IntList(const std::shared_ptr<std::vector<int32_t>>& items) {
    if (items) {
      Ints(*items);
    } else {
      Empty();
    }
  }
  // The long lists (results seen, events played) are most of a run's text:
  // room for all of them is made once, then the digits are written unchecked.
  void Ints(const std::vector<int32_t>& items) {
    if (items.empty()) {
      Empty();
      return;
    }
    Ensure(items.size() * 12);
    char* out = _text.data() + _length;
    for (size_t i = 0; i < items.size(); ++i) {
      if (i > 0) *out++ = ';';
      out = std::to_chars(out, out + 11, items[i]).ptr;
    }
    _length = static_cast<size_t>(out - _text.data());
  }
  void IntIntMap(const std::shared_ptr<OrderedMap<int32_t, int32_t>>& map) {
    List(map, [&](const auto& entry) {
      Int(entry.first);
      Char('#');
      Int(entry.second);
    });
  }
  void IntListMap(const std::shared_ptr<OrderedMap<int32_t, std::vector<int32_t>>>& map) {
    List(map, [&](const auto& entry) {
      Int(entry.first);
      for (int32_t value : entry.second) {
        Char('#');
        Int(value);
      }
    });
  }

  void Ensure(size_t more) {
    if (_length + more > _text.size()) _text.resize(std::max(_text.size() * 2, _length + more));
  }

 private:
  std::string _text;
  size_t _length = 0;
};

// Packed numbers wrap like the game's integer arithmetic: a text must always
// read back, even when an out-of-range value cannot round-trip.
int32_t Pack(int32_t high, int32_t factor, int32_t low) {
  return static_cast<int32_t>(static_cast<uint32_t>(high) * static_cast<uint32_t>(factor) + static_cast<uint32_t>(low));
}

size_t ExpectedRunSize(const NodesV2& record) {
  size_t entries = 0;
  for (const auto* list : {&record.Parameters, &record.OpenedPaths, &record.Characters, &record.Items, &record.Skills,
                           &record.OpenedResults, &record.FinishedRandomEvents, &record.MapActiveBuildings,
                           &record.VisibleParameters, &record.OpenedGates}) {
    if (*list) entries += (*list)->size();
  }
  if (record.StatsProgress) entries += 2 * record.StatsProgress->size();
  return 256 + entries * 8;
}

}  // namespace

std::string SaveTextWriter::Run(const NodesV2& record) { return Run(record, LocalNow()); }

std::string SaveTextWriter::Run(const NodesV2& record, LocalDateTime saveTime) {
  TextBuilder out(ExpectedRunSize(record));
  out.IntList(record.Parameters);
  out.End();
  out.IntList(record.OpenedPaths);
  out.End();
  out.IntList(record.Characters);
  out.End();
  out.IntList(record.Items);
  out.End();
  out.IntList(record.Skills);
  out.End();
  out.IntList(record.OpenedResults);
  out.End();
  out.IntList(record.FinishedRandomEvents);
  out.End();
  out.IntIntMap(record.StatsProgress);
  out.End();
  out.Int(record.DieCount);
  out.End();
  out.Int(record.LastPath);
  out.End();
  out.Int(record.CurrentMapNum);
  out.End();
  out.Bool(record.Immortal);
  out.End();
  out.Bool(record.RoadEventsActive);
  out.End();
  out.IntList(record.MapActiveBuildings);
  out.End();
  out.IntList(record.VisibleParameters);
  out.End();
  out.IntIntMap(record.HeroChange);
  out.End();
  out.Int(record.HeroMapFigure);
  out.End();
  out.IntIntMap(record.MapRandomEventTypeNum);
  out.End();
  out.IntList(record.OpenedGates);
  out.End();
  out.IntIntMap(record.PathStartEventChange);
  out.End();
  out.List(record.DeathTextNums, [&](const auto& entry) {
    out.Int(entry.first);
    out.Char('#');
    out.Int(Pack(entry.second.Key, 100, entry.second.Value));
  });
  out.End();
  out.List(record.EventNumChangeWhenCharacteristicX, [&](const auto& entry) {
    out.Int(entry.first);
    for (const auto& [key, value] : entry.second) {
      out.Char('#');
      out.Int(Pack(value, 1000, key));
    }
  });
  out.End();
  out.Int(record.NewMapPath);
  out.End();
  out.IntListMap(record.HeroNewDescription);
  out.End();

  // The summary describes the run as the slot list will show it, so it comes
  // from the moment of saving rather than from the record's own summary.
  const bool onOpenedPath = record.OpenedPaths && std::find(record.OpenedPaths->begin(), record.OpenedPaths->end(),
                                                            record.LastPath) != record.OpenedPaths->end();
  out.Int(GameManager::ChapterNum);
  out.Char('#');
  out.Int(record.LastPath);
  out.Char('#');
  out.String(FormatLocalDateTime(saveTime));
  out.Char('#');
  out.Bool(!onOpenedPath);
  out.Char('#');
  out.Bool(GameManager::GameProcess);
  out.End();

  out.Int(record.HeroMapFigureOld);
  out.End();
  out.IntIntMap(record.HeroKnown);
  out.End();
  const size_t beforeProgress = out.Length();
  out.List(record.FlagProgressData, [&](const std::string& value) { out.String(value); });
  if (out.Length() == beforeProgress) out.Empty();
  out.End();
  out.Ints(GameManager::MusicTracks);
  out.End();
  out.Int(record.CurrentFonNum);
  out.End();
  out.IntList(record.NewOpenedPaths);
  out.End();
  out.IntList(record.NewClosedPaths);
  return out.Take();
}

std::string SaveTextWriter::Profile(const NodesDataV1& profile, bool reservedFlag) {
  TextBuilder out(128);
  out.IntList(profile.Titles);
  out.End();
  out.IntList(profile.OpenedResults);
  out.End();
  out.Bool(profile.ShowResults);
  out.End();
  out.Int(profile.LastTitle);
  out.End();
  out.Float(profile.MusicVolume);
  out.End();
  out.Float(profile.SoundVolume);
  out.End();
  const size_t beforeLanguage = out.Length();
  if (profile.Language) out.String(*profile.Language);
  if (out.Length() == beforeLanguage) out.Empty();
  out.End();
  out.Bool(profile.WeatherEffects);
  out.End();
  out.IntList(profile.OpenedFinals);
  out.End();
  out.Int(profile.DieCount);
  out.End();
  out.Char(reservedFlag ? '1' : '0');
  out.End();
  out.Bool(profile.FonAnimations);
  out.End();
  out.Int(profile.FontNum);
  out.End();
  out.IntListMap(profile.RandomDataProgress);
  // Only a changed text size adds its section, so a profile that keeps the
  // written size reads as it always has, to any version of the game.
  if (profile.TextSize != 0) {
    out.End();
    out.Int(profile.TextSize);
  }
  return out.Take();
}

}  // namespace quenwick
