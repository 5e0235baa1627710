#include "core/content/LangSystem.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_set>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/content/ContentTableReader.h"
#include "core/content/ContentTables.h"
#include "core/content/RecordArena.h"
#include "core/state/GameManager.h"

namespace quenwick {

namespace {

const std::string_view HEADER_KEY = "LocalizeString";

// How often the byte occurs in the text. The localisation table is most of
// the content's bytes and its lines are counted before it is read, so this
// looks at sixteen bytes a step.
size_t CountOf(const char* at, size_t size, char byte) {
  size_t count = 0;
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i wanted = _mm_set1_epi8(byte);
  const __m128i zero = _mm_setzero_si128();
  while (i + 16 <= size) {
    // Byte counters, summed before any of them can pass 255.
    __m128i counts = zero;
    for (size_t blocks = std::min<size_t>((size - i) / 16, 255); blocks > 0; --blocks, i += 16) {
      __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + i));
      counts = _mm_sub_epi8(counts, _mm_cmpeq_epi8(chunk, wanted));
    }
    __m128i sums = _mm_sad_epu8(counts, zero);
    count += static_cast<size_t>(_mm_cvtsi128_si32(sums)) + static_cast<size_t>(_mm_extract_epi16(sums, 4));
  }
#endif
  for (; i < size; ++i) count += at[i] == byte;
  return count;
}

// "$" in a localisation line stands for a line break, "\r\n": the text is
// one byte longer than its cell for each of the marks. `to` has room for it.
void WriteWithLineBreaks(std::string_view cell, size_t marks, char* to) {
  if (marks == 0) {
    if (!cell.empty()) std::memcpy(to, cell.data(), cell.size());
    return;
  }
  const char* from = cell.data();
  const char* const last = cell.data() + cell.size();
  while (const char* mark = static_cast<const char*>(std::memchr(from, '$', static_cast<size_t>(last - from)))) {
    const size_t run = static_cast<size_t>(mark - from);
    std::memcpy(to, from, run);
    to += run;
    *to++ = '\r';
    *to++ = '\n';
    from = mark + 1;
  }
  if (from != last) std::memcpy(to, from, static_cast<size_t>(last - from));
}

// For keys and language codes, which fit a string's own buffer.
std::string WithLineBreaks(std::string_view cell) {
  const size_t marks = CountOf(cell.data(), cell.size(), '$');
  if (marks == 0) return std::string(cell);
  std::string text(cell.size() + marks, '\0');
  WriteWithLineBreaks(cell, marks, text.data());
  return text;
}

// The cell's text, line breaks and all, written straight into the table's
// own bytes: a long story has a couple of hundred thousand texts, and a heap
// string for each (a passing one too where it breaks lines) was paid on every
// load and again, the dearest part, when the table was let go.
LocalText StoredWithLineBreaks(std::string_view cell, LocalizeTextMap& table) {
  const size_t marks = CountOf(cell.data(), cell.size(), '$');
  const size_t size = cell.size() + marks;
  char* room = table.AllocateText(size);
  WriteWithLineBreaks(cell, marks, room);
  return LocalText::Stored(std::string_view(room, size));
}

size_t LineFeedsIn(std::string_view text) { return CountOf(text.data(), text.size(), '\n'); }

// Big tables grow their hash index a few dozen times while read; sizing it
// from the line count up front saves the rehashing and the heap churn.
size_t LinesIn(const std::vector<TextResource>& files) {
  size_t lines = 0;
  for (const auto& file : files) lines += LineFeedsIn(file.Text);
  return lines;
}

// Keys are built from ASCII prefixes and numbers; only ASCII letters change case.
void UpperCaseAscii(std::string& text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
}

// Each header names the columns of the rows after it. A table split over
// several files repeats its header in each, and a language already known is
// not listed twice, or the language arrows would offer it twice. The game's
// own interface table lists no language: a story offers the languages it is
// written in.
void ReadHeader(const std::vector<std::string_view>& cells, std::vector<std::string>& columns, bool listLanguages) {
  columns.clear();
  for (size_t i = 1; i < cells.size(); ++i) {
    std::string code = WithLineBreaks(cells[i]);
    // An empty header cell (a spreadsheet's trailing column) is no language.
    if (listLanguages && !code.empty() &&
        std::find(LangSystem::_langArray.begin(), LangSystem::_langArray.end(), code) == LangSystem::_langArray.end()) {
      LangSystem::_langArray.push_back(code);
    }
    columns.push_back(std::move(code));
  }
}

