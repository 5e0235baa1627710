#include "ScreenFixture.h"
#include "game/event/StatusesPanel.h"

namespace quenwick::testing {
namespace {

class HeroPanelTest : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    Screen->SetActive(true);
  }
  std::vector<engine::Node*> ShownChildren(engine::Node* row) const {
    std::vector<engine::Node*> shown;
    for (size_t i = 0; i < row->ChildCount(); ++i) {
      if (row->Child(i)->ActiveSelf()) shown.push_back(row->Child(i));
    }
    return shown;
  }
  float Spacing(engine::Node* row) const { return row->GetBehaviour<engine::HorizontalLayoutGroup>()->Spacing; }
  std::string Picture(engine::Node* icon) const {
    auto* image = icon->GetBehaviour<engine::Image>();
    return image->Picture ? image->Picture->Name() : "";
  }
  std::vector<int> Strip(engine::Node* strip) const {
    std::vector<int> nums;
    for (size_t i = 0; i < strip->ChildCount(); ++i)
      nums.push_back(strip->Child(i)->GetBehaviour<ItemScript>()->GetNum());
    return nums;
  }
};

TEST_F(HeroPanelTest, LifeIconsWithTheirSpacing) {
  // Row 300 wide, icons 50 wide 6 apart: five fit; a row of more shows three
  // and leaves the room of two for its count.
  const struct {
    int Value;
    size_t Shown;
    float Spacing;
  } cases[] = {{5, 5, 6.0f}, {7, 3, 6.0f}, {1, 1, 6.0f}, {2, 2, 6.0f}, {2147483647, 3, 6.0f}, {-4, 0, 6.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Value);
    GameManager::Parameters[0] = c.Value;
    UI->UpdateParameters();
    EXPECT_TRUE(Shown(UI->LifePanel));
    EXPECT_FALSE(Shown(UI->ParametersPanel));
    EXPECT_EQ(ShownChildren(UI->LifePanel).size(), c.Shown);
    EXPECT_FLOAT_EQ(Spacing(UI->LifePanel), c.Spacing);
  }
  EXPECT_EQ(UI->LifePanel->ChildCount(), 5u);  // icons are kept for the next rise, never one per point
}

TEST_F(HeroPanelTest, RowsPerCharacteristicWithTheLossMarkKeepTheirIconsApart) {
  SaveLoadScript::Nodes->VisibleParameters->push_back(2);
  GameManager::Parameters = {3, 0};
  UI->UpdateParameters();
  EXPECT_FALSE(Shown(UI->LifePanel));
  EXPECT_TRUE(Shown(UI->ParametersPanel));
  auto first = ShownChildren(UI->Parameters[0]);
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(Picture(first[0]), "Add_0");
  EXPECT_FLOAT_EQ(Spacing(UI->Parameters[0]), 6.0f);
  auto second = ShownChildren(UI->Parameters[1]);
  ASSERT_EQ(second.size(), 1u);  // nothing left: one loss mark
  EXPECT_EQ(Picture(second[0]), "Remove_1");
  EXPECT_FLOAT_EQ(Spacing(UI->Parameters[1]), 6.0f);

  GameManager::Parameters = {0, 2};  // a death characteristic at 0 shows an empty row
  UI->UpdateParameters();
  EXPECT_TRUE(Shown(UI->Parameters[0]));
  EXPECT_TRUE(ShownChildren(UI->Parameters[0]).empty());
  EXPECT_FLOAT_EQ(Spacing(UI->Parameters[0]), 6.0f);

  SaveLoadScript::Nodes->VisibleParameters->erase(SaveLoadScript::Nodes->VisibleParameters->begin());
  SaveLoadScript::Nodes->VisibleParameters->push_back(3);
  UI->UpdateParameters();
  EXPECT_FALSE(Shown(UI->Parameters[0]));
}

