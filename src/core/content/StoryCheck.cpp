/*
 * Reads the tables of a story a second time, apart from the game's loader, and lists what is wrong
 * in them as diagnostics with a file, line and cell. One checker object does a run: it first
 * parses the tables into its own rows, then walks those rows to check list operands, event chains,
 * texts, pictures, reach and maps. The reading steps come first because the checks look numbers up
 * across tables. Findings pile up in one shared list and are sorted into file order at the end. A
 * second entry point runs the same steps but returns the event numbers found reachable.
 */
#include "core/content/StoryCheck.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "core/content/CellSyntax.h"
#include "core/content/ContentTableReader.h"
#include "core/content/TableText.h"
#include "core/state/GameManager.h"

namespace quenwick {

namespace {

using Severity = StoryDiagnostic::Severity;
using GM = GameManager;

// Add takes the severity of a finding from this table, so a new code needs a row here before a
// check uses it. Without one the diagnostic keeps the level it was constructed with.
const std::vector<StoryCheckCode> CODES = {
    {"QW001", Severity::Error, "a key (number, name or text key) that is already in its table"},
    {"QW002", Severity::Error, "a cell or a piece of a list that is not a number"},
    {"QW003", Severity::Error, "a row with fewer cells than its table has columns"},
    {"QW004", Severity::Error, "a line feed without a carriage return, which does not end a row"},
    {"QW005", Severity::Error, "an answer or a result of an event or answer that does not exist"},
    {"QW006", Severity::Error, "a story folder without localisation files"},
    {"QW007", Severity::Warning, "a row with more cells than its table has columns"},
    {"QW008", Severity::Warning, "an empty piece in a list (a stray `$`, `#` or `;`)"},
    {"QW009", Severity::Warning, "what the loader warns of: a byte order mark, a pause longer than ten minutes"},
    {"QW010", Severity::Error, "an effect opcode the game does not know"},
    {"QW011", Severity::Error, "a condition key in an effect list, where only effects act"},
    {"QW012", Severity::Error, "a condition key the game does not know, or an effect in a condition list"},
    {"QW013", Severity::Error, "a cell longer than 1 MiB, whose row the loader refuses"},
    {"QW020", Severity::Error, "a next event or a path's first event that does not exist"},
    {"QW021", Severity::Error, "an operand naming something the story does not define"},
    {"QW022", Severity::Error, "a speaker who is not in the characters table"},
    {"QW030", Severity::Error, "a text the game looks up that no table has"},
    {"QW031", Severity::Error, "a text key with no text in one of the story's languages"},
    {"QW032", Severity::Warning, "a story language the game's interface texts are not written in"},
    {"QW040", Severity::Error, "a picture the game looks up that exists nowhere"},
    {"QW050", Severity::Warning, "an event no path start, draw or jump reaches"},
    {"QW051", Severity::Warning, "an event whose answers can all be filtered out by their conditions"},
    {"QW052", Severity::Error, "an event without any answer"},
    {"QW053", Severity::Error, "an answer without any result"},
    {"QW054", Severity::Warning, "an answer whose results can all be filtered out by their conditions"},
    {"QW055", Severity::Error, "a result that leads nowhere: no next event, map, draw, chapter end or final"},
    {"QW056", Severity::Error, "a road event's result that does not send the hero back to the map"},
    {"QW060", Severity::Error, "a path opened in play that has no point on any map"},
    {"QW061", Severity::Error, "a map gate whose passage has no gate on the other side"},
    {"QW062", Severity::Error, "a map point or gate the roads do not join to the map's start"},
    {"QW070", Severity::Warning, "a showcase video that game.json names and no folder has"},
};

// Splits the opcodes from 1 to LAST_OPCODE in two: the 18 numbers here are conditions and the
// other 46 count as effects through IsEffect. A new condition left out of this set would be
// accepted in effect lists and reported in condition lists.
const std::set<int32_t> CONDITION_KEYS = {3, 4, 7, 8, 15, 16, 18, 22, 23, 30, 41, 42, 51, 58, 59, 60, 62, 63};
// The message in CheckEffect spells the range out as "1 to 64", so it has to change together with
// this number.
constexpr int32_t LAST_OPCODE = 64;

// So 5 is an effect, 41 is not because it is a condition key, and 0 and 65 are neither.
bool IsEffect(int32_t key) { return key >= 1 && key <= LAST_OPCODE && !CONDITION_KEYS.contains(key); }

std::string Num(int32_t n) { return std::to_string(n); }

struct Place {
  const std::string* File = nullptr;
  int32_t Line = 0;
};

// A list cell with where it is, for the checks that read its pairs.
struct ListCell {
  // IsCondition tells which of the two lists below was filled; the other stays empty. Cell is
  // counted from 1, as the diagnostics show it.
  Place At;
  int32_t Cell = 0;
  bool IsCondition = false;
  ConditionList Conditions;
  EffectList Effects;
};

struct EventRow {
  Place At;
  int32_t Num = 0, Location = 0, Hero = 0, Type = 0;
  ListCell Conditions, Effects;
  // Positions in _answers, not answer numbers. The vector grows while the tables are read, which
  // would break pointers into it but leaves positions good.
  std::vector<size_t> Answers;
};
struct AnswerRow {
  Place At;
  int32_t Event = 0, Num = 0;
  std::string Image;
  ListCell Conditions, Effects;
  // Positions in _results, for the same reason as the answers of an event.
  std::vector<size_t> Results;
};
struct ResultRow {
  Place At;
  int32_t Event = 0, Answer = 0, Num = 0, Next = 0;
  ListCell Conditions, Effects;
};
struct KeyRow {
  Place At;
  // Language -> 1-based cell of its text.
  std::map<std::string, int32_t> Texts;
};
// Ints[0] is the row's own number in the tables keyed by number. A card is keyed by its name
// instead, so its Ints[0] is the card's type.
struct SmallRow {
  Place At;
  std::vector<int32_t> Ints;
};

// Serves one run. The rows read stay in the members, so a second Run on the same object would find
// each key already taken and report it as a duplicate. It keeps references to the tables and the
// world, which must outlive it.
class Checker {
 public:
  // An empty resultPossible means that no result is ruled out when CheckReach follows the story.
  Checker(const LangSystem& tables, const StoryWorld& world, std::function<bool(int32_t)> resultPossible = {})
      : _tables(tables), _world(world), _resultPossible(std::move(resultPossible)) {}

  std::vector<StoryDiagnostic> Run() {
    // Ends the run with this one finding, as LangSystem::Load also gives up on a story without
    // localisation. Nothing else is read, so Reached() is empty after such a run.
    if (_tables.LocalizationFiles.empty()) {
      Add({}, 0, "QW006", "the story has no localisation files (localization*.txt)");
      return Sorted();
    }
    // The three reading steps must come before the checks: CheckLists, for one, looks up effects
    // of an event in the items, paths and chapter ends, which are read last. A check moved ahead
    // of them would report defined things as missing.
    ReadLocalization();
    ReadStory();
    ReadSmallTables();
    CheckLists();
    CheckEvents();
    CheckTexts();
    CheckPictures();
    CheckReach();
    CheckMaps();
    return Sorted();
  }

 private:
  // ---- reporting -------------------------------------------------------------

  void Add(Place at, int32_t cell, const char* code, std::string text) {
    StoryDiagnostic diagnostic;
    // A finding without a place keeps an empty file name, which Rank puts ahead of the others.
    if (at.File != nullptr) diagnostic.File = *at.File;
    diagnostic.Line = at.Line;
    diagnostic.Cell = cell;
    diagnostic.Code = code;
    for (const auto& row : CODES) {
      // The string_view makes this a comparison of the text; two plain character pointers would be
      // compared by address.
      if (code == std::string_view(row.Code)) diagnostic.Level = row.Level;
    }
    diagnostic.Text = std::move(text);
    _found.push_back(std::move(diagnostic));
  }

  // Orders the findings by file, then line, then cell. The sort is stable, so two findings on the
  // same cell stay in the order the checks made them.
  std::vector<StoryDiagnostic> Sorted() {
    std::stable_sort(_found.begin(), _found.end(), [this](const StoryDiagnostic& a, const StoryDiagnostic& b) {
      const int rankA = Rank(a.File), rankB = Rank(b.File);
      if (rankA != rankB) return rankA < rankB;
      if (a.Line != b.Line) return a.Line < b.Line;
      return a.Cell < b.Cell;
    });
    // Empties _found, so this is the last step of a run. A member is not moved out on a plain
    // return, hence the explicit move; without it the whole list would be copied.
    return std::move(_found);
  }
  // Files rank by when they were first scanned: 0, 1, 2 and so on. A name that was never scanned
  // gets 1 << 20, which places its findings after those of the scanned tables.
  int Rank(const std::string& file) const {
    if (file.empty()) return -1;
    auto found = _fileRank.find(file);
    return found == _fileRank.end() ? 1 << 20 : found->second;
  }

