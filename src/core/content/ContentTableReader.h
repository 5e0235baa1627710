#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/CellSyntax.h"
#include "core/content/ContentFault.h"
#include "core/content/StatScript.h"
#include "core/content/TableText.h"
#include "core/content/TextResource.h"

namespace quenwick {

// The loader's view of one table while it is read: the current row, and the
// reports of what is wrong with it, logged and kept with their place.
class ContentTableReader {
 public:
  explicit ContentTableReader(std::vector<ContentFault>& faults) : _faults(faults) {}

  // The longest cell a row may have, in bytes. No text a player reads runs
  // near it (the longest shipped one is under half a kilobyte); a cell past
  // it (a pasted file, a runaway quote) is refused with its row before it can
  // cost the text layout gigabytes.
  static constexpr size_t MAX_CELL_BYTES = 1024 * 1024;

  // Calls onRow() for each row of the files in order. Rows with fewer than
  // cellCount cells are reported and skipped before onRow sees them.
  template <class OnRow>
  void Read(const std::vector<TextResource>& files, std::string_view table, size_t cellCount, OnRow&& onRow) {
    for (const auto& file : files) ReadFile(file, table, cellCount, onRow);
  }
  template <class OnRow>
  void Read(const std::optional<TextResource>& file, std::string_view table, size_t cellCount, OnRow&& onRow) {
    if (file) ReadFile(*file, table, cellCount, onRow);
  }

  const std::vector<std::string_view>& Cells() const { return _rows->Cells(); }
  std::string_view Cell(size_t index) const { return _rows->Cells()[index]; }
  // A hint of the next row's first cell (see TableText::PeekFirstCell).
  std::string_view PeekNextFirstCell() const { return _rows->PeekFirstCell(); }

  // Logs the message and keeps it with the current row's place.
  void Report(std::string message);
  // Logs a message that belongs to no row.
  void ReportPlaceless(std::string message);

  struct IntCell {
    size_t Index;
    int32_t* Value;
  };
  // Reads every listed cell as a number; reports each that is not one.
  // False when any was unreadable: the caller skips the row.
  bool Ints(std::initializer_list<IntCell> cells);
  bool Float(size_t index, float& value);

  // List cells keep their row: an unreadable piece is reported and counts as 0.
  std::vector<int32_t> NumberList(size_t index);
  EffectList Effects(size_t index);
  ConditionList Conditions(size_t index);

 private:
  template <class OnRow>
  void ReadFile(const TextResource& file, std::string_view table, size_t cellCount, OnRow& onRow) {
    TableText rows(file.Text);
    _rows = &rows;
    _file = &file.Name;
    _readableEnd = file.Text.data() + file.Text.size();
    _table = table;
    bool loneLineFeedReported = false;
    if (rows.HadByteOrderMark()) WarnByteOrderMark();
    while (rows.Next()) {
      if (!loneLineFeedReported && rows.LoneLineFeedLine() > 0) {
        ReportLoneLineFeed(rows.LoneLineFeedLine());
        loneLineFeedReported = true;
      }
      if (rows.Cells().size() < cellCount) {
        ReportTooFewCells(cellCount);
        continue;
      }
      if (HasOversizedCell()) continue;
      onRow();
    }
    _rows = nullptr;
  }

  std::string Where() const;
  void ReportTooFewCells(size_t cellCount);
  // Reports the first cell of the row longer than MAX_CELL_BYTES; false when none is.
  bool HasOversizedCell();
  void ReportLoneLineFeed(int32_t line);
  void WarnByteOrderMark();
  void WarnLongPauses(size_t index, const EffectList& effects);
  void ReportBadPieces(size_t index);

  std::vector<ContentFault>& _faults;
  TableText* _rows = nullptr;
  const std::string* _file = nullptr;
  // The end of the current file's text: number cells may be read up to it.
  const char* _readableEnd = nullptr;
  std::string_view _table;
  CellSyntax::BadPieces _badPieces;
};

}  // namespace quenwick