TEST_F(HeroPanelTest, StripsReuseTheirPooledIcons) {
  GameManager::ItemsAndSkillsOnInterface = true;
  Services.Sprites.insert("ITEM_9");
  UI->AddItem(4);
  UI->AddItem(9);
  UI->RemoveItem(4);
  EXPECT_EQ(Strip(UI->ItemsPanel), (std::vector<int>{9}));
  EXPECT_EQ(UI->ItemsParent->ChildCount(), 1u);
  UI->AddSkill(2);
  EXPECT_EQ(UI->ItemsParent->ChildCount(), 0u);  // the pooled icon came back as a skill
  EXPECT_EQ(Strip(UI->SkillsPanel), (std::vector<int>{2}));
  EXPECT_FALSE(Shown(UI->SkillsPanel->Child(0)->GetBehaviour<ItemScript>()->BG));
  auto* item = UI->ItemsPanel->Child(0)->GetBehaviour<ItemScript>();
  EXPECT_TRUE(Shown(item->BG));
  EXPECT_EQ(item->ItemImage->Picture->Name(), "ITEM_9");
  EXPECT_NE(item->ItemImage, UI->ItemPrefab->GetBehaviour<ItemScript>()->ItemImage);
  UI->RemoveAllItems();
  UI->RemoveAllSkills();
  EXPECT_FALSE(Shown(UI->ItemsPanel));
  EXPECT_FALSE(Shown(UI->SkillsPanel));
  EXPECT_EQ(UI->ItemsParent->ChildCount(), 2u);

  GameManager::ItemsAndSkillsOnInterface = false;
  UI->AddItem(5);
  EXPECT_EQ(UI->ItemsPanel->ChildCount(), 0u);
}

TEST_F(HeroPanelTest, TheUsedItemNoteNamesItemsSkillsOrTheBareNumber) {
  Services.Sprites.insert({"ITEM_3", "SKILL_3", "3"});
  const struct {
    int Type;
    const char* Sprite;
  } cases[] = {{3, "ITEM_3"}, {4, "ITEM_3"}, {7, "SKILL_3"}, {8, "SKILL_3"}, {12, "3"}};
  for (const auto& c : cases) {
    UI->SetUsedItem(c.Type, 3);
    EXPECT_TRUE(Shown(UI->UsedItemPanel));
    EXPECT_EQ(UI->UsedItem->Picture->Name(), c.Sprite) << c.Type;
  }
}

TEST_F(HeroPanelTest, TheStatusListShowsStatusesOnly) {
  (*GameManager::StatusesText)[30] = std::make_shared<StatusScript>(5, "Cursed");
  SaveLoadScript::Nodes->StatsProgress = NewIntIntMap();
  (*SaveLoadScript::Nodes->StatsProgress)[4] = 1;  // a skill's progress
  (*SaveLoadScript::Nodes->StatsProgress)[30] = 2;
  engine::Node* panel = Scene->CreateRoot("Statuses");
  panel->SetActive(false);
  auto* statuses = panel->AddBehaviour<StatusesPanel>();
  statuses->StatusesText = panel->AddBehaviour<engine::Text>();
  panel->SetActive(true);
  EXPECT_EQ(statuses->StatusesText->Content, "Cursed: 2 / 5\r\n");
}

class ScrollTest : public ScreenFixture {};