  // ---- reading ---------------------------------------------------------------

  // Calls onRow(place, cells) for every row with at least `columns` cells.
  template <class OnRow>
  void Scan(const std::vector<TextResource>& files, size_t columns, OnRow onRow) {
    // The same onRow serves each file in turn, so a table split over several files is checked as
    // one and a key repeated in a later file is still a duplicate.
    for (const auto& file : files) ScanFile(file, columns, onRow);
  }
  template <class OnRow>
  void Scan(const std::optional<TextResource>& file, size_t columns, OnRow onRow) {
    // An absent table is no finding in itself. It leaves its map empty, and the operands that name
    // something from it are then reported as undefined.
    if (file) ScanFile(*file, columns, onRow);
  }
  // Filters rows before a check sees them. A row with too few cells or an oversized one is
  // reported and dropped, so onRow can index the first `columns` cells without testing the size.
  // Extra cells are only reported, and that row still goes through.
  template <class OnRow>
  void ScanFile(const TextResource& file, size_t columns, OnRow& onRow) {
    // The size is taken before the insertion, so the first file gets 0 and the next 1. A name
    // already ranked keeps its number.
    _fileRank.try_emplace(file.Name, static_cast<int>(_fileRank.size()));
    TableText rows(file.Text);
    bool loneLineFeed = false;
    while (rows.Next()) {
      const Place at{&file.Name, rows.Line()};
      // The flag limits this to one finding per file, however many rows are read after the first
      // lone line feed shows up.
      if (!loneLineFeed && rows.LoneLineFeedLine() > 0) {
        loneLineFeed = true;
        Add({&file.Name, rows.LoneLineFeedLine()}, 0, "QW004",
            "a line feed without a carriage return does not end the row: save the file with \"\\r\\n\" line ends");
      }
      const auto& cells = rows.Cells();
      if (cells.size() < columns) {
        Add(at, 0, "QW003",
            "the row has " + Num(static_cast<int32_t>(cells.size())) + (cells.size() == 1 ? " cell" : " cells") +
                ", the table needs " + Num(static_cast<int32_t>(columns)));
        continue;
      }
      // Comes before the count of extra cells, so a row the game refuses anyway is not also
      // reported for its width.
      if (Oversized(at, cells)) continue;
      // The localisation table sizes itself by its header; columns 0 means "any".
      if (columns > 1 && cells.size() > columns) {
        // Points at the first extra cell: with 6 columns and 8 cells the finding is on cell 7.
        Add(at, static_cast<int32_t>(columns) + 1, "QW007",
            "the row has " + Num(static_cast<int32_t>(cells.size())) + " cells, the table has " +
                Num(static_cast<int32_t>(columns)) + " columns: the extra ones are ignored");
      }
      onRow(at, cells);
    }
  }

  // The loader skips a row with a cell over its limit, so the checks that
  // follow do not see it either.
  bool Oversized(Place at, const std::vector<std::string_view>& cells) {
    // Stops at the first cell over the limit, since one is enough to lose the row. A cell of
    // exactly MAX_CELL_BYTES still passes.
    for (size_t i = 0; i < cells.size(); ++i) {
      if (cells[i].size() <= ContentTableReader::MAX_CELL_BYTES) continue;
      Add(at, static_cast<int32_t>(i) + 1, "QW013",
          "the cell is " + std::to_string(cells[i].size()) + " bytes long, over the limit of " +
              std::to_string(ContentTableReader::MAX_CELL_BYTES) + " bytes: the game skips the row");
      return true;
    }
    return false;
  }

  // Takes the index from 0 but reports the cell from 1, so a bad cells[0] is shown as cell 1. The
  // caller must have made sure that the index exists.
  bool Int(Place at, const std::vector<std::string_view>& cells, size_t index, int32_t& value) {
    if (CellSyntax::ReadInt(cells[index], value)) return true;
    Add(at, static_cast<int32_t>(index) + 1, "QW002", "'" + std::string(cells[index]) + "' is not a number");
    return false;
  }
  bool Ints(Place at, const std::vector<std::string_view>& cells,
            std::initializer_list<std::pair<size_t, int32_t*>> want) {
    bool all = true;
    // Int stands to the left of `&& all` so that it runs for each cell even after one has failed.
    // Turned round, the first bad cell would hide the others of its row.
    for (auto [index, value] : want) all = Int(at, cells, index, *value) && all;
    return all;
  }

  // Reports the pieces that are not numbers, and the empty ones a stray
  // separator leaves.
  void CheckPieces(Place at, int32_t cell, std::string_view text, bool pairs) {
    std::string_view rest = text;
    // Shared by both kinds of empty piece below, so one cell gives at most one QW008 even if it
    // has a row of stray separators.
    bool emptyReported = false;
    // A piece of nothing but spaces counts as empty too.
    auto empty = [&](std::string_view piece) {
      for (char c : piece) {
        if (c != ' ') return false;
      }
      return true;
    };
    while (true) {
      // A list of pairs is cut at both separators, a plain list of numbers at `$` alone. For
      // "5;1$" the pieces are "5;1" and an empty one, and the empty one is reported.
      const size_t end = rest.find_first_of(pairs ? "$#" : "$");
      std::string_view piece = rest.substr(0, end);
      if (empty(piece)) {
        if (!text.empty() && !emptyReported) {
          emptyReported = true;
          Add(at, cell, "QW008", "the list '" + std::string(text) + "' has an empty piece: a stray separator");
        }
      } else if (pairs) {
        // Without a semicolon `semicolon` is npos and the whole piece is taken as the key; such a
        // piece is accepted here as long as the key is a number.
        const size_t semicolon = piece.find(';');
        std::string_view key = piece.substr(0, semicolon);
        int32_t number = 0;
        if (!CellSyntax::ReadInt(key, number)) {
          Add(at, cell, "QW002", "'" + std::string(key) + "' in '" + std::string(piece) + "' is not a number");
        }
        if (semicolon != std::string_view::npos) {
          std::string_view value = piece.substr(semicolon + 1);
          // "5;" is reported as a pair without a value rather than as a bad number, and only if
          // the cell has had no other empty piece.
          if (empty(value)) {
            if (!emptyReported) {
              emptyReported = true;
              Add(at, cell, "QW008", "the pair '" + std::string(piece) + "' has no value after ';'");
            }
          } else if (!CellSyntax::ReadInt(value, number)) {
            Add(at, cell, "QW002", "'" + std::string(value) + "' in '" + std::string(piece) + "' is not a number");
          }
        }
      } else {
        int32_t number = 0;
        if (!CellSyntax::ReadInt(piece, number)) {
          Add(at, cell, "QW002", "'" + std::string(piece) + "' is not a number");
        }
      }
      // Tested after the piece has been looked at, so that the last piece, and the empty one
      // behind a closing separator, are checked as well.
      if (end == std::string_view::npos) break;
      rest = rest.substr(end + 1);
    }
  }

  // Checks and parses the cell in two separate passes: CheckPieces only reports, and the list is
  // whatever the parser makes of the same text. A cell with a bad piece therefore still gives a
  // list that the later checks go through. Index 6 is shown as cell 7.
  ListCell Conditions(Place at, const std::vector<std::string_view>& cells, size_t index) {
    ListCell list{at, static_cast<int32_t>(index) + 1, true, {}, {}};
    if (!cells[index].empty()) CheckPieces(at, list.Cell, cells[index], true);
    list.Conditions = CellSyntax::ParseConditionList(cells[index]);
    return list;
  }
  // Works as Conditions does, but fills the effect half of the ListCell.
  ListCell Effects(Place at, const std::vector<std::string_view>& cells, size_t index) {
    ListCell list{at, static_cast<int32_t>(index) + 1, false, {}, {}};
    if (!cells[index].empty()) CheckPieces(at, list.Cell, cells[index], true);
    list.Effects = CellSyntax::ParseEffectList(cells[index]);
    return list;
  }

