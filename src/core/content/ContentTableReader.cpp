/*
 * Turns the cells of the current row into values and records what is wrong with them. Read sets
 * the row, file and table that the other calls rely on, so the cell readers and Report work only
 * from inside its onRow callback. A fault goes both to the log and to the shared list with its
 * place. An unreadable number cell makes the reader return false, while an unreadable list piece
 * counts as 0 and the list is still returned.
 */
#include "core/content/ContentTableReader.h"

#include "core/log/Log.h"

namespace quenwick {

void ContentTableReader::Report(std::string message) {
  // Logged first, because the next line moves the text away.
  Log::Error(message);
  _faults.push_back({*_file, _rows->Line(), std::move(message)});
}

// Touches neither the row nor the file, so it can be called outside Read.
void ContentTableReader::ReportPlaceless(std::string message) {
  Log::Error(message);
  _faults.push_back({"", 0, std::move(message)});
}

std::string ContentTableReader::Where() const {
  return "Таблица '" + std::string(_table) + "', файл '" + *_file + "', строка " + std::to_string(_rows->Line());
}

void ContentTableReader::ReportTooFewCells(size_t cellCount) {
  Report(Where() + ": ячеек " + std::to_string(Cells().size()) + ", а нужно " + std::to_string(cellCount));
}

bool ContentTableReader::HasOversizedCell() {
  const auto& cells = Cells();
  for (size_t i = 0; i < cells.size(); ++i) {
    // The limit itself is allowed: a cell of 1048576 bytes passes, one byte more drops the row.
    // The first such cell ends the search, so a row gets one report.
    if (cells[i].size() <= MAX_CELL_BYTES) continue;
    Report(Where() + ": ячейка " + std::to_string(i + 1) + " длиной " + std::to_string(cells[i].size()) +
           " байт длиннее предела в " + std::to_string(MAX_CELL_BYTES) + " байт; строка пропущена");
    return true;
  }
  return false;
}

// Takes the line from the caller, since the stray line feed need not be on the current row's line
// that Report would store.
void ContentTableReader::ReportLoneLineFeed(int32_t line) {
  std::string message = "Файл '" + *_file + "', строка " + std::to_string(line) +
                        ": перевод строки без возврата каретки не разделяет строки таблицы";
  Log::Error(message);
  _faults.push_back({*_file, line, std::move(message)});
}

void ContentTableReader::WarnByteOrderMark() {
  std::string message = "Файл '" + *_file + "' начинается с метки порядка байтов UTF-8; она пропущена";
  Log::Warning(message);
  _faults.push_back({*_file, 1, std::move(message), true});
}

namespace {
// The pause effect's operand is in seconds; no player waits longer than this
// before the next event, so a longer one is taken for a slip of the pen.
constexpr int32_t PAUSE_EFFECT = 20;
constexpr int32_t LONGEST_PAUSE_SECONDS = 600;
}  // namespace

void ContentTableReader::WarnLongPauses(size_t index, const EffectList& effects) {
  for (const StatScript& effect : effects) {
    // With key 20, a value of 600 passes and 601 is warned about. The effect stays in the list
    // unchanged.
    if (effect.Key != PAUSE_EFFECT || effect.Value <= LONGEST_PAUSE_SECONDS) continue;
    std::string message = Where() + ", ячейка " + std::to_string(index + 1) + ": пауза " +
                          std::to_string(effect.Value) + " с длиннее " + std::to_string(LONGEST_PAUSE_SECONDS) + " с";
    Log::Warning(message);
    _faults.push_back({*_file, _rows->Line(), std::move(message), true});
  }
}

bool ContentTableReader::Ints(std::initializer_list<IntCell> cells) {
  bool allRead = true;
  for (const auto& cell : cells) {
    // Goes on after a bad cell, so one load shows the writer all the bad numbers among the listed
    // cells. Indexes count from 0 in code and from 1 in messages. Cell does not check the index,
    // so it must be below the cellCount given to Read.
    if (CellSyntax::ReadInt(Cell(cell.Index), *cell.Value, _readableEnd)) continue;
    allRead = false;
    Report(Where() + ", ячейка " + std::to_string(cell.Index + 1) + ": '" + std::string(Cell(cell.Index)) +
           "' не является числом");
  }
  return allRead;
}

// On failure `value` keeps what the caller put there.
bool ContentTableReader::Float(size_t index, float& value) {
  if (auto read = CellSyntax::ParseFloat(Cell(index))) {
    value = *read;
    return true;
  }
  Report(Where() + ", ячейка " + std::to_string(index + 1) + ": '" + std::string(Cell(index)) + "' не является числом");
  return false;
}

void ContentTableReader::ReportBadPieces(size_t index) {
  for (auto piece : _badPieces) {
    Report(Where() + ", ячейка " + std::to_string(index + 1) + ": '" + std::string(piece) +
           "' не является числом, взят 0");
  }
  // The buffer is shared by the list readers; left full, it would report these pieces again under
  // the next cell.
  _badPieces.clear();
}

std::vector<int32_t> ContentTableReader::NumberList(size_t index) {
  auto numbers = CellSyntax::ParseNumberList(Cell(index), &_badPieces, _readableEnd);
  if (!_badPieces.empty()) ReportBadPieces(index);
  return numbers;
}

EffectList ContentTableReader::Effects(size_t index) {
  auto effects = CellSyntax::ParseEffectList(Cell(index), &_badPieces, _readableEnd);
  if (!_badPieces.empty()) ReportBadPieces(index);
  // Checks the parsed values, so an unreadable pause length, already counted as 0, gets a
  // bad-piece report but no pause warning.
  WarnLongPauses(index, effects);
  return effects;
}

ConditionList ContentTableReader::Conditions(size_t index) {
  auto conditions = CellSyntax::ParseConditionList(Cell(index), &_badPieces, _readableEnd);
  if (!_badPieces.empty()) ReportBadPieces(index);
  return conditions;
}

}  // namespace quenwick
