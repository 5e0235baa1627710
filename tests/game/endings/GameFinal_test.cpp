// A game final: its pages, the blocks of how the story ended for the people
// met on the way, the credits, and the black back to the main menu.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "EndingsTest.h"
#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "engine/ui/Text.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/UIManager.h"

namespace quenwick::testing {
namespace {

constexpr float NEAR = 0.03f;

void Carry(const std::vector<int32_t>& items) {
  SaveLoadScript::Nodes->Items = std::make_shared<std::vector<int32_t>>(items);
}

std::vector<int32_t> OpenedFinals() {
  const auto& seen = SaveLoadScript::NodesData->OpenedFinals;
  return seen ? *seen : std::vector<int32_t>{};
}

class GameFinalTest : public EndingsTest {
 protected:
  // Presses the next button and plays the page turn to its end.
  void TurnPage() {
    ASSERT_TRUE(NextShown());
    Ending().NextButton();
    RunFor(2.0);
  }
};

TEST_F(GameFinalTest, PlaysPagesPassingBlocksAndCreditsThenFadesToTheMainMenu) {
  engine::Node* menu = game->Root->AddChild("MainMenu");
  menu->SetActive(false);
  game->Canvas->MainMenuPanel = menu;
  Carry({101, 103});
  const int profileSaves = counting->WritesOf("Data");

  StartFinal(1);
  RunFor(0.02);
  EXPECT_EQ(OpenedFinals(), std::vector<int32_t>{1});
  EXPECT_EQ(counting->WritesOf("Data"), profileSaves + 1);
  EXPECT_EQ(Ending().FinalInfos(), (std::vector<int>{1, 3}));
  EXPECT_EQ(Picture(Ending().BG), "GameFinal_1_1");
  EXPECT_EQ(Page(), "Final one, page one.");
  Open();
  EXPECT_FALSE(EventScreenOpen());
  TurnPage();
  EXPECT_EQ(Page(), "Final one, page two.");
  TurnPage();
  EXPECT_EQ(Page(), "Final one, page three.");
  // The blocks were chosen when the final began: what the hero carries now
  // does not change them.
  Carry({102});

  // First block: the last page fades out, then the block fades in.
  Ending().NextButton();
  RunFor(0.5);
  EXPECT_NEAR(TextAlpha(), 0.5f, NEAR);
  EXPECT_FLOAT_EQ(InfoAlpha(), 0.0f);
  RunFor(1.0);
  EXPECT_FLOAT_EQ(TextAlpha(), 0.0f);
  EXPECT_NEAR(InfoAlpha(), 0.5f, NEAR);
  EXPECT_EQ(Picture(Ending().HeroImage), "HERO_2");
  EXPECT_EQ(InfoText(), "Hesk keeps the ferry.");
  EXPECT_FALSE(NextShown());
  RunFor(0.5);
  EXPECT_FLOAT_EQ(InfoAlpha(), 1.0f);
  EXPECT_EQ(Ending().FinalInfos(), std::vector<int>{3});

  // The next block replaces it: out, then in with the new picture and text.
  Ending().NextButton();
  RunFor(0.5);
  EXPECT_NEAR(InfoAlpha(), 0.5f, NEAR);
  EXPECT_EQ(InfoText(), "Hesk keeps the ferry.");
  RunFor(1.5);
  EXPECT_FLOAT_EQ(InfoAlpha(), 1.0f);
  EXPECT_FLOAT_EQ(TextAlpha(), 0.0f);
  EXPECT_EQ(Picture(Ending().HeroImage), "HERO_4");
  EXPECT_EQ(InfoText(), "Brannoc deals fair.");
  EXPECT_TRUE(Ending().FinalInfos().empty());

  // Credits after the last block: the block is what fades out.
  Ending().NextButton();
  RunFor(0.5);
  EXPECT_NEAR(InfoAlpha(), 0.5f, NEAR);
  EXPECT_FLOAT_EQ(TextAlpha(), 0.0f);
  EXPECT_FLOAT_EQ(CreditsAlpha(), 0.0f);
  RunFor(1.0);
  EXPECT_FLOAT_EQ(InfoAlpha(), 0.0f);
  EXPECT_NEAR(CreditsAlpha(), 0.5f, NEAR);
  EXPECT_FALSE(Ending().IsCredits());
  RunFor(0.5);
  EXPECT_FLOAT_EQ(CreditsAlpha(), 1.0f);
  EXPECT_TRUE(Ending().IsCredits());
  EXPECT_TRUE(NextShown());

  // Game close: the credits go, the picture stands alone for three seconds,
  // then two seconds to black, the main menu behind it, half a second back.
  Ending().NextButton();
  RunFor(1.0);
  EXPECT_FLOAT_EQ(CreditsAlpha(), 0.0f);
  RunFor(2.9);
  EXPECT_FALSE(game->Canvas->Fades.Darkness->ActiveSelf());
  EXPECT_FALSE(GameManager::ControlBlocked);
  RunFor(0.2);
  EXPECT_TRUE(game->Canvas->Fades.Darkness->ActiveSelf());
  EXPECT_TRUE(GameManager::ControlBlocked);
  RunFor(0.9);
  EXPECT_NEAR(DarknessAlpha(), 0.5f, NEAR);
  EXPECT_TRUE(EndingShown());
  EXPECT_FALSE(menu->ActiveSelf());
  RunFor(1.1);
  EXPECT_FALSE(EndingShown());
  EXPECT_TRUE(menu->ActiveSelf());
  EXPECT_TRUE(UIManager::CheckIsHighInterface(menu));
  RunFor(0.5);
  EXPECT_FALSE(game->Canvas->Fades.Darkness->ActiveSelf());
  EXPECT_FALSE(GameManager::ControlBlocked);
  // The final was recorded once, with one profile save.
  EXPECT_EQ(OpenedFinals(), std::vector<int32_t>{1});
  EXPECT_EQ(counting->WritesOf("Data"), profileSaves + 1);
}

// After the last page come the blocks whose conditions held when the final
// began, or the credits straight away; a final without a page 2 gets there
// from its first page.
struct AfterPagesCase {
  const char* Name;
  int Final;
  std::vector<int32_t> Items;
  int Pages;
  std::vector<int> Blocks;
};

class AfterPagesTest : public EndingsTest, public ::testing::WithParamInterface<AfterPagesCase> {};

TEST_P(AfterPagesTest, GoesToThePassingBlocksOrStraightToTheCredits) {
  const AfterPagesCase& c = GetParam();
  Carry(c.Items);
  StartFinal(c.Final);
  RunFor(0.02);
  EXPECT_EQ(Ending().FinalInfos(), c.Blocks);
  Open();
  for (int page = 2; page <= c.Pages; ++page) {
    Ending().NextButton();
    RunFor(2.0);
  }
  Ending().NextButton();
  RunFor(1.0);
  // The last page is what fades out, whichever comes next.
  EXPECT_FLOAT_EQ(TextAlpha(), 0.0f);
  RunFor(1.0);
  if (c.Blocks.empty()) {
    EXPECT_FLOAT_EQ(InfoAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(CreditsAlpha(), 1.0f);
    EXPECT_TRUE(Ending().IsCredits());
  } else {
    EXPECT_FLOAT_EQ(InfoAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(CreditsAlpha(), 0.0f);
    EXPECT_EQ(Picture(Ending().HeroImage), "HERO_" + std::to_string(c.Blocks.front() + 1));
  }
  EXPECT_TRUE(NextShown());
}

INSTANTIATE_TEST_SUITE_P(Finals, AfterPagesTest,
                         ::testing::Values(AfterPagesCase{"NoPageTwoNoBlocks", 2, {}, 1, {}},
                                           AfterPagesCase{"NoPageTwoOneBlock", 2, {102}, 1, {2}},
                                           AfterPagesCase{"ThreePagesNoBlocks", 1, {104}, 3, {}},
                                           AfterPagesCase{"ThreePagesAllBlocks", 1, {103, 102, 101}, 3, {1, 2, 3}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(GameFinalTest, AFinalSeenBeforeIsNotRecordedOrSavedAgain) {
  SaveLoadScript::NodesData->OpenedFinals = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{2});
  const int profileSaves = counting->WritesOf("Data");
  StartFinal(2);
  RunFor(0.02);
  EXPECT_EQ(OpenedFinals(), std::vector<int32_t>{2});
  EXPECT_EQ(counting->WritesOf("Data"), profileSaves);
  EXPECT_TRUE(EndingShown());

  // Another final is a first time: appended, and the profile saved with it.
  scene->Routines().StopAll();
  EndingNode()->SetActive(false);
  StartFinal(1);
  RunFor(0.02);
  EXPECT_EQ(OpenedFinals(), (std::vector<int32_t>{2, 1}));
  EXPECT_EQ(counting->WritesOf("Data"), profileSaves + 1);
  ASSERT_TRUE(counting->GetString("Data"));
}

TEST_F(GameFinalTest, SubmitStepsThroughTheFinalOnlyWhileTheNextButtonIsShown) {
  StartFinal(2);
  RunFor(0.5);
  Tap("Return");
  RunFor(0.5);
  ASSERT_TRUE(NextShown());
  EXPECT_FLOAT_EQ(TextAlpha(), 1.0f);
  Tap("Return");
  RunFor(0.02);
  EXPECT_FALSE(NextShown());
  // A press while the credits come in is lost, not kept for later.
  RunFor(1.5);
  Tap("Return");
  RunFor(0.5);
  ASSERT_TRUE(Ending().IsCredits());
  ASSERT_TRUE(NextShown());
  EXPECT_FLOAT_EQ(CreditsAlpha(), 1.0f);
  Tap("Return");
  RunFor(0.52);
  EXPECT_NEAR(CreditsAlpha(), 0.5f, NEAR);
}

}  // namespace
}  // namespace quenwick::testing