  void ReadLocalization() {
    // Lives outside the row callback, so a header stays in force for the rows after it, into the
    // next file as well, until another header replaces it.
    std::vector<std::string> columns;
    auto onRow = [&](Place at, const std::vector<std::string_view>& cells) {
      if (cells[0] == "LocalizeString") {
        columns.clear();
        for (size_t i = 1; i < cells.size(); ++i) {
          // Empty header cells are kept here to hold their place, because cell i of a row belongs
          // to columns[i - 1]. They are left out of _languages, where a code is also listed only
          // once.
          columns.emplace_back(cells[i]);
          if (!cells[i].empty() && std::find(_languages.begin(), _languages.end(), cells[i]) == _languages.end()) {
            _languages.emplace_back(cells[i]);
          }
        }
        return;
      }
      // Folds the case as the loader does, so "event_1" and "EVENT_1" are the same key. The
      // reports still quote the cell as it was written.
      std::string key(cells[0]);
      for (char& c : key) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      }
      // The first row with a key stays and the later one is dropped, so its texts do not fill gaps
      // in the first.
      if (_keys.contains(key)) {
        Add(at, 1, "QW001", "the text key '" + std::string(cells[0]) + "' is already in the table");
        return;
      }
      KeyRow row{at, {}};
      for (size_t i = 1; i < cells.size(); ++i) {
        // One report for the row is enough, so the loop ends at the first cell without a column.
        // Rows ahead of any header have no columns at all and are reported here at their second
        // cell, if they have one.
        if (i - 1 >= columns.size()) {
          Add(at, static_cast<int32_t>(i) + 1, "QW007",
              "the row has more cells than its header names languages: the extra ones are ignored");
          break;
        }
        // An empty text is not recorded, which is how CheckTexts later sees that a language is
        // missing. If the header names a language twice, try_emplace keeps the first column that
        // has a text. The stored cell counts from 1: i = 2 is cell 3.
        if (!cells[i].empty() && !columns[i - 1].empty()) row.Texts.try_emplace(columns[i - 1], i + 1);
      }
      _keys.emplace(std::move(key), std::move(row));
    };
    // Asks for one column, the key, which also turns off the check for extra cells in ScanFile;
    // the callback compares the width with the header instead.
    for (const auto& file : _tables.LocalizationFiles) ScanFile(file, 1, onRow);
  }

  void ReadStory() {
    // Events, answers and results are read in this order because each row is attached to one of
    // the table before it.
    Scan(_tables.EventsFiles, 8, [&](Place at, const std::vector<std::string_view>& cells) {
      EventRow event;
      event.At = at;
      // Read only so that a cell that is no number gets reported; the value is not kept.
      int32_t animation = 0;
      if (!Ints(at, cells,
                {{0, &event.Num}, {1, &event.Location}, {3, &animation}, {4, &event.Hero}, {5, &event.Type}})) {
        return;
      }
      // Answers that follow attach to the first event with the number, since the repeated row is
      // not stored.
      if (_events.contains(event.Num)) {
        Add(at, 1, "QW001", "event " + Num(event.Num) + " is already in the table");
        return;
      }
      // This list is checked for stray pieces and then dropped, as no later check uses its
      // numbers.
      if (!cells[2].empty()) CheckPieces(at, 3, cells[2], false);
      event.Conditions = Conditions(at, cells, 6);
      event.Effects = Effects(at, cells, 7);
      _events.emplace(event.Num, std::move(event));
    });
    // Finds an answer's position in _answers from its event and number while the results are read.
    // Later checks go through EventRow::Answers and do not need it.
    std::map<std::pair<int32_t, int32_t>, size_t> answerIndex;
    Scan(_tables.EventsAnswerFiles, 6, [&](Place at, const std::vector<std::string_view>& cells) {
      AnswerRow answer;
      answer.At = at;
      if (!Ints(at, cells, {{0, &answer.Event}, {1, &answer.Num}})) return;
      auto event = _events.find(answer.Event);
      if (event == _events.end()) {
        Add(at, 1, "QW005",
            "answer " + Num(answer.Num) + " belongs to event " + Num(answer.Event) +
                ", which is not in the events table");
        return;
      }
      // Records the position this answer will have once it is pushed at the end of the callback.
      // Nothing in between may return or push another answer, or the stored positions would point
      // at the wrong rows.
      if (!answerIndex.try_emplace({answer.Event, answer.Num}, _answers.size()).second) {
        Add(at, 2, "QW001", "event " + Num(answer.Event) + " already has an answer " + Num(answer.Num));
        return;
      }
      answer.Image = std::string(cells[2]);
      answer.Conditions = Conditions(at, cells, 4);
      answer.Effects = Effects(at, cells, 5);
      event->second.Answers.push_back(_answers.size());
      // Gathered across all events, for conditions that name an answer by its number alone.
      _answerNums.insert(answer.Num);
      _answers.push_back(std::move(answer));
    });
    Scan(_tables.EventsAnswerResultsFiles, 6, [&](Place at, const std::vector<std::string_view>& cells) {
      ResultRow result;
      result.At = at;
      if (!Ints(at, cells, {{0, &result.Event}, {1, &result.Answer}, {2, &result.Num}, {3, &result.Next}})) return;
      // Asked before the answer lookup, so that the report names the event when that is what is
      // missing, not the answer.
      if (!_events.contains(result.Event)) {
        Add(at, 1, "QW005",
            "result " + Num(result.Num) + " belongs to event " + Num(result.Event) +
                ", which is not in the events table");
        return;
      }
      auto answer = answerIndex.find({result.Event, result.Answer});
      if (answer == answerIndex.end()) {
        Add(at, 2, "QW005",
            "result " + Num(result.Num) + " belongs to answer " + Num(result.Answer) + ", which event " +
                Num(result.Event) + " does not have");
        return;
      }
      result.Conditions = Conditions(at, cells, 4);
      result.Effects = Effects(at, cells, 5);
      // As with answers, this is the position the result gets from the push below. Repeated result
      // numbers are not refused here; the loader adds each such row to its answer too.
      _answers[answer->second].Results.push_back(_results.size());
      _resultNums.insert(result.Num);
      _results.push_back(std::move(result));
    });
  }

  // A table of numbers in its first `ints` cells, keyed by the first.
  std::map<int32_t, SmallRow> Small(const std::optional<TextResource>& file, size_t columns, size_t ints,
                                    const char* what) {
    // Reads the first `ints` cells as numbers and asks only that the remaining ones up to
    // `columns` exist. A status has 3 columns and 2 numbers, so its third cell is never parsed.
    // Rows with a bad number or a repeated first number are reported and left out of the map.
    std::map<int32_t, SmallRow> rows;
    Scan(file, columns, [&](Place at, const std::vector<std::string_view>& cells) {
      SmallRow row{at, std::vector<int32_t>(ints)};
      bool all = true;
      for (size_t i = 0; i < ints; ++i) all = Int(at, cells, i, row.Ints[i]) && all;
      if (!all) return;
      if (rows.contains(row.Ints[0])) {
        Add(at, 1, "QW001", std::string(what) + " " + Num(row.Ints[0]) + " is already in the table");
        return;
      }
      rows.emplace(row.Ints[0], std::move(row));
    });
    return rows;
  }

  void ReadSmallTables() {
    // Later checks read these numbers by position. For a characteristic, Ints[1] equal to 1 marks
    // one the hero dies of at 0 and Ints[3] is its death background. For a character, Ints[1]
    // equal to 1 means that no name for the unknown state is asked for.
    _characteristics = Small(_tables.CharacteristicsFile, 4, 4, "characteristic");
    _characters = Small(_tables.CharactersFile, 2, 2, "character");
    Scan(_tables.CardsFile, 3, [&](Place at, const std::vector<std::string_view>& cells) {
      int32_t type = 0;
      // A bad type is remembered instead of ending the row at once, so that a row with a bad third
      // cell as well gives both reports.
      const bool typeRead = Int(at, cells, 1, type);
      if (!CellSyntax::ParseFloat(cells[2])) {
        Add(at, 3, "QW002", "'" + std::string(cells[2]) + "' is not a number");
        return;
      }
      if (!typeRead) return;
      std::string name(cells[0]);
      if (_cards.contains(name)) {
        Add(at, 1, "QW001", "card '" + name + "' is already in the table");
        return;
      }
      // Only the type is kept, as Ints[0]; CheckPictures uses it to decide whether the card needs
      // pictures of its own.
      _cards.emplace(std::move(name), SmallRow{at, {type}});
    });
    _titles = Small(_tables.TitlesFile, 2, 2, "title");
    _items = Small(_tables.ItemsFile, 1, 1, "item");
    _skills = Small(_tables.SkillsFile, 2, 2, "skill");
    Scan(_tables.PathsFile, 4, [&](Place at, const std::vector<std::string_view>& cells) {
      int32_t num = 0, first = 0;
      if (!Ints(at, cells, {{0, &num}, {1, &first}})) return;
      if (_paths.contains(num)) {
        Add(at, 1, "QW001", "path " + Num(num) + " is already in the table");
        return;
      }
      // Ints[1] is the path's first event, which CheckLists looks up and CheckReach starts from.
      _paths.emplace(num, SmallRow{at, {num, first}});
      // The lists are kept without a link to their path: each ListCell carries its own place, and
      // that is all the later checks need.
      _pathLists.push_back(Conditions(at, cells, 2));
      _pathLists.push_back(Effects(at, cells, 3));
    });
    _statuses = Small(_tables.StatusesFile, 3, 2, "status");
    Scan(_tables.GameFinalInfoFile, 3, [&](Place at, const std::vector<std::string_view>& cells) {
      int32_t num = 0, picture = 0;
      if (!Ints(at, cells, {{0, &num}, {1, &picture}})) return;
      if (_finalInfo.contains(num)) {
        Add(at, 1, "QW001", "game final info block " + Num(num) + " is already in the table");
        return;
      }
      // CheckTexts uses the second number as a character's number, when it asks for the HERO_ text
      // of the block.
      _finalInfo.emplace(num, SmallRow{at, {num, picture}});
      _pathLists.push_back(Conditions(at, cells, 2));
    });
    _chapterEnds = Small(_tables.ChapterEndsFile, 2, 2, "chapter end");
    _finals = Small(_tables.GameFinalsFile, 1, 1, "game final");
  }

