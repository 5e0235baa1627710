// Story faults a player can meet on the event screen are said on the bug
// panel, never left as a table that no longer answers.
#include <unistd.h>

#include <fstream>

#include "ShippedScreen.h"
#include "core/content/LangSystem.h"
#include "core/l10n/Localize.h"
#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "engine/ui/Text.h"
#include "game/event/BugPanel.h"
#include "game/event/CardScript.h"
#include "game/event/StatusesPanel.h"
#include "game/event/UIScript.h"
#include "support/SceneFixture.h"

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

// The bug panel holds the cards under it: the arrows move no highlight and
// Return closes the panel without picking anything; once it is closed the
// keys play the cards again. Answer 12 has no result, which the deal already
// reports and picking it reports again.
class BugPanelKeysTest : public SceneTest {
 protected:
  void SetUp() override {
    story.Hero()
        .Event(1)
        .Answer(1, 11)
        .Result(1, 11, 101, 1, "", "", true)
        .Answer(1, 12, "", "", "Card_road")
        .Text("BUG_TYPE_3", "answer {0} has no result");
    OpenStory(story);
  }
  // Return on the open panel closes it and leaves the cards as they were.
  void ExpectReturnClosesThePanel(CardScript* first, CardScript* lone) {
    ASSERT_TRUE(Shown(game->Event.BugNode));
    EXPECT_EQ(game->Event.Bug->BugText->Content, "answer 12 has no result");
    EXPECT_EQ(OpenInterfaces(), (std::vector<std::string>{"EventScreen", "BugPanel"}));
    Press("Return");
    RunFor(1.0);
    EXPECT_FALSE(Shown(game->Event.BugNode)) << "Return closes the panel";
    EXPECT_EQ(OpenInterfaces(), std::vector<std::string>{"EventScreen"});
    EXPECT_FALSE(first->GetIsResult());
    EXPECT_FALSE(lone->GetIsResult());
    EXPECT_EQ(GameManager::CurrentEventNum, 1);
  }
  StoryFolder story;
};

TEST_F(BugPanelKeysTest, TheKeysCloseTheBugPanelAndPickNothingUnderIt) {
  CardScript* first = CardOf(11);
  CardScript* lone = CardOf(12);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(lone, nullptr);
  // The deal met the answer without a result.
  Press("Right");
  Press("Right");
  EXPECT_FALSE(first->CardHovered()) << "the arrows move nothing under the panel";
  EXPECT_FALSE(lone->CardHovered());
  ExpectReturnClosesThePanel(first, lone);

  // Picking that answer says so again; the highlight stays where it was.
  Press("Right");
  for (int press = 0; press < 3 && !lone->CardHovered(); ++press) Press("Right");
  ASSERT_TRUE(lone->CardHovered());
  Press("Return");
  RunFor(0.5);
  Press("Left");
  EXPECT_TRUE(lone->CardHovered());
  EXPECT_FALSE(first->CardHovered());
  ExpectReturnClosesThePanel(first, lone);

  // Closed, the keys play the cards again.
  Press("Left");
  EXPECT_TRUE(first->CardHovered());
  Press("Return");
  RunFor(1.5);
  EXPECT_TRUE(first->GetIsResult());
}

// Back on the keys or the pad (B, Back or Start) closes the panel as Return does, and the same
// press does not open the pause menu over the event.
TEST_F(BugPanelKeysTest, BackClosesTheBugPanelWithoutThePauseMenu) {
  CardScript* first = CardOf(11);
  CardScript* lone = CardOf(12);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(lone, nullptr);
  const struct {
    const char* Name;
    bool Pad;
  } presses[] = {{"Escape", false}, {"b", true}, {"back", true}, {"start", true}};
  for (const auto& press : presses) {
    SCOPED_TRACE(press.Name);
    if (!Shown(game->Event.BugNode)) {
      game->Event.Bug->SetBug(3, 12);
      RunFor(0.5);
    }
    ASSERT_TRUE(Shown(game->Event.BugNode));
    ASSERT_EQ(OpenInterfaces(), (std::vector<std::string>{"EventScreen", "BugPanel"}));
    if (press.Pad) {
      PressPad(press.Name);
    } else {
      Press(press.Name);
    }
    RunFor(1.0);
    EXPECT_FALSE(Shown(game->Event.BugNode));
    EXPECT_EQ(OpenInterfaces(), std::vector<std::string>{"EventScreen"}) << "no pause menu on the same press";
    EXPECT_FALSE(first->GetIsResult());
    EXPECT_FALSE(lone->GetIsResult());
  }
  // With the panel gone, Back opens the pause menu as before.
  Press("Escape");
  RunFor(1.0);
  EXPECT_EQ(OpenInterfaces(), (std::vector<std::string>{"EventScreen", "PauseMenu"}));
}

