/*
 * Fills a folder with tab-separated tables of pseudo-random words, numbers and small coded lists.
 * A single Writer supplies the random values for the whole run, so adding, dropping or moving one
 * draw changes everything generated after it. Each TableFile gathers its rows in memory and puts
 * them on disk when it is destroyed, which is why sizes are summed while the files are still in
 * scope. The tables split over several files come first, then the small single-file ones, drawing
 * on the same generator.
 */
#include "ContentGenerator.h"

#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace quenwick::bench {

namespace fs = std::filesystem;

namespace {

const char* const ENGLISH[] = {"the",      "road", "old",   "lantern", "river",   "knight",
                               "whispers", "gold", "night", "tower",   "a",       "stranger",
                               "asks",     "for",  "bread", "and",     "silence", "storm"};
const char* const RUSSIAN[] = {"дорога", "старый",     "фонарь", "река",  "рыцарь", "шепчет", "золото", "ночь",
                               "башня",  "незнакомец", "просит", "хлеба", "и",      "тишины", "буря",   "в"};

class Writer {
 public:
  explicit Writer(uint32_t seed) : _random(seed) {}

  int32_t Number(int32_t low, int32_t high) { return std::uniform_int_distribution<int32_t>(low, high)(_random); }
  // Draws from 1 to 100 inclusive, so 0 is never true, 100 is always true, and 30 is true for the
  // draws 1 to 30.
  bool Chance(int32_t percent) { return Number(1, 100) <= percent; }

  // N is deduced from the array, so the two word lists may differ in length (18 and 16 words) and
  // still be indexed within bounds.
  template <size_t N>
  std::string Sentence(const char* const (&words)[N]) {
    std::string text;
    int32_t count = Number(6, 16);
    for (int32_t i = 0; i < count; ++i) {
      // The first word takes no draw here; after that about 8 joints in 100 get a '$' instead of a
      // space.
      if (i > 0) text += Chance(8) ? "$" : " ";
      text += words[Number(0, static_cast<int32_t>(N) - 1)];
    }
    return text;
  }

  // Joins number pairs with '$', as in "12;-450$3;70" for a count of two. A low bound of 0 lets
  // the cell come out empty.
  std::string Effects(int32_t low, int32_t high) {
    std::string cell;
    int32_t count = Number(low, high);
    for (int32_t i = 0; i < count; ++i) {
      if (i > 0) cell += '$';
      cell += std::to_string(Number(1, 64)) + ";" + std::to_string(Number(-3000, 3000));
    }
    return cell;
  }

  // Gives an empty cell unless the chance hits. Otherwise groups are joined by '$' and the pairs
  // inside a group by '#', so "5;100#7;20$3;9" is two groups, the first with two pairs.
  std::string Conditions(int32_t percent) {
    if (!Chance(percent)) return "";
    std::string cell;
    int32_t groups = Number(1, 3);
    for (int32_t g = 0; g < groups; ++g) {
      if (g > 0) cell += '$';
      int32_t pairs = Number(1, 3);
      for (int32_t p = 0; p < pairs; ++p) {
        if (p > 0) cell += '#';
        cell += std::to_string(Number(1, 40)) + ";" + std::to_string(Number(1, 3000));
      }
    }
    return cell;
  }

 private:
  std::mt19937 _random;
};

class TableFile {
 public:
  explicit TableFile(const fs::path& path) : _out(path, std::ios::binary) {}
  // The stream is still open here, because members are destroyed after this body; it closes right
  // after the single write.
  ~TableFile() { _out.write(_text.data(), static_cast<std::streamsize>(_text.size())); }
  TableFile(const TableFile&) = delete;
  TableFile& operator=(const TableFile&) = delete;

  void Row(std::initializer_list<std::string> cells) {
    bool first = true;
    for (const auto& cell : cells) {
      if (!first) _text += '\t';
      _text += cell;
      first = false;
    }
    // The stream is binary, so these two bytes reach the disk as they are on every platform.
    _text += "\r\n";
  }
  // Counts the bytes gathered so far, not characters and not what has reached the disk.
  uint64_t Size() const { return _text.size(); }

 private:
  std::ofstream _out;
  std::string _text;
};

std::string Name(const char* table, int32_t part) { return std::string(table) + "_" + std::to_string(part) + ".txt"; }

}  // namespace