  // ---- every list, pair by pair ---------------------------------------------

  template <class Visit>
  void ForEachList(Visit visit) {
    // Visits events by number, then answers and results in the order they were read, then the path
    // and final info lists. The order matters to callers that report a thing once, at the first
    // list naming it. Lists of rows dropped while reading are not visited.
    for (auto& [num, event] : _events) {
      visit(event.Conditions);
      visit(event.Effects);
    }
    for (auto& answer : _answers) {
      visit(answer.Conditions);
      visit(answer.Effects);
    }
    for (auto& result : _results) {
      visit(result.Conditions);
      visit(result.Effects);
    }
    for (auto& list : _pathLists) visit(list);
  }

  // Flattens a condition list, losing its groups. That is enough for checks that judge each pair
  // alone; whether a list can hold is worked out in OneHolds, which keeps the groups.
  static std::vector<StatScript> Pairs(const ListCell& list) {
    std::vector<StatScript> pairs;
    if (list.IsCondition) {
      for (const auto& group : list.Conditions) pairs.insert(pairs.end(), group.begin(), group.end());
    } else {
      pairs.assign(list.Effects.begin(), list.Effects.end());
    }
    return pairs;
  }

  // Prints the pair from its parsed numbers, so spaces or other details of the cell's own text do
  // not show in the message.
  void Undefined(const ListCell& list, const StatScript& pair, const std::string& what) {
    Add(list.At, list.Cell, "QW021",
        "'" + Num(pair.Key) + ";" + Num(pair.Value) + "' names " + what + ", which the story does not define");
  }

  template <class Map>
  static bool Has(const Map& map, int32_t key) {
    return map.contains(key);
  }

  bool IsCharacteristic(int32_t c) const { return _characteristics.contains(c); }
  // A progress operand does not say which kind it names, so a number known to any one of the three
  // tables is accepted.
  bool IsProgress(int32_t k) const { return _skills.contains(k) || _titles.contains(k) || _statuses.contains(k); }
  bool IsGate(int32_t gateNum) const {
    for (const auto& map : _world.Maps) {
      for (const auto& gate : map.Gates) {
        // Compares the passage number, which the gates of one passage share, and not the gate's
        // own Num.
        if (gate.GateNum == gateNum) return true;
      }
    }
    return false;
  }
  bool IsBuilding(int32_t num) const {
    for (const auto& map : _world.Maps) {
      if (map.Buildings.contains(num)) return true;
    }
    return false;
  }
  bool IsEventType(int32_t type) const {
    for (const auto& [num, event] : _events) {
      if (event.Type == type) return true;
    }
    return false;
  }

  void CheckCondition(const ListCell& list, const StatScript& pair) {
    const int32_t v = pair.Value;
    // Ends the check of the pair: the value of a key that is no condition has no known meaning, so
    // looking it up would only add a second, misleading report.
    if (!CONDITION_KEYS.contains(pair.Key)) {
      Add(list.At, list.Cell, "QW012",
          IsEffect(pair.Key) ? "'" + Num(pair.Key) + "' is an effect, not a condition: it never holds"
                             : "'" + Num(pair.Key) + "' is no condition key the game knows: it never holds");
      return;
    }
    switch (pair.Key) {
      case GM::STAT_ITEM_NEED:
      case GM::STAT_ITEM_NO:
        if (!_items.contains(v)) Undefined(list, pair, "item " + Num(v));
        break;
      case GM::STAT_SKILL_NEED:
      case GM::STAT_SKILL_NO:
        if (!_skills.contains(v)) Undefined(list, pair, "skill " + Num(v));
        break;
      case GM::STAT_RESULT_KNOWN:
      case GM::STAT_RESULT_UNKNOWN:
        if (!_resultNums.contains(v)) Undefined(list, pair, "result " + Num(v));
        break;
      case GM::STAT_CHARACTERISTICS_EQUALS_X:
      case GM::STAT_CHARACTERISTICS_MORE_X:
      case GM::STAT_CHARACTERISTICS_LESS_X:
        // The value packs a number and a threshold as number * 1000 + x. So 2015 is characteristic
        // 2 against 15, and only the 2 is looked up. std::abs lets a negative value name the same
        // characteristic.
        if (!IsCharacteristic(std::abs(v) / 1000)) {
          Undefined(list, pair, "characteristic " + Num(std::abs(v) / 1000));
        }
        break;
      case GM::STAT_EVENT_HAS_ANSWERS:
        if (!_events.contains(v)) Undefined(list, pair, "event " + Num(v));
        break;
      case GM::STAT_ANSWER_NOT_SHOW:
        // Accepts an answer number found under any event, not just under the one this list belongs
        // to.
        if (!_answerNums.contains(v)) Undefined(list, pair, "answer " + Num(v));
        break;
      case GM::STAT_STATUS_PROGRESS_IS_X:
      case GM::STAT_STATUS_PROGRESS_MORE_X:
      case GM::STAT_STATUS_PROGRESS_LESS_X:
        // Packed like the characteristics: 7003 asks about skill, title or status 7 against 3.
        if (!IsProgress(std::abs(v) / 1000)) {
          Undefined(list, pair, "skill, title or status " + Num(std::abs(v) / 1000));
        }
        break;
      default:
        break;
    }
  }

  void CheckEffect(const ListCell& list, const StatScript& pair) {
    const int32_t v = pair.Value;
    // A condition key and an unknown opcode get different codes, QW011 and QW010, but both end
    // here, before the value is read as an operand.
    if (!IsEffect(pair.Key)) {
      Add(list.At, list.Cell, CONDITION_KEYS.contains(pair.Key) ? "QW011" : "QW010",
          CONDITION_KEYS.contains(pair.Key)
              ? "'" + Num(pair.Key) + "' is a condition key, which does nothing in an effect list"
              : "'" + Num(pair.Key) + "' is no effect the game knows (opcodes are 1 to 64)");
      return;
    }
    // The common packing of two numbers in one value: 12034 splits into 12 and 34, and -3005 into
    // 3 and 5. Opcodes that pack differently work on v directly below.
    const int32_t high = std::abs(v) / 1000, low = std::abs(v) % 1000;
    auto need = [&](bool defined, const std::string& what) {
      if (!defined) Undefined(list, pair, what);
    };
    auto character = [&](int32_t h) { need(_characters.contains(h), "character " + Num(h)); };
    switch (pair.Key) {
      case GM::STAT_CHARACTERISTICS_ADD:
      case GM::STAT_CHARACTERISTIC_RESTORED_TO_X:
        need(IsCharacteristic(high), "characteristic " + Num(high));
        break;
      case GM::STAT_PARAMETER_SHOW:
        need(IsCharacteristic(v), "characteristic " + Num(v));
        break;
      case GM::STAT_DEATH_TEXT_NUMS:
        // Here the number sits above four digits, which hold the first and last text: 20103 is
        // characteristic 2 with texts 1 to 3. The texts themselves are asked for in CheckTexts.
        need(IsCharacteristic(std::abs(v) / 10000), "characteristic " + Num(std::abs(v) / 10000));
        break;
      case GM::STAT_EVENT_NUM_CHANGE_WHEN_CHARACTERISTIC_X:
        // The event is above the last four digits and the characteristic is the last digit alone:
        // 1230502 names event 123 and characteristic 2. The digits between them are not checked.
        need(_events.contains(v / 10000), "event " + Num(v / 10000));
        need(IsCharacteristic(v % 10), "characteristic " + Num(v % 10));
        break;
      case GM::STAT_ITEM_ADD:
      case GM::STAT_ITEM_REMOVE:
        need(_items.contains(v), "item " + Num(v));
        break;
      case GM::STAT_SKILL_ADD:
      case GM::STAT_SKILL_REMOVE:
        need(_skills.contains(v), "skill " + Num(v));
        break;
      case GM::STAT_TITLE_ADD:
        need(_titles.contains(v), "title " + Num(v));
        break;
      case GM::STAT_SOUND_PLAY:
        // Sounds are numbered from 1 up to the count in the world, so 0 is reported as well. Music
        // tracks, hero figures and the current map follow the same rule.
        need(v >= 1 && v <= _world.Sounds, "sound " + Num(v));
        break;
      case GM::STAT_ADD_MUSIC:
        need(v >= 1 && v <= _world.Tracks, "music track " + Num(v));
        break;
      case GM::STAT_ADD_RANDOM_EVENT:
      case GM::STAT_ADD_BATTLE_EVENT:
        // The event type is above the last two digits: 305 is type 3. One event of that type in
        // the table is enough.
        need(IsEventType(v / 100), "events of type " + Num(v / 100));
        break;
      case GM::STAT_MAP_RANDOM_EVENT_TYPE:
        need(IsEventType(v / 100), "events of type " + Num(v / 100));
        // The last two digits are a map index counted from 0, unlike STAT_CURRENT_MAP, which
        // counts from 1. So 302 needs at least three maps.
        need(v % 100 < static_cast<int32_t>(_world.Maps.size()), "map " + Num(v % 100) + " (counted from 0)");
        break;
      case GM::STAT_OPENED_PATH:
      case GM::STAT_CLOSED_PATH:
      case GM::STAT_CURRENT_PATH:
        need(_paths.contains(v), "path " + Num(v));
        break;
      case GM::STAT_PATH_START_EVENT_CHANGE:
        // 45002 gives path 2 the start event 45; both have to exist.
        need(_events.contains(v / 1000), "event " + Num(v / 1000));
        need(_paths.contains(v % 1000), "path " + Num(v % 1000));
        break;
      case GM::STAT_STATUS_DECREASE:
      case GM::STAT_STATUS_ADD:
      case GM::STAT_STATUS_REMOVE:
        need(_statuses.contains(v), "status " + Num(v));
        break;
      case GM::STAT_CURRENT_MAP:
        need(v >= 1 && v <= static_cast<int32_t>(_world.Maps.size()), "map " + Num(v));
        break;
      case GM::STAT_HERO_MAP_FIGURE:
        need(v >= 1 && v <= _world.HeroFigures, "hero figure " + Num(v));
        break;
      case GM::STAT_MAP_GATE_OPEN:
      case GM::STAT_MAP_GATE_CLOSE:
        need(IsGate(v), "gate passage " + Num(v));
        break;
      case GM::STAT_MAP_BULDING_SHOW:
      case GM::STAT_MAP_BULDING_HIDE:
        need(IsBuilding(v), "map building " + Num(v));
        break;
      case GM::STAT_CHAPTER_END:
        need(_chapterEnds.contains(v), "chapter end " + Num(v));
        break;
      case GM::STAT_GAME_FINAL:
        need(std::find_if(_finals.begin(), _finals.end(), [v](const auto& f) { return f.first == v; }) != _finals.end(),
             "game final " + Num(v));
        break;
      case GM::STAT_HERO_CHANGE:
        // Both halves are characters: with 3007 the numbers 3 and 7 are each looked up and can
        // each be reported.
        character(high);
        character(low);
        break;
      case GM::STAT_HERO_DESCRIPTION_ADD:
      case GM::STAT_HERO_DESCRIPTION_REMOVE:
        character(high);
        break;
      case GM::STAT_HERO_IS_KNOWN:
        character(v / 100);
        break;
      // Effects that arrive here have passed IsEffect, and their value is not looked up in any
      // table.
      default:
        break;
    }
  }

