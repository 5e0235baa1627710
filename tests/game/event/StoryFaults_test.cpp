// Story faults a player can meet on the event screen are said on the bug
// panel, never left as a table that no longer answers.
#include <unistd.h>

#include <fstream>

#include "ShippedScreen.h"
#include "core/l10n/Localize.h"
#include "core/state/GameManager.h"
#include "engine/ui/Text.h"
#include "game/event/BugPanel.h"

namespace quenwick::testing {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
}

// Event 1 deals one answer (11) that has no result rows at all.
class StoryFaultsTest : public ShippedScreenTest {
 protected:
  void SetUp() override {
    ContentFolder = fs::temp_directory_path() / ("quenwick-story-faults-" + std::to_string(::getpid()));
    fs::remove_all(ContentFolder);
    fs::create_directories(ContentFolder);
    Write(ContentFolder / "events.txt", "1\t1\t\t0\t0\t0\t\t\r\n");
    Write(ContentFolder / "answers.txt", "1\t11\tCard_letter\t0\t\t\r\n");
    Write(ContentFolder / "results.txt", "");
    Write(ContentFolder / "characteristics.txt", "1\t1\t3\t\r\n");
    Write(ContentFolder / "localization.txt",
          "LocalizeString\ten_US\tru_RU\r\n"
          "EVENT_1\tA lone card.\tОдна карта.\r\n"
          "EVENT_1_ANSWER_11\tTake it\tВзять\r\n"
          "BUG_TYPE_3\tanswer {0} has no result\tу ответа {0} нет результата\r\n");
    ShippedScreenTest::SetUp();
  }
  void TearDown() override {
    ShippedScreenTest::TearDown();
    fs::remove_all(ContentFolder);
  }
};

TEST_F(StoryFaultsTest, PickingAnAnswerWithoutResultsSaysSoOnTheBugPanel) {
  ASSERT_TRUE(game->ContentError.empty()) << game->ContentError;
  CardScript* card = CardOf(11);
  ASSERT_NE(card, nullptr);
  // Whatever the deal said, the panel is closed before the pick.
  game->Event.Bug->CloseButton();
  RunFor(0.5);
  ASSERT_FALSE(game->Event.BugNode->ActiveInHierarchy());
  card->AnswerButton();
  RunFor(0.5);
  EXPECT_TRUE(game->Event.BugNode->ActiveInHierarchy());
  EXPECT_EQ(game->Event.Bug->BugText->Content, "answer 11 has no result");
}

}  // namespace
}  // namespace quenwick::testing
