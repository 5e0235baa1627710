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
  explicit TextBuilder(size_t expected) { _text.reserve(expected); }

  void Int(int32_t value) {
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof(digits), value).ptr;
    _text.append(digits, end);
  }
  void Float(float value) {
    char digits[32];
    auto end = std::to_chars(digits, digits + sizeof(digits), value).ptr;
    _text.append(digits, end);
  }
  void Bool(bool value) { _text.append(value ? "True" : "False"); }
  void Char(char c) { _text.push_back(c); }
  void Empty() { _text.push_back('@'); }
  void End() { _text.push_back('$'); }

  // The separators cannot be escaped, so they are left out of a string rather
  // than let one stray character shift every later section.
  void String(std::string_view value) {
    for (char c : value) {
      if (c != '$' && c != ';' && c != '@') _text.push_back(c);
    }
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
    List(items, [&](int32_t value) { Int(value); });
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

  std::string& Text() { return _text; }

 private:
  std::string _text;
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
  const size_t beforeProgress = out.Text().size();
  out.List(record.FlagProgressData, [&](const std::string& value) { out.String(value); });
  if (out.Text().size() == beforeProgress) out.Empty();
  out.End();
  out.Elements(GameManager::MusicTracks, [&](int32_t track) { out.Int(track); });
  out.End();
  out.Int(record.CurrentFonNum);
  out.End();
  out.IntList(record.NewOpenedPaths);
  out.End();
  out.IntList(record.NewClosedPaths);
  return std::move(out.Text());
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
  const size_t beforeLanguage = out.Text().size();
  if (profile.Language) out.String(*profile.Language);
  if (out.Text().size() == beforeLanguage) out.Empty();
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
  return std::move(out.Text());
}

}  // namespace quenwick