  void CheckLists() {
    ForEachList([this](const ListCell& list) {
      for (const StatScript& pair : Pairs(list)) {
        if (list.IsCondition) {
          CheckCondition(list, pair);
        } else {
          CheckEffect(list, pair);
        }
      }
    });
    // The first event of a path sits in a number column and not in a list, so it is looked up here
    // by itself.
    for (const auto& [num, path] : _paths) {
      if (!_events.contains(path.Ints[1])) {
        Add(path.At, 2, "QW020",
            "path " + Num(num) + " starts at event " + Num(path.Ints[1]) + ", which does not exist");
      }
    }
  }

  // ---- events, answers and results ------------------------------------------

  // Whether one of the lists surely holds, so the card or result is always
  // there. Only the shapes writers use for "otherwise" are recognised: a list
  // without conditions, "that answer is not offered" naming a sibling, a
  // pair that always holds, and two lists that are each other's opposite.
  bool OneHolds(const std::vector<const ConditionList*>& lists, const std::set<int32_t>& siblings,
                int depth = 0) const {
    // True means proven and false only means not proven, which is why the callers turn false into
    // a warning. A caller with results passes no siblings, so a condition naming another answer
    // proves nothing there.
    for (const ConditionList* list : lists) {
      if (list->empty()) return true;
      // All groups of a list must hold, so one sure pair settles the list only when it has a
      // single group.
      if (list->size() == 1) {
        for (const StatScript& pair : *list->begin()) {
          if (AlwaysHolds(pair, siblings, depth)) return true;
        }
      }
    }
    for (size_t a = 0; a < lists.size(); ++a) {
      for (size_t b = a + 1; b < lists.size(); ++b) {
        // Asked both ways round because the second shape in Opposite wants the list with a single
        // group as its first argument.
        if (Opposite(*lists[a], *lists[b]) || Opposite(*lists[b], *lists[a])) return true;
      }
    }
    return false;
  }

  bool AlwaysHolds(const StatScript& pair, const std::set<int32_t>& siblings, int depth) const {
    switch (pair.Key) {
      case GM::STAT_ANSWER_NOT_SHOW:
        // If this condition fails, the sibling it names is on offer, so the event has a card
        // either way. The pair alone need not hold in each case.
        return siblings.contains(pair.Value);
      case GM::STAT_CHARACTERISTICS_MORE_X: {
        // A characteristic the hero dies of at 0 is above 0 while there is play.
        auto found = _characteristics.find(pair.Value / 1000);
        // The value 3000 reads "characteristic 3 above 0". It counts as sure only if that
        // characteristic is in the table and marked with a 1 as one the hero dies of.
        return pair.Value % 1000 == 0 && found != _characteristics.end() && found->second.Ints[1] == 1;
      }
      case GM::STAT_EVENT_HAS_ANSWERS: {
        auto event = _events.find(pair.Value);
        // The depth limit ends the search when events ask about each other in a circle. Five
        // events are followed, at depths 0 to 4; beyond that the pair counts as not proven.
        if (event == _events.end() || depth > 4) return false;
        std::vector<const ConditionList*> lists;
        std::set<int32_t> nums;
        for (size_t a : event->second.Answers) {
          lists.push_back(&_answers[a].Conditions.Conditions);
          nums.insert(_answers[a].Num);
        }
        // The event surely has answers if one of its own lists surely holds, so the question is
        // put again with its answers as the siblings.
        return OneHolds(lists, nums, depth + 1);
      }
      default:
        return false;
    }
  }

  // Gives 0, which is no condition key, for keys without a plain opposite. The comparison keys are
  // not in the table, as "above x" and "below x" leave x itself out; GroupAlwaysHolds deals with
  // them.
  static int32_t Negation(int32_t key) {
    static const std::map<int32_t, int32_t> OPPOSITE = {{3, 4},   {4, 3},   {7, 8},   {8, 7},   {15, 16},
                                                        {16, 15}, {22, 23}, {23, 22}, {58, 59}, {59, 58}};
    auto found = OPPOSITE.find(key);
    return found == OPPOSITE.end() ? 0 : found->second;
  }

  // Whether every case is one where a or b holds.
  static bool Opposite(const ConditionList& a, const ConditionList& b) {
    // One group each: together, one group of all their pairs.
    if (a.size() == 1 && b.size() == 1) {
      // Either list holding is the same as any of the pooled pairs holding. With 7;5 in one and
      // 8;5 in the other, the pool has a key and its opposite for the same value, so one of them
      // is true.
      std::vector<StatScript> pairs((*a.begin()).begin(), (*a.begin()).end());
      pairs.insert(pairs.end(), (*b.begin()).begin(), (*b.begin()).end());
      return GroupAlwaysHolds(pairs);
    }
    // "x or y" against "not x and not y".
    if (a.size() != 1) return false;
    const auto group = *a.begin();
    // The counts must match: a further condition in b could fail while the group in a fails too,
    // and then neither list would hold.
    if (group.size() != b.size()) return false;
    std::set<std::pair<int32_t, int32_t>> negated;
    for (const auto& single : b) {
      if (single.size() != 1) return false;
      negated.insert({single[0].Key, single[0].Value});
    }
    for (const StatScript& pair : group) {
      // For a group "3;10 or 15;20" the other list must be "4;10" and "16;20" as two groups: 4 and
      // 16 are the opposites of 3 and 15. A key without an opposite is searched for as 0 and not
      // found.
      if (!negated.contains({Negation(pair.Key), pair.Value})) return false;
    }
    return true;
  }