// The table's index is bigger than a core's cache, so each new key waited on
// memory for its slot. The next row's key is read ahead and its slot fetched
// while this row's texts are copied. A key that needs more than upper-casing
// to become itself is left to the plain lookup.
// The hash is kept for the row it was taken from, so that row's key is not
// hashed twice.
class KeyLookAhead {
 public:
  void Prefetch(std::string_view cell, const LocalizeTextMap& texts) {
    _cell = {};
    char key[64];
    if (cell.empty() || cell.size() > sizeof(key)) return;
    for (size_t i = 0; i < cell.size(); ++i) {
      char c = cell[i];
      if (c == '$') return;
      key[i] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    _hash = LocalizeTextMap::Hash(std::string_view(key, cell.size()));
    _cell = cell;
    texts.Prefetch(_hash);
  }

  // The hash of the key made from this cell.
  size_t HashOf(std::string_view cell, const std::string& key) const {
    if (cell.data() == _cell.data() && cell.size() == _cell.size()) return _hash;
    return LocalizeTextMap::Hash(key);
  }

 private:
  std::string_view _cell;
  size_t _hash = 0;
};

// The game's interface texts come first; a story's row with one of their
// keys takes its place, language by language, instead of being a duplicate.
void LoadLocalization(const std::vector<TextResource>& interfaceFiles, const std::vector<TextResource>& files,
                      ContentTableReader& reader) {
  GameManager::LocalizeText = std::make_shared<LocalizeTextMap>();
  auto& texts = *GameManager::LocalizeText;
  // Sized once: its entries sit in one block (see LocalizeTextMap). A file's
  // last row may end without a line break.
  texts.reserve(LinesIn(interfaceFiles) + LinesIn(files) + interfaceFiles.size() + files.size());
  std::vector<std::string> columns;
  KeyLookAhead lookAhead;
  std::unordered_set<std::string> interfaceKeys;
  bool readingInterface = true;
  auto readRow = [&] {
    const auto& cells = reader.Cells();
    if (cells[0] == HEADER_KEY) {
      ReadHeader(cells, columns, !readingInterface);
      return;
    }
    std::string key = WithLineBreaks(cells[0]);
    UpperCaseAscii(key);
    const size_t hash = lookAhead.HashOf(cells[0], key);
    lookAhead.Prefetch(reader.PeekNextFirstCell(), texts);
    auto [entry, added] = texts.TryEmplaceHashed(std::move(key), hash);
    const bool overrides = !added && !readingInterface && interfaceKeys.erase(entry->first) > 0;
    if (!added && !overrides) {
      reader.Report("Ключ локализации '" + std::string(cells[0]) + "' уже существует");
      return;
    }
    if (readingInterface) interfaceKeys.insert(entry->first);
    auto& byLanguage = entry->second;
    if (added) byLanguage.reserve(columns.size());
    std::vector<std::string_view> filled;
    for (size_t i = 1; i < cells.size() && i - 1 < columns.size(); ++i) {
      const std::string& language = columns[i - 1];
      // A header naming a language twice keeps the first column's text.
      if (cells[i].empty() || language.empty()) continue;
      if (overrides) {
        if (std::find(filled.begin(), filled.end(), language) != filled.end()) continue;
        filled.push_back(language);
        byLanguage[language] = StoredWithLineBreaks(cells[i], texts);
        continue;
      }
      if (byLanguage.contains(language)) continue;
      byLanguage.try_emplace(language, StoredWithLineBreaks(cells[i], texts));
    }
  };
  reader.Read(interfaceFiles, "локализация", 1, readRow);
  readingInterface = false;
  columns.clear();
  reader.Read(files, "локализация", 1, readRow);
}

void LoadEvents(const std::vector<TextResource>& files, ContentTableReader& reader, RecordBuilder& records) {
  GameManager::GameEventsText = std::make_shared<ContentMap<GameEvents>>();
  auto& events = *GameManager::GameEventsText;
  events.reserve(LinesIn(files));
  reader.Read(files, "события", 8, [&] {
    int32_t eventNum = 0, location = 0, animations = 0, hero = 0, eventType = 0;
    if (!reader.Ints({{0, &eventNum}, {1, &location}, {3, &animations}, {4, &hero}, {5, &eventType}})) return;
    if (events.contains(eventNum)) {
      reader.Report("Ключ события '" + std::string(reader.Cell(0)) + "' уже существует");
      return;
    }
    // Read in cell order, so reports of a row come left to right.
    auto effects = reader.NumberList(2);
    auto conditions = reader.Conditions(6);
    auto stats = reader.Effects(7);
    events.emplace(eventNum, records.Make<GameEvents>(eventNum, location, std::move(effects), animations, hero,
                                                      eventType, std::move(conditions), std::move(stats)));
  });
}

void LoadAnswers(const std::vector<TextResource>& files, ContentTableReader& reader, RecordBuilder& records) {
  auto& events = *GameManager::GameEventsText;
  reader.Read(files, "ответы", 6, [&] {
    int32_t eventNum = 0, answerNum = 0;
    if (!reader.Ints({{0, &eventNum}, {1, &answerNum}})) return;
    auto event = events.find(eventNum);
    if (event == events.end()) {
      reader.Report("Ключ события для ответа '" + std::string(reader.Cell(0)) + "' отсутствует");
      return;
    }
    auto& answers = event->second->GameEventsAnswersText;
    if (answers.contains(answerNum)) {
      reader.Report("Ключ ответа '" + std::string(reader.Cell(1)) + "' для события '" + std::string(reader.Cell(0)) +
                    "' уже существует");
      return;
    }
    auto conditions = reader.Conditions(4);
    auto stats = reader.Effects(5);
    answers.emplace(answerNum,
                    records.Make<GameEventsAnswers>(answerNum, std::string(reader.Cell(2)), reader.Cell(3) == "1",
                                                    std::move(conditions), std::move(stats)));
  });
}

// The answer a result row belongs to, or null after reporting why there is
// none. Rows come grouped by answer, so the last one found is tried first.
class ResultOwner {
 public:
  GameEventsAnswers* Find(int32_t eventNum, int32_t answerNum, ContentTableReader& reader) {
    if (_answer && eventNum == _eventNum && answerNum == _answerNum) return _answer;
    _answer = nullptr;
    auto& events = *GameManager::GameEventsText;
    auto event = events.find(eventNum);
    if (event == events.end()) {
      reader.Report("Ключ события для результата '" + std::string(reader.Cell(0)) + "' отсутствует");
      return nullptr;
    }
    auto& answers = event->second->GameEventsAnswersText;
    auto answer = answers.find(answerNum);
    if (answer == answers.end()) {
      reader.Report("Ключ ответа для результата '" + std::string(reader.Cell(1)) + "' отсутствует");
      return nullptr;
    }
    _eventNum = eventNum;
    _answerNum = answerNum;
    _answer = answer->second.get();
    return _answer;
  }