uint64_t GenerateContent(const fs::path& folder, const ContentSize& size, uint32_t seed) {
  fs::create_directories(folder);
  Writer random(seed);
  uint64_t bytes = 0;
  const int32_t parts = size.FilesPerSplitTable;

  // Rounds up so that no row is lost: 5 rows over 2 files give 3 and 2. The number of files is a
  // divisor and must be at least 1.
  const int32_t keysPerPart = (size.LocalizationRows + parts - 1) / parts;
  for (int32_t part = 0, key = 0; part < parts; ++part) {
    TableFile file(folder / Name("localization", part + 1));
    file.Row({"LocalizeString", "en_US", "ru_RU"});
    // The key runs on from file to file, and the second condition ends the last file early when
    // the rows do not divide evenly.
    for (int32_t row = 0; row < keysPerPart && key < size.LocalizationRows; ++row, ++key) {
      // Event ids start at 1, hence the + 1: with the default sizes keys 0 to 19999 become EVENT_1
      // to EVENT_20000, and the next is TEXT_20000.
      std::string name = key < size.Events ? "EVENT_" + std::to_string(key + 1) : "TEXT_" + std::to_string(key);
      file.Row({name, random.Sentence(ENGLISH), random.Sentence(RUSSIAN)});
    }
    bytes += file.Size();
  }

  const int32_t eventsPerPart = (size.Events + parts - 1) / parts;
  // Visits the ids of one part: with 20000 events in 2 parts, 1 to 10000 and then 10001 to 20000.
  // An event's answers and results therefore land in files with the same part number as the event.
  auto eventsOf = [&](int32_t part, auto&& onEvent) {
    for (int32_t event = part * eventsPerPart + 1; event <= std::min(size.Events, (part + 1) * eventsPerPart);
         ++event) {
      onEvent(event);
    }
  };
  for (int32_t part = 0; part < parts; ++part) {
    TableFile events(folder / Name("events", part + 1));
    TableFile answers(folder / Name("answers", part + 1));
    TableFile results(folder / Name("results", part + 1));
    eventsOf(part, [&](int32_t event) {
      // Cells of a braced list are evaluated left to right, so the draws for one column finish
      // before those of the next.
      events.Row({std::to_string(event), std::to_string(random.Number(0, 60)),
                  random.Chance(30) ? "3$" + std::to_string(random.Number(1, 9)) : "",
                  std::to_string(random.Number(0, 5)), std::to_string(random.Number(1, 40)),
                  std::to_string(random.Number(0, 4)), random.Conditions(20), random.Effects(0, 3)});
      for (int32_t answer = 1; answer <= size.AnswersPerEvent; ++answer) {
        answers.Row({std::to_string(event), std::to_string(answer), "Card_" + std::to_string(random.Number(1, 200)),
                     random.Chance(20) ? "1" : "0", random.Conditions(40), random.Effects(0, 2)});
        for (int32_t result = 1; result <= size.ResultsPerAnswer; ++result) {
          // The fourth cell is drawn from 1 to Events, so it always names an event that was
          // generated.
          results.Row({std::to_string(event), std::to_string(answer), std::to_string(result),
                       std::to_string(random.Number(1, size.Events)), random.Conditions(50), random.Effects(1, 4)});
        }
      }
    });
    bytes += events.Size() + answers.Size() + results.Size();
  }

  auto smallTable = [&](const char* name, int32_t rows, auto&& row) {
    TableFile file(folder / name);
    for (int32_t i = 1; i <= rows; ++i) row(file, i);
    bytes += file.Size();
  };
  auto n = [](int32_t value) { return std::to_string(value); };
  smallTable("characteristics.txt", 8, [&](TableFile& f, int32_t i) { f.Row({n(i), n(i <= 2), n(10), n(i)}); });
  smallTable("characters.txt", 120, [&](TableFile& f, int32_t i) { f.Row({n(i), n(random.Chance(50))}); });
  // The names run from Card_1 to Card_200, the range the answers draw from; the two have to change
  // together.
  smallTable("cards.txt", 200, [&](TableFile& f, int32_t i) { f.Row({"Card_" + n(i), n(i % 3), "0.5"}); });
  // Ids here start at 1001, those of skills at 2001 and of statuses at 3001, so the three tables
  // share no id.
  smallTable("titles.txt", 100, [&](TableFile& f, int32_t i) { f.Row({n(1000 + i), n(random.Number(1, 5))}); });
  smallTable("items.txt", 300, [&](TableFile& f, int32_t i) { f.Row({n(i)}); });
  smallTable("skills.txt", 100, [&](TableFile& f, int32_t i) { f.Row({n(2000 + i), n(random.Number(1, 5))}); });
  smallTable("paths.txt", 60, [&](TableFile& f, int32_t i) {
    f.Row({n(i), n(random.Number(1, size.Events)), random.Conditions(60), random.Effects(0, 3)});
  });
  smallTable("statuses.txt", 60, [&](TableFile& f, int32_t i) { f.Row({n(3000 + i), n(3), "Status " + n(i)}); });
  smallTable("final_info.txt", 30, [&](TableFile& f, int32_t i) { f.Row({n(i), n(i), random.Conditions(80)}); });
  smallTable("chapter_ends.txt", 12, [&](TableFile& f, int32_t i) { f.Row({n(i), n(0)}); });
  smallTable("game_finals.txt", 6, [&](TableFile& f, int32_t i) { f.Row({n(i)}); });
  return bytes;
}

}  // namespace quenwick::bench