  // Whether "any of these pairs" holds in every case.
  static bool GroupAlwaysHolds(const std::vector<StatScript>& pairs) {
    auto has = [&pairs](int32_t key, int32_t value) {
      return std::any_of(pairs.begin(), pairs.end(),
                         [&](const StatScript& pair) { return pair.Key == key && pair.Value == value; });
    };
    for (const StatScript& pair : pairs) {
      // The test against 0 keeps a key without an opposite from being matched with a pair whose
      // key happens to be 0.
      if (Negation(pair.Key) != 0 && has(Negation(pair.Key), pair.Value)) return true;
      const int32_t what = pair.Value / 1000, x = pair.Value % 1000;
      // "above x" or "below y" with y > x; "equals x", "above x" or "below x".
      for (auto [more, less, equals] : {std::tuple{41, 42, 18}, std::tuple{62, 63, 60}}) {
        // The two triples are the keys for more, less and equals, one triple for characteristics
        // and one for progress. Keys of different triples are never matched with each other.
        if (pair.Key != more) continue;
        for (const StatScript& other : pairs) {
          // With 41;2010 and 42;2015 both speak of characteristic 2, and each value is above 10 or
          // below 15. An upper bound of 11 is enough for whole numbers, while 10 would leave out
          // 10 itself.
          if (other.Key == less && other.Value / 1000 == what && other.Value % 1000 > x) return true;
        }
        // Bounds that meet at the same x leave a gap of just that value, so the matching "equals"
        // pair has to be there to close it.
        if (has(less, pair.Value) && has(equals, pair.Value)) return true;
      }
    }
    return false;
  }

  // These effects take the story onward by themselves, so a result whose lists contain one of them
  // does not need a next event.
  static bool Leads(const EffectList& effects) {
    for (const StatScript& effect : effects) {
      switch (effect.Key) {
        case GM::STAT_TO_MAP:
        case GM::STAT_CHAPTER_END:
        case GM::STAT_GAME_FINAL:
        case GM::STAT_ADD_RANDOM_EVENT:
        case GM::STAT_ADD_BATTLE_EVENT:
          return true;
        default:
          break;
      }
    }
    return false;
  }

  static bool Holds(const EffectList& effects, int32_t key) {
    return std::any_of(effects.begin(), effects.end(), [key](const StatScript& effect) { return effect.Key == key; });
  }

  void CheckEvents() {
    // Gathers the road types from all lists before any event is looked at, because an effect in a
    // later event, or in a path, can make an earlier event a road event.
    ForEachList([this](const ListCell& list) {
      if (list.IsCondition) return;
      for (const StatScript& effect : list.Effects) {
        if (effect.Key == GM::STAT_MAP_RANDOM_EVENT_TYPE) _roadTypes.insert(effect.Value / 100);
      }
    });
    for (const auto& [num, event] : _events) {
      // Zero or less stands for no speaker and is not reported.
      if (event.Hero > 0 && !_characters.contains(event.Hero)) {
        Add(event.At, 5, "QW022", "speaker " + Num(event.Hero) + " is not in the characters table");
      }
      if (event.Answers.empty()) {
        Add(event.At, 1, "QW052", "event " + Num(num) + " has no answer: play stops on it with a story fault");
        // Leaves the event here, since OneHolds cannot prove anything from no lists at all and
        // would add a QW051 to the same event.
        continue;
      }
      std::vector<const ConditionList*> answerConditions;
      std::set<int32_t> answerNums;
      for (size_t a : event.Answers) {
        answerConditions.push_back(&_answers[a].Conditions.Conditions);
        answerNums.insert(_answers[a].Num);
      }
      if (!OneHolds(answerConditions, answerNums)) {
        Add(event.At, 1, "QW051",
            "every answer of event " + Num(num) + " has conditions: when none holds, the event offers no card");
      }
      for (size_t a : event.Answers) CheckAnswer(event, _answers[a]);
    }
  }

  void CheckAnswer(const EventRow& event, const AnswerRow& answer) {
    // Returns for the same reason as an event without answers: an empty set of results would also
    // be reported as QW054.
    if (answer.Results.empty()) {
      Add(answer.At, 2, "QW053", "answer " + Num(answer.Num) + " has no result: picking it is a story fault");
      return;
    }
    std::vector<const ConditionList*> resultConditions;
    // Gathers the conditions of this answer's results for OneHolds, which is called with no
    // siblings: results are not offered side by side, so "that answer is not shown" says nothing
    // about them.
    for (size_t r : answer.Results) resultConditions.push_back(&_results[r].Conditions.Conditions);
    if (!OneHolds(resultConditions, {})) {
      Add(answer.At, 2, "QW054",
          "every result of answer " + Num(answer.Num) +
              " has conditions: when none holds, picking it is a story fault");
    }
    for (size_t r : answer.Results) {
      const ResultRow& result = _results[r];
      // A next event of 0 means none. That alone is no fault: it is reported only for events of
      // type 0, and only if neither the result, its answer nor the event carries an effect that
      // leads on.
      if (result.Next != 0 && !_events.contains(result.Next)) {
        Add(result.At, 4, "QW020",
            "result " + Num(result.Num) + " goes on to event " + Num(result.Next) + ", which does not exist");
      } else if (result.Next == 0 && event.Type == 0 && !Leads(result.Effects.Effects) &&
                 !Leads(answer.Effects.Effects) && !Leads(event.Effects.Effects)) {
        Add(result.At, 4, "QW055",
            "result " + Num(result.Num) +
                " has no next event and sends the hero nowhere (no map, draw, chapter end or "
                "final)");
      }
      if (_roadTypes.contains(event.Type)) CheckRoadResult(event, answer, result);
    }
  }

  // A road event stops the hero's walk; without the way back to the map the
  // story goes on at its own current event instead, and the walk is left
  // where it stopped. A next event drawn from a road pool stays on the road.
  void CheckRoadResult(const EventRow& event, const AnswerRow& answer, const ResultRow& result) {
    // The effects of the result, its answer and the event all count, so one of them with the map
    // or a final settles it.
    for (const EffectList* effects : {&result.Effects.Effects, &answer.Effects.Effects, &event.Effects.Effects}) {
      if (Holds(*effects, GM::STAT_TO_MAP) || Holds(*effects, GM::STAT_GAME_FINAL)) return;
    }
    if (result.Next == 0) {
      // Points at cell 6, the effects, where the way back to the map would be written; the report
      // below points at cell 4, the next event.
      Add(result.At, 6, "QW056",
          "result " + Num(result.Num) + " of road event " + Num(event.Num) +
              " does not send the hero back to the map: the story goes on at its own event instead");
      return;
    }
    const auto next = _events.find(result.Next);
    // A next event that does not exist has already been reported by CheckAnswer, and one that is
    // itself of a road type is fine.
    if (next == _events.end() || _roadTypes.contains(next->second.Type)) return;
    Add(result.At, 4, "QW056",
        "result " + Num(result.Num) + " of road event " + Num(event.Num) + " goes on to event " + Num(result.Next) +
            " instead of back to the map: the story carries on off the road");
  }

  bool UsesEffect(int32_t key) {
    bool used = false;
    ForEachList([&](const ListCell& list) {
      if (list.IsCondition) return;
      for (const StatScript& effect : list.Effects) used = used || effect.Key == key;
    });
    return used;
  }

  // ---- texts -------------------------------------------------------------------

  struct Need {
    // The first place that asks for a key, and why; the reason is quoted in the report.
    Place At;
    int32_t Cell = 0;
    std::string Why;
  };

  void NeedKey(std::map<std::string, Need>& needs, const std::string& key, Place at, int32_t cell,
               const std::string& why) {
    // Only the first request for a key is kept. A text used by many rows is therefore reported
    // once, at the place that asked first.
    needs.try_emplace(key, Need{at, cell, why});
  }

