/*
 * Fills GameManager's dictionaries from the one-file tables. Each loader first puts a new, empty
 * container in place, then lets the reader call it back row by row; the reader has already dropped
 * rows with too few cells, so the fixed cell indexes are in range. A row with an unreadable number
 * is skipped after its report, and a repeated key is reported and leaves the first row's entry
 * standing.
 */
#include "core/content/ContentTables.h"

#include <memory>
#include <unordered_set>

#include "core/state/GameManager.h"

namespace quenwick {

namespace {

// Quotes the key cell as written rather than the number read from it. Needs a current row, so call
// it only from a row callback.
std::string Duplicate(std::string_view what, const ContentTableReader& reader) {
  return "Ключ " + std::string(what) + " '" + std::string(reader.Cell(0)) + "' уже существует";
}

// Tables of a number and a count or flag: characters, titles, skills, chapter ends.
void LoadIntPairs(const std::optional<TextResource>& file, std::string_view table, std::string_view what,
                  std::shared_ptr<IntMap>& target, ContentTableReader& reader) {
  // Replaced even when there is no file, so the table ends up empty rather than keeping the
  // entries of an earlier load.
  target = std::make_shared<IntMap>();
  auto& map = *target;
  reader.Read(file, table, 2, [&] {
    int32_t key = 0, value = 0;
    if (!reader.Ints({{0, &key}, {1, &value}})) return;
    // try_emplace does not overwrite: after rows 5, 1 and 5, 3 the map still holds 1 for key 5,
    // and the second row is reported.
    if (!map.try_emplace(key, value).second) reader.Report(Duplicate(what, reader));
  });
}

// Tables of one number per row: items and game finals.
void LoadNumbers(const std::optional<TextResource>& file, std::string_view table, std::string_view what,
                 std::shared_ptr<std::vector<int32_t>>& target, ContentTableReader& reader) {
  target = std::make_shared<std::vector<int32_t>>();
  // The vector keeps file order and the set finds repeats: rows 3, 1, 3 give the list 3, 1 and one
  // report.
  std::unordered_set<int32_t> seen;
  reader.Read(file, table, 1, [&] {
    int32_t number = 0;
    if (!reader.Ints({{0, &number}})) return;
    if (!seen.insert(number).second) {
      reader.Report(Duplicate(what, reader));
      return;
    }
    target->push_back(number);
  });
}

void LoadCharacteristics(const std::optional<TextResource>& file, ContentTableReader& reader) {
  GameManager::CharacteristicsText = std::make_shared<ContentMap<Characteristics>>();
  auto& map = *GameManager::CharacteristicsText;
  reader.Read(file, "характеристики", 4, [&] {
    int32_t key = 0, isDeath = 0, startValue = 0, deathFon = 0;
    if (!reader.Ints({{0, &key}, {1, &isDeath}, {2, &startValue}, {3, &deathFon}})) return;
    // Looked up before the record is made, so a repeated row costs no allocation.
    if (map.contains(key)) {
      reader.Report(Duplicate("характеристики", reader));
      return;
    }
    map.emplace(key, std::make_shared<Characteristics>(isDeath, startValue, deathFon));
  });
}

void LoadCards(const std::optional<TextResource>& file, ContentTableReader& reader) {
  GameManager::CardsText = std::make_shared<OrderedMap<std::string, std::shared_ptr<Cards>>>();
  auto& map = *GameManager::CardsText;
  reader.Read(file, "карточки", 3, [&] {
    int32_t animType = 0;
    float animSpeed = 0.0f;
    // The result is kept instead of returning at once, so that the speed cell is read too and both
    // faults show up in one load.
    bool typeRead = reader.Ints({{1, &animType}});
    // Float must stand on the left: after `!typeRead ||` it would be skipped when the type is bad,
    // and its report lost.
    if (!reader.Float(2, animSpeed) || !typeRead) return;
    // This table is keyed by text, so the first cell is not parsed as a number and needs its own
    // string.
    std::string key(reader.Cell(0));
    if (map.contains(key)) {
      reader.Report(Duplicate("карточки", reader));
      return;
    }
    map.emplace(std::move(key), std::make_shared<Cards>(animType, animSpeed));
  });
}

void LoadPaths(const std::optional<TextResource>& file, ContentTableReader& reader) {
  GameManager::PathsText = std::make_shared<ContentMap<Paths>>();
  auto& map = *GameManager::PathsText;
  reader.Read(file, "пути", 4, [&] {
    int32_t key = 0, eventNum = 0;
    if (!reader.Ints({{0, &key}, {1, &eventNum}})) return;
    // Checked before the list cells are parsed, so a dropped duplicate adds no reports about its
    // conditions and effects.
    if (map.contains(key)) {
      reader.Report(Duplicate("пути", reader));
      return;
    }
    // Two separate statements keep the reports in cell order; as arguments of one call, the lists
    // could be parsed in either order.
    auto conditions = reader.Conditions(2);
    auto stats = reader.Effects(3);
    map.emplace(key, std::make_shared<Paths>(eventNum, std::move(conditions), std::move(stats)));
  });
}

void LoadStatuses(const std::optional<TextResource>& file, ContentTableReader& reader) {
  GameManager::StatusesText = std::make_shared<ContentMap<StatusScript>>();
  auto& map = *GameManager::StatusesText;
  reader.Read(file, "статусы", 3, [&] {
    int32_t key = 0, point = 0;
    if (!reader.Ints({{0, &key}, {1, &point}})) return;
    if (map.contains(key)) {
      reader.Report(Duplicate("статуса", reader));
      return;
    }
    // Cell gives a view into the file's text, so the record gets its own copy of the string.
    map.emplace(key, std::make_shared<StatusScript>(point, std::string(reader.Cell(2))));
  });
}

void LoadGameFinalInfo(const std::optional<TextResource>& file, ContentTableReader& reader) {
  GameManager::GameFinalInfoText = std::make_shared<ContentMap<GameFinalInfo>>();
  auto& map = *GameManager::GameFinalInfoText;
  reader.Read(file, "инфо финала", 3, [&] {
    int32_t key = 0, imageNum = 0;
    if (!reader.Ints({{0, &key}, {1, &imageNum}})) return;
    if (map.contains(key)) {
      reader.Report(Duplicate("инфо финала", reader));
      return;
    }
    // The conditions are parsed only once the key is known to be new, so bad pieces are reported
    // just for rows that are kept.
    map.emplace(key, std::make_shared<GameFinalInfo>(imageNum, reader.Conditions(2)));
  });
}

}  // namespace

// The order of calls is the order in which faults reach the reader's list. In the shared loaders
// the first name is the table's, used to give a fault's place, and the second is the wording for a
// repeated key.
void LoadSingleFileTables(const LangSystem& loader, ContentTableReader& reader) {
  LoadCharacteristics(loader.CharacteristicsFile, reader);
  LoadIntPairs(loader.CharactersFile, "персонажи", "персонажа", GameManager::CharactersText, reader);
  LoadCards(loader.CardsFile, reader);
  LoadIntPairs(loader.TitlesFile, "титулы", "титула", GameManager::TitlesText, reader);
  LoadNumbers(loader.ItemsFile, "предметы", "предмета", GameManager::ItemsText, reader);
  LoadIntPairs(loader.SkillsFile, "навыки", "навыка", GameManager::SkillsText, reader);
  LoadPaths(loader.PathsFile, reader);
  LoadStatuses(loader.StatusesFile, reader);
  LoadGameFinalInfo(loader.GameFinalInfoFile, reader);
  LoadIntPairs(loader.ChapterEndsFile, "концовки глав", "концовки главы", GameManager::ChapterEndsText, reader);
  LoadNumbers(loader.GameFinalsFile, "финалы игры", "финала игры", GameManager::GameFinalsText, reader);
}

}  // namespace quenwick
