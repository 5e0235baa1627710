// Replays the inputs kept by the content-table fuzz target through the real
// loader: the seeds and every story that once found a fault.
#include <gtest/gtest.h>

#include "../../../fuzz/content_tables/ContentTablesCheck.h"
#include "support/FuzzInputs.h"
#include "support/LogCapture.h"

namespace quenwick {
namespace {

TEST(ContentFuzzInputs, EveryKeptStoryLoadsWithoutACrash) {
  testing::LogCapture log;
  for (const auto& [name, bytes] : testing::FuzzInputs("content_tables")) {
    SCOPED_TRACE(name);
    fuzzing::LoadStoryFrom(bytes);
  }
}

}  // namespace
}  // namespace quenwick