  void CheckTexts() {
    // Collects what the game will look up, then compares it with the keys at the end. Map order
    // makes the missing keys come out sorted before the final sort by place.
    std::map<std::string, Need> needs;
    for (const auto& [num, event] : _events) {
      const std::string key = "EVENT_" + Num(num);
      if (event.Type != 0) NeedKey(needs, key, event.At, 6, "a drawn event always shows its text");
      // A speaker who is no character is reported as such, not for its name too.
      if (event.Hero > 0 && _characters.contains(event.Hero)) {
        NeedKey(needs, "HERO_" + Num(event.Hero), event.At, 5, "the speaker's name");
      }
      // An event without a text of its own in the story's table asks for no answer texts either.
      if (!_keys.contains(key)) continue;
      for (size_t a : event.Answers) {
        NeedKey(needs, key + "_ANSWER_" + Num(_answers[a].Num), _answers[a].At, 2, "the answer card's text");
      }
    }
    ForEachList([&](const ListCell& list) {
      if (list.IsCondition) return;
      for (const StatScript& effect : list.Effects) {
        // Split without std::abs, unlike in CheckEffect: 3002 is 3 and 2, and gives
        // HERO_3_DESCRIPTION_2 below.
        const int32_t v = effect.Value, high = v / 1000, low = v % 1000;
        switch (effect.Key) {
          case GM::STAT_HERO_DESCRIPTION_ADD:
            NeedKey(needs, "HERO_" + Num(high) + "_DESCRIPTION_" + Num(low), list.At, list.Cell, "a book description");
            break;
          case GM::STAT_HERO_CHANGE:
            NeedKey(needs, "HERO_" + Num(low), list.At, list.Cell, "a stand-in's name");
            break;
          case GM::STAT_HERO_IS_KNOWN:
            NeedKey(needs, "HERO_" + Num(v / 100), list.At, list.Cell, "a character's name");
            NeedKey(needs, "HERO_UNKNOWN_" + Num(v / 100), list.At, list.Cell, "a character's unknown name");
            break;
          case GM::STAT_DEATH_TEXT_NUMS: {
            const int32_t c = std::abs(v / 10000), rest = std::abs(v % 10000);
            // For 20103, c is 2 and rest is 103, so n runs from 1 to 3 and asks for DEATH_TEXT_2_1
            // to DEATH_TEXT_2_3. If the first number is above the last, as in 20502, nothing is
            // asked for.
            for (int32_t n = rest / 100; n <= rest % 100 && n - rest / 100 < 100; ++n) {
              NeedKey(needs, "DEATH_TEXT_" + Num(c) + "_" + Num(n), list.At, list.Cell, "a death text");
            }
            break;
          }
          case GM::STAT_CHAPTER_END:
            NeedKey(needs, "CHAPTER_END_" + Num(v) + "_1", list.At, list.Cell, "the chapter end's first page");
            break;
          case GM::STAT_GAME_FINAL:
            NeedKey(needs, "GAME_FINAL_" + Num(v) + "_1", list.At, list.Cell, "the final's first page");
            break;
          default:
            break;
        }
      }
    });
    for (const auto& [n, row] : _items) {
      NeedKey(needs, "ITEM_" + Num(n), row.At, 1, "the item's name");
      NeedKey(needs, "ITEM_" + Num(n) + "_DESCRIPTION", row.At, 1, "the book's items tab");
    }
    for (const auto& [n, row] : _skills) {
      NeedKey(needs, "SKILL_" + Num(n), row.At, 1, "the skill's name");
      NeedKey(needs, "SKILL_" + Num(n) + "_DESCRIPTION", row.At, 1, "the book's skills tab");
    }
    for (const auto& [n, row] : _titles) {
      // Each title needs three texts: title 4 asks for TITLE_4, TITLE_4_DESCRIPTION and
      // TITLE_4_HINT.
      for (const char* suffix : {"", "_DESCRIPTION", "_HINT"}) {
        NeedKey(needs, "TITLE_" + Num(n) + suffix, row.At, 1, "the book's titles tab");
      }
    }
    for (const auto& [n, row] : _characters) {
      NeedKey(needs, "HERO_" + Num(n), row.At, 1, "the character's name");
      // The second number tells whether the character is known from the start; with a 1 there is
      // no unknown name to show.
      if (row.Ints[1] != 1) NeedKey(needs, "HERO_UNKNOWN_" + Num(n), row.At, 2, "the name before it is known");
    }
    for (const auto& [c, row] : _characteristics) {
      if (row.Ints[1] == 1) NeedKey(needs, "DEATH_TEXT_" + Num(c) + "_1", row.At, 2, "the death panel's text");
    }
    for (const auto& [n, row] : _paths) NeedKey(needs, "PATH_" + Num(n), row.At, 1, "the path's name on the map");
    for (const auto& [n, row] : _chapterEnds) {
      NeedKey(needs, "CHAPTER_END_" + Num(n) + "_1", row.At, 1, "the chapter end's first page");
    }
    for (const auto& [n, row] : _finals) {
      NeedKey(needs, "GAME_FINAL_" + Num(n) + "_1", row.At, 1, "the final's first page");
      NeedKey(needs, "ENDING_" + Num(n), row.At, 1, "the book's endings tab");
    }
    for (const auto& [n, row] : _finalInfo) {
      NeedKey(needs, "GAME_FINAL_INFO_" + Num(n), row.At, 1, "the final's info block");
      NeedKey(needs, "HERO_" + Num(row.Ints[1]), row.At, 2, "the info block's character");
    }
    // The maps' texts are asked for once the story sends the hero on the road.
    if (UsesEffect(GM::STAT_TO_MAP)) {
      const Place maps{&_world.MapsFile, 0};
      for (const auto& map : _world.Maps) {
        NeedKey(needs, "OPENED_PATHS_MAP_" + Num(map.Num), maps, 0, "the opened-paths panel of map " + Num(map.Num));
        for (const auto& gate : map.Gates) NeedKey(needs, "GATE_" + Num(gate.Num), maps, 0, "a gate's name on the map");
      }
    }

    for (const auto& [key, need] : needs) {
      // A text may come from the story or from the game's interface; only a key that both lack is
      // reported.
      if (!_keys.contains(key) && !_world.InterfaceKeys.contains(key)) {
        Add(need.At, need.Cell, "QW030", "no text for '" + key + "' (" + need.Why + ")");
      }
    }
    // A key the story has shows an error text in a language it lacks, unless
    // the game's own interface text stands in.
    for (const auto& [key, row] : _keys) {
      const bool inInterface = _world.InterfaceKeys.contains(key);
      for (const auto& language : _languages) {
        if (row.Texts.contains(language)) continue;
        // The interface text can stand in only if the interface is written in that language too;
        // otherwise the gap is reported.
        if (inInterface && std::find(_world.InterfaceLanguages.begin(), _world.InterfaceLanguages.end(), language) !=
                               _world.InterfaceLanguages.end()) {
          continue;
        }
        auto need = needs.find(key);
        // Cell 0, as the finding is about a cell that has no text. The reason is added when some
        // row asks for the key; a key that nothing asks for is reported without one.
        Add(row.At, 0, "QW031",
            "'" + key + "' has no " + language + " text" + (need == needs.end() ? "" : " (" + need->second.Why + ")"));
      }
    }
    // Without any interface keys there is no interface table to compare with, so the languages are
    // not judged.
    if (!_world.InterfaceKeys.empty()) {
      for (const auto& language : _languages) {
        if (std::find(_world.InterfaceLanguages.begin(), _world.InterfaceLanguages.end(), language) ==
            _world.InterfaceLanguages.end()) {
          Add({}, 0, "QW032",
              "the game's interface texts have no " + language + " column: its menus show missing-text marks");
        }
      }
    }
  }

  // ---- pictures -----------------------------------------------------------------

  void NeedPicture(const std::string& name, Place at, int32_t cell, const std::string& why) {
    // The order of the tests matters. The callback may be unset, which turns the picture checks
    // off, so it is tested before it is called. The name goes into _picturesReported last, so only
    // missing pictures land there and each is reported once.
    if (!_world.PictureExists || _world.PictureExists(name) || !_picturesReported.insert(name).second) return;
    Add(at, cell, "QW040", "no picture '" + name + "' (" + why + ")");
  }
  void NeedBackground(int32_t n, Place at, int32_t cell, const std::string& why) {
    const std::string name = "Fon_" + Num(n);
    // A background may exist under its plain name or with "_3" at the end: for 12, Fon_12 or
    // Fon_12_3 will do. If neither exists, the report names the plain one.
    if (!_world.PictureExists || _world.PictureExists(name) || _world.PictureExists(name + "_3")) return;
    NeedPicture(name, at, cell, why);
  }

  void CheckPictures() {
    for (const auto& [num, event] : _events) {
      if (event.Location > 0) NeedBackground(event.Location, event.At, 2, "the event's background");
    }
    for (const auto& answer : _answers) NeedPicture(answer.Image, answer.At, 3, "the answer's card face");
    for (const auto& [name, card] : _cards) {
      // Cards with a type of 0 or less ask for no pictures here.
      if (card.Ints[0] <= 0) continue;
      NeedPicture(name + "_1", card.At, 1, "the card's first frame or layer");
      NeedPicture(name + "_2", card.At, 1, "the card's second frame or layer");
    }
    for (const auto& [c, row] : _characteristics) {
      NeedPicture("AddParameter_" + Num(c), row.At, 1, "the characteristic's gain icon");
      NeedPicture("RemoveParameter_" + Num(c), row.At, 1, "the characteristic's loss icon");
      if (row.Ints[1] == 1) NeedBackground(row.Ints[3], row.At, 4, "the death background");
    }
    for (const auto& [n, row] : _items) NeedPicture("ITEM_" + Num(n), row.At, 1, "the item's picture");
    for (const auto& [n, row] : _skills) NeedPicture("SKILL_" + Num(n), row.At, 1, "the skill's picture");
    for (const auto& [n, row] : _titles) NeedPicture("TITLE_" + Num(n), row.At, 1, "the title's picture");
    for (const auto& [n, row] : _characters) NeedPicture("HERO_" + Num(n), row.At, 1, "the character's portrait");
    for (const auto& [n, row] : _chapterEnds) {
      // The second number picks the picture if it is above 0; otherwise the end's own number does.
      // End 3 with 0 asks for ChapterEnd_3_1, and with 5 for ChapterEnd_5_1.
      NeedPicture("ChapterEnd_" + Num(row.Ints[1] > 0 ? row.Ints[1] : n) + "_1", row.At, 2, "the chapter end");
    }
    for (const auto& [n, row] : _finals) {
      NeedPicture("GameFinal_" + Num(n) + "_1", row.At, 1, "the final");
      NeedPicture("ENDING_" + Num(n), row.At, 1, "the book's endings tab");
    }
  }