TEST_F(ScrollTest, HeroNamesKnownUnknownAndSubstituted) {
  const struct {
    const char* Name;
    int Hero;
    int Known;      // in the run: -1 none
    int Character;  // in the table: -1 none
    const char* Shown;
  } cases[] = {
      {"substituted, unknown in the run", 3, 0, 1, "Stranger"},
      {"substituted, known by the table", 3, -1, 1, "Old Tom"},
      {"substituted, in neither table", 3, -1, -1, "Old Tom"},
      {"known in the run over the table", 3, 1, 0, "Old Tom"},
      {"no substitution", 5, -1, -1, "Ann"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TearDown();
    SetUp();
    Text("HERO_8", "Old Tom");
    Text("HERO_UNKNOWN_8", "Stranger");
    Text("HERO_5", "Ann");
    Services.Sprites.insert("HERO_8");
    Result(Answer(Event(1, "", 0, c.Hero), 1), 11, 1);
    SaveLoadScript::Nodes->HeroChange = NewIntIntMap();
    (*SaveLoadScript::Nodes->HeroChange)[3] = 8;
    SaveLoadScript::Nodes->HeroKnown = NewIntIntMap();
    if (c.Known >= 0) (*SaveLoadScript::Nodes->HeroKnown)[8] = c.Known;
    if (c.Character >= 0) (*GameManager::CharactersText)[8] = c.Character;
    GameManager::CurrentEventNum = 1;
    Start();
    EXPECT_EQ(HeroName->Content, c.Shown);
    EXPECT_TRUE(PortraitAnimator->GetBool("Open"));
    EXPECT_EQ(Portrait->HeroNum(), c.Hero == 3 ? 8 : c.Hero);
  }
  EXPECT_EQ(Portrait->HeroImg->Picture, nullptr);  // no picture of hero 5
}

TEST_F(ScrollTest, TheMiniGameTextCarriesTheCardNumbers) {
  Result(Answer(Event(1), 1), 11, 1);
  Text("EVENT_1", "Drawn {0}, hand {1}");
  GameManager::Game21 = true;
  GameManager::Game21PlayerCards = {5, 3};
  GameManager::CurrentEventNum = 1;
  Start();
  EXPECT_EQ(Scroll->EventText->Content, "Drawn 3, hand 8");
  GameManager::Game21EnemyCards = {6, 4};
  Scroll->UpdateText();
  EXPECT_EQ(Scroll->EventText->Content, "Drawn 8, hand 10");
}

TEST_F(ScrollTest, AMissingEventTextKeepsThePreviousOneAndThePortraitButtonOpensTheBook) {
  auto one = Event(1, "", 0, 4);
  Result(Answer(one, 1), 11, 2, "", "", true, 1);
  Result(Answer(Event(2, "", 0, 0), 1), 21, 1);
  GameManager::LocalizeText->erase("EVENT_2");
  GameManager::CurrentEventNum = 1;
  Start();
  EXPECT_EQ(Scroll->EventText->Content, "Event 1");
  SaveLoadScript::Nodes->Characters = NewIntList();
  SaveLoadScript::Nodes->Characters->push_back(4);
  Services.Calls.clear();
  Portrait->HeroButton();
  EXPECT_EQ(Services.Calls, (std::vector<std::string>{"PlaySound 1", "OpenBook 0 4"}));

  Cards[0].Card->AnswerButton();
  Run(0.6);
  UI->NextEventButton(false);
  Run(0.6);
  EXPECT_EQ(Scroll->EventNum(), 2);
  EXPECT_EQ(Scroll->EventText->Content, "Event 1");
  EXPECT_FALSE(PortraitAnimator->GetBool("Open"));  // the portrait rolled away with the event change
}

class ConsequencesTest : public ScreenFixture {};

TEST_F(ConsequencesTest, EntriesFollowTheResultAndTheGridHoldsAtMostFive) {
  Text("ITEM_17", "Rope");
  Services.Sprites.insert("ITEM_17");
  auto result = std::make_shared<GameEventsAnswerResults>(1, 0, "", "1;-2003$10;2$2;17");
  Screen->SetActive(true);
  UI->SetConsequencesPanel(true, result);
  ASSERT_TRUE(Shown(UI->ConsequencesPanel));
  engine::Node* grid = UI->ConsequencesParent;
  ASSERT_EQ(grid->ChildCount(), 6u);
  for (size_t i = 2; i < 5; ++i) {
    auto* entry = grid->Child(i)->GetBehaviour<ConsequencePrefab>();
    EXPECT_EQ(entry->ConsequenceImage->Picture->Name(), "Remove_1");
    EXPECT_FALSE(Shown(entry->ConsequenceText->GetNode()));
    EXPECT_FALSE(Shown(entry->RedCross));
  }
  auto* item = grid->Child(5)->GetBehaviour<ConsequencePrefab>();
  EXPECT_EQ(item->ConsequenceText->Content, "Rope");
  EXPECT_EQ(item->ConsequenceImage->Picture->Name(), "ITEM_17");
  EXPECT_EQ(grid->GetBehaviour<engine::GridLayoutGroup>()->ConstraintCount, 4);

  UI->SetConsequencesPanel(true, std::make_shared<GameEventsAnswerResults>(2, 0, "", "1;1008"));
  EXPECT_EQ(grid->ChildCount(), 10u);
  EXPECT_EQ(grid->Child(9)->GetBehaviour<ConsequencePrefab>()->ConsequenceImage->Picture->Name(), "Add_0");
  EXPECT_EQ(grid->GetBehaviour<engine::GridLayoutGroup>()->ConstraintCount, 5);

  UI->SetConsequencesPanel(true, std::make_shared<GameEventsAnswerResults>(3, 0, "", "5;17"));
  EXPECT_EQ(grid->ChildCount(), 10u);  // entries are kept and reused
  EXPECT_TRUE(Shown(grid->Child(2)));
  EXPECT_TRUE(Shown(grid->Child(2)->GetBehaviour<ConsequencePrefab>()->RedCross));
  EXPECT_FALSE(Shown(grid->Child(3)));
  EXPECT_TRUE(Shown(grid->Child(0)));  // the decoration stays
  EXPECT_EQ(grid->GetBehaviour<engine::GridLayoutGroup>()->ConstraintCount, 1);
  UI->SetConsequencesPanel(false, nullptr);
  EXPECT_FALSE(Shown(UI->ConsequencesPanel));
}

TEST_F(ConsequencesTest, TheButtonShowsForSeenResultsThatChangeTheHero) {
  auto one = Event(1);
  Result(Answer(one, 1), 11, 1, "1;1001");
  Result(Answer(one, 2), 12, 1, "10;2$55;3");  // sounds and music only
  Result(Answer(one, 3), 13, 1, "1;1001");     // not seen yet
  SaveLoadScript::NodesData->OpenedResults->assign({11, 12});
  GameManager::CurrentEventNum = 1;
  const struct {
    bool ShowResults;
    bool Expected[3];
  } cases[] = {{true, {true, false, false}}, {false, {false, false, false}}};
  for (const auto& c : cases) {
    SaveLoadScript::NodesData->ShowResults = c.ShowResults;
    if (!Shown(Screen)) {
      Start();
    } else {
      for (auto& card : Cards) card.Card->ConsequencesButtonActive(true);
    }
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(Shown(Cards[static_cast<size_t>(i)].Card->ConsequencesButton), c.Expected[i])
          << "card " << i + 1 << " show results " << c.ShowResults;
    }
  }
  SaveLoadScript::NodesData->ShowResults = true;
  Cards[0].Card->ConsequencesButtonActive(true);
  Cards[0].Card->SetConsequencesButton();
  EXPECT_TRUE(Shown(UI->ConsequencesPanel));
  Cards[0].Card->SetConsequencesButtonDisable();
  EXPECT_FALSE(Shown(UI->ConsequencesPanel));
  EXPECT_EQ(Cards[0].Card->CardBG->Tint.G, engine::Color::FromBytes(68, 126, 13).G);
}

}  // namespace
}  // namespace quenwick::testing

namespace quenwick::testing {
namespace {

TEST_F(ConsequencesTest, ThePadShowsTheHoveredCardsConsequences) {
  auto one = Event(1);
  Result(Answer(one, 1), 11, 1, "1;1001");
  Result(Answer(one, 2), 12, 1, "1;-1001");
  SaveLoadScript::NodesData->OpenedResults->assign({12});
  SaveLoadScript::NodesData->ShowResults = true;
  GameManager::CurrentEventNum = 1;
  Start();
  Cards[0].Card->CardHover();
  EXPECT_FALSE(UI->HoveredCardConsequencesReady());  // result 11 not seen yet
  Cards[1].Card->CardHover();
  ASSERT_TRUE(UI->HoveredCardConsequencesReady());
  UI->ShowHoveredCardConsequences();
  EXPECT_TRUE(Shown(UI->ConsequencesPanel));
  EXPECT_EQ(UI->ConsequencesParent->Child(2)->GetBehaviour<ConsequencePrefab>()->ConsequenceImage->Picture->Name(),
            "Remove_0");
  UI->HideConsequencesPanel();
  EXPECT_FALSE(Shown(UI->ConsequencesPanel));
}

}  // namespace
}  // namespace quenwick::testing
