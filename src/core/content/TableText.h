#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace quenwick {

// Walks one table file row by row: lines end only at "\r\n", blank lines are
// skipped, leading spaces, CR and LF are stripped, and tabs split the cells.
// Cells point into the text and stay valid until the next call to Next().
class TableText {
 public:
  explicit TableText(std::string_view text);

  // Moves to the next row; false once the text is used up.
  bool Next();

  const std::vector<std::string_view>& Cells() const { return _cells; }
  // 1-based line, as an editor counts them, where the current row starts.
  int32_t Line() const { return _rowLine; }
  // 1-based line of the first lone line feed inside the current row, or 0.
  // Such a line end does not split rows, which writers rarely mean.
  int32_t LoneLineFeedLine() const { return _loneLineFeedLine; }
  // Whether the text began with a UTF-8 byte-order mark, which is skipped.
  bool HadByteOrderMark() const { return _hadByteOrderMark; }
  // What a quick look takes for the first cell of the row after this one,
  // for a reader that fetches ahead what that row will need. Only a hint: it
  // may be empty or not the cell Next() will give.
  std::string_view PeekFirstCell() const;

 private:
  void SplitCells(std::string_view row);

  const char* _at;
  const char* _end;
  bool _done = false;
  int32_t _line = 1;
  int32_t _rowLine = 0;
  int32_t _loneLineFeedLine = 0;
  bool _hadByteOrderMark = false;
  std::vector<std::string_view> _cells;
};

}  // namespace quenwick