  // ---- reach --------------------------------------------------------------------

  void CheckReach() {
    // Follows the story from its starting events with a list of numbers still to visit. Conditions
    // are not weighed, so an event counts as reached even if the way to it is guarded; those left
    // over have no way in at all that is followed here.
    std::set<int32_t> reached;
    std::vector<int32_t> todo;
    for (const auto& [n, path] : _paths) todo.push_back(path.Ints[1]);
    // A run whose path is not in the table starts at event 1.
    if (!_paths.contains(1)) todo.push_back(1);
    // Adds the events an effect can lead to. Numbers are pushed without a lookup, as the loop
    // below drops those that do not exist.
    auto effectsLead = [&](const EffectList& effects) {
      for (const StatScript& effect : effects) {
        switch (effect.Key) {
          case GM::STAT_PATH_START_EVENT_CHANGE:
            // Takes the event part of the packed value: 45002 leads to event 45.
            todo.push_back(effect.Value / 1000);
            break;
          case GM::STAT_EVENT_NUM_CHANGE_WHEN_CHARACTERISTIC_X:
            todo.push_back(effect.Value / 10000);
            break;
          case GM::STAT_ADD_RANDOM_EVENT:
          case GM::STAT_ADD_BATTLE_EVENT:
          case GM::STAT_MAP_RANDOM_EVENT_TYPE:
            // A draw may pick any event of the type, so all of them are added: 305 adds the events
            // of type 3.
            for (const auto& [num, event] : _events) {
              if (event.Type == effect.Value / 100) todo.push_back(num);
            }
            break;
          default:
            break;
        }
      }
    };
    // The effects of a path count from the outset, whether or not anything in the story opens that
    // path.
    for (const auto& list : _pathLists) {
      if (!list.IsCondition) effectsLead(list.Effects);
    }
    while (!todo.empty()) {
      const int32_t num = todo.back();
      todo.pop_back();
      auto event = _events.find(num);
      // The insertion doubles as the test for a repeat visit, which is what ends the loop when
      // events lead back to each other.
      if (event == _events.end() || !reached.insert(num).second) continue;
      effectsLead(event->second.Effects.Effects);
      for (size_t a : event->second.Answers) {
        effectsLead(_answers[a].Effects.Effects);
        for (size_t r : _answers[a].Results) {
          // A result the caller rules out is passed over whole, both its effects and its next
          // event.
          if (_resultPossible && !_resultPossible(_results[r].Num)) continue;
          effectsLead(_results[r].Effects.Effects);
          if (_results[r].Next != 0) todo.push_back(_results[r].Next);
        }
      }
    }
    for (const auto& [num, event] : _events) {
      if (!reached.contains(num)) {
        Add(event.At, 1, "QW050", "event " + Num(num) + " is reached from no path start, draw or jump");
      }
    }
    // Kept for Reached(), which ReachedEvents asks after the run.
    _reached = std::move(reached);
  }

  // ---- maps ---------------------------------------------------------------------

  void CheckMaps() {
    // With no maps known, opened paths cannot be matched with points, so nothing here is checked.
    if (_world.Maps.empty()) return;
    const Place maps{&_world.MapsFile, 0};
    std::set<int32_t> points;
    for (const auto& map : _world.Maps) {
      for (const auto& point : map.Points) points.insert(point.Num);
    }
    std::set<int32_t> reported;
    ForEachList([&](const ListCell& list) {
      if (list.IsCondition) return;
      for (const StatScript& effect : list.Effects) {
        // A path that is not in the table has already been reported as undefined by CheckEffect,
        // so it is passed over here.
        if (effect.Key != GM::STAT_OPENED_PATH || !_paths.contains(effect.Value) || points.contains(effect.Value)) {
          continue;
        }
        // Each path is reported once, at the first list that opens it, however many others do.
        if (!reported.insert(effect.Value).second) continue;
        Add(list.At, list.Cell, "QW060", "path " + Num(effect.Value) + " is opened here but has no point on any map");
      }
    });
    std::map<int32_t, int> gates;
    for (const auto& map : _world.Maps) {
      // Counted over all maps together, since the two gates of a passage can stand on different
      // maps.
      for (const auto& gate : map.Gates) ++gates[gate.GateNum];
    }
    for (const auto& [passage, count] : gates) {
      if (count != 2) {
        Add(maps, 0, "QW061",
            "gate passage " + Num(passage) + " has " + Num(count) + " gate" + (count == 1 ? "" : "s") + ", not two");
      }
    }
    for (const auto& map : _world.Maps) {
      std::map<int32_t, const StoryWorld::RoadPoint*> roads;
      // Points into the world's own road points. If two have the same Id, the later one replaces
      // the earlier.
      for (const auto& road : map.Roads) roads[road.Id] = &road;
      std::set<int32_t> joined;
      // Walks the roads from the start point along Next, in the direction they are listed. A road
      // point counts as joined only if a chain of Next from the start arrives at it. Each map is
      // walked by itself, without crossing its gates.
      std::vector<int32_t> todo{map.StartRoadPoint};
      while (!todo.empty()) {
        const int32_t id = todo.back();
        todo.pop_back();
        auto road = roads.find(id);
        // An Id without a road point is dropped. If that is the start itself, nothing is joined
        // and each point and gate of the map is reported.
        if (road == roads.end() || !joined.insert(id).second) continue;
        for (int32_t next : road->second->Next) todo.push_back(next);
      }
      for (const auto& point : map.Points) {
        if (!joined.contains(point.RoadPoint)) {
          Add(maps, 0, "QW062",
              "map " + Num(map.Num) + ": point " + Num(point.Num) + " stands on road point " + Num(point.RoadPoint) +
                  ", which the roads do not join to the start");
        }
      }
      for (const auto& gate : map.Gates) {
        if (!joined.contains(gate.RoadPoint)) {
          Add(maps, 0, "QW062",
              "map " + Num(map.Num) + ": gate " + Num(gate.Num) + " stands on road point " + Num(gate.RoadPoint) +
                  ", which the roads do not join to the start");
        }
      }
    }
  }

  // Held by reference, and the Places in the rows point into its file names, so the tables must
  // stay alive and unchanged during the run.
  const LangSystem& _tables;
  const StoryWorld& _world;
  // May be empty, so it is tested before each call.
  std::function<bool(int32_t)> _resultPossible;

 public:
  // Filled by CheckReach near the end of Run; until then it is empty.
  const std::set<int32_t>& Reached() const { return _reached; }

 private:
  std::vector<StoryDiagnostic> _found;
  // File name to the order in which it was first scanned, for sorting the findings.
  std::unordered_map<std::string, int> _fileRank;
  std::vector<std::string> _languages;
  // By key in upper case, the form in which CheckTexts builds the keys it asks for.
  std::map<std::string, KeyRow> _keys;
  std::map<int32_t, EventRow> _events;
  // Event types the travel map draws its road events from.
  std::set<int32_t> _roadTypes;
  // Fixed once the tables are read: EventRow::Answers holds positions in it and OneHolds is given
  // pointers into it. The same goes for _results.
  std::vector<AnswerRow> _answers;
  std::vector<ResultRow> _results;
  // Numbers from all events together, used to check conditions that name an answer or a result
  // without its event.
  std::set<int32_t> _answerNums, _resultNums;
  std::map<int32_t, SmallRow> _characteristics, _characters, _titles, _items, _skills, _paths, _statuses, _finalInfo,
      _chapterEnds, _finals;
  std::map<std::string, SmallRow> _cards;
  // The paths' and final info blocks' lists.
  std::vector<ListCell> _pathLists;
  std::set<std::string> _picturesReported;
  std::set<int32_t> _reached;
};

}  // namespace

const std::vector<StoryCheckCode>& StoryCheckCodes() { return CODES; }

std::vector<StoryDiagnostic> CheckStory(const LangSystem& tables, const StoryWorld& world) {
  // Passes no filter, so CheckReach follows each result of an answer.
  return Checker(tables, world).Run();
}

std::set<int32_t> ReachedEvents(const LangSystem& tables, const StoryWorld& world,
                                const std::function<bool(int32_t result)>& resultPossible) {
  Checker checker(tables, world, resultPossible);
  // The findings are thrown away, but the full run is needed: it reads the tables and fills the
  // set returned below.
  checker.Run();
  // Copied on return, as the set belongs to the checker, which ends with this function.
  return checker.Reached();
}

}  // namespace quenwick
