#include "core/content/TableText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quenwick {
namespace {

// The look ahead must name the first cell Next() gives for the row after,
// across blank and indented lines, or at worst a harmless wrong hint.
TEST(TableText, PeeksTheFirstCellOfTheRowAfter) {
  struct Case {
    std::string Text;
    std::vector<std::string> Peeks;  // after each Next()
  };
  const std::string longKey(80, 'K');
  const std::vector<Case> cases = {
      {"A\t1\r\nB\t2\r\nC\t3", {"B", "C", ""}},
      {"A\t1\r\n\r\n   \r\n  B\t2\r\n", {"B", ""}},
      {"A\r\nB\r\n", {"B", ""}},
      {"A\t1\r\n\tnokey\r\n", {"", ""}},
      {"A\t1\r\n" + longKey + "\t2\r\n", {std::string(64, 'K'), ""}},
  };
  for (const auto& c : cases) {
    TableText rows(c.Text);
    std::vector<std::string> peeks;
    std::vector<std::string> firsts;
    while (rows.Next()) {
      firsts.push_back(std::string(rows.Cells()[0]));
      peeks.push_back(std::string(rows.PeekFirstCell()));
    }
    EXPECT_EQ(peeks, c.Peeks) << c.Text;
    for (size_t i = 0; i + 1 < firsts.size() && i < peeks.size(); ++i) {
      if (peeks[i].size() < 64) {
        EXPECT_EQ(peeks[i], firsts[i + 1]) << c.Text;
      }
    }
  }
}

}  // namespace
}  // namespace quenwick