using ShippedStoryFaultsTest = ShippedScreenTest;

// A result leading to an event the story lacks says which event is missing,
// under a title that the text does not repeat.
TEST_F(ShippedStoryFaultsTest, AMissingEventIsNamedAsMissingInThePlayersLanguage) {
  const struct {
    const char* Language;
    const char* Title;
    const char* Expected;
  } cases[] = {
      {"en_US", "Story fault", "Event 9999 does not exist."},
      {"ru_RU", "\xd0\x9e\xd1\x88\xd0\xb8\xd0\xb1\xd0\xba\xd0\xb0 \xd1\x81\xd1\x8e\xd0\xb6\xd0\xb5\xd1\x82\xd0\xb0",
       "\xd0\xa1\xd0\xbe\xd0\xb1\xd1\x8b\xd1\x82\xd0\xb8\xd1\x8f 9999 \xd0\xb2 "
       "\xd1\x81\xd1\x8e\xd0\xb6\xd0\xb5\xd1\x82\xd0\xb5 "
       "\xd0\xbd\xd0\xb5\xd1\x82."}};
  SaveLoadScript::NodesData->Language = "en_US";
  Pick(CardOf(11));
  GameManager::CurrentEventNum = 9999;
  Next();
  ASSERT_TRUE(game->Event.BugNode->ActiveInHierarchy());
  engine::Node* titleNode = game->Event.BugNode->Find("Box/Title");
  ASSERT_NE(titleNode, nullptr);
  auto* title = titleNode->GetBehaviour<engine::Text>();
  ASSERT_NE(title, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Language);
    SaveLoadScript::NodesData->Language = c.Language;
    LangSystem::SetLanguage();
    game->Event.Bug->SetBug(5, 9999);
    RunFor(0.1);
    EXPECT_EQ(title->Content, c.Title);
    EXPECT_EQ(game->Event.Bug->BugText->Content, c.Expected);
    EXPECT_EQ(game->Event.Bug->BugText->Content.find(title->Content), std::string::npos)
        << "the text repeats the title";
    EXPECT_FALSE(game->Event.Bug->BugText->Block().Overflows);
  }
}

// The status list names each status in the player's language with how far
// it has come, and shows no number the player never chose.
TEST_F(ShippedStoryFaultsTest, TheStatusListReadsInThePlayersLanguageWithoutInternalNumbers) {
  if (!SaveLoadScript::Nodes->StatsProgress)
    SaveLoadScript::Nodes->StatsProgress = std::make_shared<IntIntMap::element_type>();
  (*SaveLoadScript::Nodes->StatsProgress)[21] = 1;
  for (const char* language : {"en_US", "ru_RU"}) {
    SCOPED_TRACE(language);
    SaveLoadScript::NodesData->Language = language;
    game->Event.StatusesNode->SetActive(false);
    game->Event.StatusesNode->SetActive(true);
    const std::string& shown = game->Event.Statuses->StatusesText->Content;
    const std::string name = Localize::getLocalization("STATUS_21");
    EXPECT_NE(shown.find(name), std::string::npos) << shown;
    EXPECT_EQ(shown.find("21"), std::string::npos) << shown;
    EXPECT_EQ(shown.find(" / "), std::string::npos) << "one language at a time: " << shown;
    EXPECT_NE(shown.find("1"), std::string::npos) << shown;
    EXPECT_NE(shown.find("3"), std::string::npos) << shown;
  }
}

}  // namespace
}  // namespace quenwick::testing