 private:
  GameEventsAnswers* _answer = nullptr;
  int32_t _eventNum = 0;
  int32_t _answerNum = 0;
};

void LoadResults(const std::vector<TextResource>& files, ContentTableReader& reader, RecordBuilder& records) {
  ResultOwner owner;
  reader.Read(files, "результаты", 6, [&] {
    int32_t eventNum = 0, answerNum = 0, resultNum = 0, nextEventNum = 0;
    if (!reader.Ints({{0, &eventNum}, {1, &answerNum}, {2, &resultNum}, {3, &nextEventNum}})) return;
    GameEventsAnswers* answer = owner.Find(eventNum, answerNum, reader);
    if (!answer) return;
    auto conditions = reader.Conditions(4);
    auto stats = reader.Effects(5);
    auto& results = answer->GameEventsAnswerResultsText;
    results.push_back(
        records.Make<GameEventsAnswerResults>(resultNum, nextEventNum, std::move(conditions), std::move(stats)));
  });
}

}  // namespace

void LangSystem::Load() {
  Faults.clear();
  ContentTableReader reader(Faults);
  if (LocalizationFiles.empty()) {
    reader.ReportPlaceless("Файлы локализаций отсутствует");
    return;
  }
  LoadLocalization(InterfaceLocalizationFiles, LocalizationFiles, reader);
  RecordBuilder records;
  LoadEvents(EventsFiles, reader, records);
  LoadAnswers(EventsAnswerFiles, reader, records);
  LoadResults(EventsAnswerResultsFiles, reader, records);
  LoadSingleFileTables(*this, reader);
}

}  // namespace quenwick
