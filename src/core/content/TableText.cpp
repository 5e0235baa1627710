/*
 * Cuts a table's text into rows and cells without copying any of it. The constructor sets the
 * cursor, each successful Next() moves on to the next row that has content, and SplitCells() then
 * fills the cell list with views into the caller's text, so that text must outlive the reader. The
 * line count advances with the cursor, which keeps row positions right across skipped blank lines.
 * PeekFirstCell() starts from the same cursor but moves nothing.
 */
#include "core/content/TableText.h"

#include <algorithm>
#include <cstring>

namespace quenwick {

namespace {

const char* FindLineFeed(const char* from, const char* end) {
  if (from >= end) return nullptr;
  return static_cast<const char*>(std::memchr(from, '\n', static_cast<size_t>(end - from)));
}

int32_t CountLineFeeds(const char* from, const char* to) { return static_cast<int32_t>(std::count(from, to, '\n')); }

}  // namespace

TableText::TableText(std::string_view text) : _at(text.data()), _end(text.data() + text.size()) {
  // What a spreadsheet writes first when it saves "UTF-8 text": it is no part
  // of the first cell, whose key or number it would otherwise spoil.
  constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
  if (text.starts_with(BYTE_ORDER_MARK)) {
    _at += BYTE_ORDER_MARK.size();
    _hadByteOrderMark = true;
  }
  _cells.reserve(16);
}

bool TableText::Next() {
  while (!_done) {
    const char* start = _at;
    const int32_t startLine = _line;
    const char* firstLoneLineFeed = nullptr;
    const char* stop = _end;
    // Scan line feeds: only one right after a CR ends the row.
    for (const char* from = start;;) {
      const char* lineFeed = FindLineFeed(from, _end);
      if (!lineFeed) {
        // The last row may lack a terminator: `stop` stays at the end of the text, and the row is
        // still returned if it has content. `_at` is not advanced here, so PeekFirstCell() has to
        // test `_done` first.
        _done = true;
        break;
      }
      ++_line;
      // `lineFeed > start` keeps the look-back inside the current segment, and so inside the text.
      if (lineFeed > start && lineFeed[-1] == '\r') {
        stop = lineFeed - 1;
        _at = lineFeed + 1;
        break;
      }
      if (!firstLoneLineFeed) firstLoneLineFeed = lineFeed;
      from = lineFeed + 1;
    }

    // Tabs are not stripped, since a leading tab means an empty first cell: "\t5" gives "" and
    // "5".
    const char* content = start;
    while (content < stop && (*content == ' ' || *content == '\r' || *content == '\n')) ++content;
    if (content == stop) continue;

    _rowLine = startLine + CountLineFeeds(start, content);
    _loneLineFeedLine = 0;
    if (firstLoneLineFeed) {
      const char* inside = firstLoneLineFeed >= content ? firstLoneLineFeed : FindLineFeed(content, stop);
      if (inside && inside < stop) _loneLineFeedLine = startLine + CountLineFeeds(start, inside);
    }
    SplitCells(std::string_view(content, static_cast<size_t>(stop - content)));
    return true;
  }
  return false;
}

std::string_view TableText::PeekFirstCell() const {
  // Keys are short; a look further on would cost more than it saves.
  const size_t LOOK = 64;
  if (_done) return {};
  const char* at = _at;
  while (at < _end && (*at == ' ' || *at == '\r' || *at == '\n')) ++at;
  const char* stop = at;
  const char* last = at + std::min<size_t>(LOOK, static_cast<size_t>(_end - at));
  while (stop < last && *stop != '\t' && *stop != '\r' && *stop != '\n') ++stop;
  return {at, static_cast<size_t>(stop - at)};
}

// Empty cells are kept so that columns hold their positions: "a\t\tb" gives three cells, and a
// trailing tab adds an empty last one.
void TableText::SplitCells(std::string_view row) {
  _cells.clear();
  const char* at = row.data();
  const char* end = at + row.size();
  for (;;) {
    const char* tab = static_cast<const char*>(std::memchr(at, '\t', static_cast<size_t>(end - at)));
    const char* cellEnd = tab ? tab : end;
    _cells.emplace_back(at, static_cast<size_t>(cellEnd - at));
    if (!tab) break;
    at = tab + 1;
  }
}

}  // namespace quenwick
