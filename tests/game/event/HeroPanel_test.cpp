// The hero panel of the shipped event screen (life and characteristic rows,
// the item and skill strips, the used-item note, the status list), the
// scroll's speaker and text, and the consequences panel's entries.
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "EventSceneTest.h"
#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/event/BigCardScript.h"
#include "game/event/CardScript.h"
#include "game/event/ConsequencePrefab.h"
#include "game/event/ItemScript.h"
#include "game/event/ScrollHeroPanelScript.h"
#include "game/event/ScrollPanelScript.h"
#include "game/event/StatusesPanel.h"
#include "game/event/UIScript.h"
#include "game/shell/GameCanvas.h"
#include "support/BundlePictures.h"
#include "support/SceneFixture.h"

namespace quenwick::testing {
namespace {

class EventScreenTest : public EventSceneTest {
 protected:
  // The bundle is static and outlives the scene, so it is dropped here; otherwise the pictures one
  // test supplies would still be found by the next.
  void TearDown() override {
    GameCanvas::Bundle.reset();
    EventSceneTest::TearDown();
  }
  // The screen script holds the portrait as an animator; the script with the hero's number and
  // picture sits on the same node, which is how Portrait reaches it.
  engine::Animator* PortraitAnimator() { return UI()->ScrollHeroPanel; }
  ScrollHeroPanelScript* Portrait() { return PortraitAnimator()->GetNode()->GetBehaviour<ScrollHeroPanelScript>(); }
  // Expected pictures are asked of the canvas, so new art does not break the tests. The index
  // counts from 0 while the story counts characteristics from 1: AddIcon(0) belongs to
  // characteristic 1.
  std::string AddIcon(int num) { return PictureOf(game->Canvas->GetIconsCharacteristicsAdd(num)); }
  std::string RemoveIcon(int num) { return PictureOf(game->Canvas->GetIconsCharacteristicsRemove(num)); }
  // A missing sprite gives an empty name, so two missing pictures would compare as equal. That is
  // why the rows test also checks that the expected names are not empty.
  static std::string PictureOf(const engine::Sprite& sprite) { return sprite ? sprite->Name() : std::string(); }
  using SceneTest::PictureOf;

  StoryFolder story;
};

class HeroPanelTest : public EventScreenTest {
 protected:
  void SetUp() override {
    // A minimal story: event 1 with one answer, whose result 11 leads back to event 1.
    story.Hero().Table("items.txt", {"4", "101"}).Event(1).Answer(1, 1).Result(1, 1, 11, 1);
    OpenStory(story);
  }
  // The row's shown icons, without its "x N" label.
  static std::vector<engine::Node*> ShownIcons(engine::Node* row) {
    // Inactive children are icons kept for reuse, so counting all children would overstate what
    // the player sees.
    std::vector<engine::Node*> shown;
    for (size_t i = 0; i < row->ChildCount(); ++i) {
      if (row->Child(i)->ActiveSelf() && row->Child(i)->Name != UIScript::COUNT_NAME) shown.push_back(row->Child(i));
    }
    return shown;
  }
  // A hidden label counts as none, so an empty expected text means the row shows no count.
  static std::string CountLabel(engine::Node* row) {
    for (size_t i = 0; i < row->ChildCount(); ++i) {
      engine::Node* child = row->Child(i);
      if (child->Name == UIScript::COUNT_NAME && child->ActiveSelf())
        return child->GetBehaviour<engine::Text>()->Content;
    }
    return "";
  }
  static float Spacing(engine::Node* row) { return row->GetBehaviour<engine::HorizontalLayoutGroup>()->Spacing; }
  static std::string Picture(engine::Node* icon) { return SceneTest::PictureOf(icon->GetBehaviour<engine::Image>()); }
  // The numbers come in child order. Removed icons leave the strip for the pool, so every child
  // left here is expected to have an ItemScript.
  static std::vector<int> Strip(engine::Node* strip) {
    std::vector<int> nums;
    for (size_t i = 0; i < strip->ChildCount(); ++i)
      nums.push_back(strip->Child(i)->GetBehaviour<ItemScript>()->GetNum());
    return nums;
  }
};

TEST_F(HeroPanelTest, LifeIconsWithTheirSpacing) {
  // As many icons as the shipped row holds, 6 apart; a row of more shows two
  // fewer and leaves their room for its count.
  engine::Node* row = UI()->LifePanel;
  const float pitch = UI()->LifePrefab->Rect.Size.X + 6.0f;
  // N icons need N widths but only N - 1 gaps, so one gap is added to the row before dividing.
  // With icons 48 wide the pitch is 54, and a row of 264 gives 270 / 54 = 5, which is 5 * 48 + 4 *
  // 6 exactly.
  const int fit = static_cast<int>((row->Rect.Size.X + 6.0f) / pitch);
  // An overfull row shows two icons fewer than fit, so three are needed for at least one to remain
  // beside the count.
  ASSERT_GE(fit, 3);
  // The last shown icon stands for itself and everything not drawn, so the count is the value less
  // the shown icons plus one. If five fit, a value of 7 shows three icons and "x 5": two single
  // points and five under the label. A negative value shows no icon, yet the row itself stays
  // shown.
  const struct {
    int Value;
    int Shown;
    std::string Count;
  } cases[] = {{fit, fit, ""},
               {fit + 2, fit - 2, "x " + std::to_string(5)},
               {1, 1, ""},
               {2, 2, ""},
               {INT_MAX, fit - 2, "x " + std::to_string(static_cast<long long>(INT_MAX) - (fit - 2) + 1)},
               {-4, 0, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Value);
    GameManager::Parameters[0] = c.Value;
    UI()->UpdateParameters();
    Frame();
    EXPECT_TRUE(Shown(row));
    EXPECT_FALSE(Shown(UI()->ParametersPanel));
    EXPECT_EQ(static_cast<int>(ShownIcons(row).size()), c.Shown);
    EXPECT_EQ(CountLabel(row), c.Count);
    EXPECT_FLOAT_EQ(Spacing(row), 6.0f);
  }
  // Icons are kept for the next rise, never one per point.
  EXPECT_LE(row->ChildCount(), static_cast<std::size_t>(fit) + 1);
}

TEST_F(HeroPanelTest, RowsPerCharacteristicWithTheLossMarkKeepTheirIconsApart) {
  SaveLoadScript::Nodes->VisibleParameters = NewIntList();
  // Once characteristics are named for display, the rows panel takes the place of the life row.
  // The list counts from 1, while the values and the rows count from 0, so {1, 2} fills
  // Parameters[0] and Parameters[1].
  SaveLoadScript::Nodes->VisibleParameters->assign({1, 2});
  GameManager::Parameters = {3, 0};
  UI()->UpdateParameters();
  EXPECT_FALSE(Shown(UI()->LifePanel));
  EXPECT_TRUE(Shown(UI()->ParametersPanel));
  auto first = ShownIcons(UI()->Parameters[0]);
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(Picture(first[0]), AddIcon(0));
  EXPECT_FALSE(AddIcon(0).empty());
  EXPECT_FLOAT_EQ(Spacing(UI()->Parameters[0]), 6.0f);
  // A zero is drawn differently by characteristic: here the second one shows a single loss mark,
  // while the first at zero, further down, shows nothing at all.
  auto second = ShownIcons(UI()->Parameters[1]);
  ASSERT_EQ(second.size(), 1u);  // nothing left: one loss mark
  EXPECT_EQ(Picture(second[0]), RemoveIcon(1));
  EXPECT_FALSE(RemoveIcon(1).empty());
  EXPECT_FLOAT_EQ(Spacing(UI()->Parameters[1]), 6.0f);

  GameManager::Parameters = {0, 2};  // a death characteristic at 0 shows an empty row
  UI()->UpdateParameters();
  EXPECT_TRUE(Shown(UI()->Parameters[0]));
  EXPECT_TRUE(ShownIcons(UI()->Parameters[0]).empty());
  EXPECT_FLOAT_EQ(Spacing(UI()->Parameters[0]), 6.0f);

  // With characteristic 1 off the list its row must hide, though it was shown a moment ago.
  SaveLoadScript::Nodes->VisibleParameters->assign({2, 3});
  UI()->UpdateParameters();
  EXPECT_FALSE(Shown(UI()->Parameters[0]));
}

TEST_F(HeroPanelTest, StripsReuseTheirPooledIcons) {
  GameManager::ItemsAndSkillsOnInterface = true;
  // The pool may already hold icons when the story opens, so the later counts are relative to this
  // one.
  const std::size_t pooled = UI()->ItemsParent->ChildCount();
  UI()->AddItem(4);
  UI()->AddItem(101);
  UI()->RemoveItem(4);
  EXPECT_EQ(Strip(UI()->ItemsPanel), (std::vector<int>{101}));
  // The icon of item 4 was moved to the pool, not destroyed, which makes one more there.
  EXPECT_EQ(UI()->ItemsParent->ChildCount(), pooled + 1);
  UI()->AddSkill(2);
  EXPECT_EQ(UI()->ItemsParent->ChildCount(), pooled);  // the pooled icon came back as a skill
  EXPECT_EQ(Strip(UI()->SkillsPanel), (std::vector<int>{2}));
  // The reused icon last served as an item, whose background is on. Becoming a skill has to switch
  // it off, or the old look would stay.
  EXPECT_FALSE(UI()->SkillsPanel->Child(0)->GetBehaviour<ItemScript>()->BG->ActiveSelf());
  auto* item = UI()->ItemsPanel->Child(0)->GetBehaviour<ItemScript>();
  EXPECT_TRUE(item->BG->ActiveSelf());
  EXPECT_EQ(PictureOf(item->ItemImage), "ITEM_101");
  // A made icon must refer to its own image. If it still pointed at the prefab's, setting a
  // picture would change the prefab and leave the icon as it was.
  EXPECT_NE(item->ItemImage, UI()->ItemPrefab->GetBehaviour<ItemScript>()->ItemImage);
  UI()->RemoveAllItems();
  UI()->RemoveAllSkills();
  EXPECT_FALSE(Shown(UI()->ItemsPanel));
  EXPECT_FALSE(Shown(UI()->SkillsPanel));
  // Both icons in use, item 101 and skill 2, have gone back to the pool, and the emptied strips
  // are hidden.
  EXPECT_EQ(UI()->ItemsParent->ChildCount(), pooled + 2);

  // With the flag off, adding an item puts no icon in the strip.
  GameManager::ItemsAndSkillsOnInterface = false;
  UI()->AddItem(5);
  EXPECT_EQ(UI()->ItemsPanel->ChildCount(), 0u);
}

TEST_F(HeroPanelTest, TheUsedItemNoteNamesItemsSkillsOrTheBareNumber) {
  // The bare number's picture comes with a downloaded bundle.
  GameCanvas::Bundle = std::make_shared<BundlePictures>(std::set<std::string>{"11"});
  // The type picks the kind of picture and the number completes its name: 7 and 8 with 11 give
  // "SKILL_11", while 12 with the same 11 gives plain "11", which is the name the bundle above
  // holds.
  const struct {
    int Type;
    int Num;
    const char* Sprite;
  } cases[] = {{3, 101, "ITEM_101"}, {4, 101, "ITEM_101"}, {7, 11, "SKILL_11"}, {8, 11, "SKILL_11"}, {12, 11, "11"}};
  for (const auto& c : cases) {
    UI()->SetUsedItem(c.Type, c.Num);
    Frame();
    EXPECT_TRUE(Shown(UI()->UsedItemPanel));
    EXPECT_EQ(PictureOf(UI()->UsedItem), c.Sprite) << c.Type;
  }
}

TEST_F(HeroPanelTest, TheStatusListShowsStatusesOnly) {
  Close();
  StoryFolder statuses;
  // The table row gives status 30 a full value of 5 and the name used in the list.
  statuses.Hero().Table("statuses.txt", {"30\t5\tCursed"}).Event(1).Answer(1, 1).Result(1, 1, 11, 1);
  OpenStory(statuses);
  // Skills and statuses share one progress map. Number 4 is not in the status table, so its entry
  // must stay out of the text, while 30 at 2 becomes "2 of 5".
  SaveLoadScript::Nodes->StatsProgress = NewIntIntMap();
  (*SaveLoadScript::Nodes->StatsProgress)[4] = 1;  // a skill's progress
  (*SaveLoadScript::Nodes->StatsProgress)[30] = 2;
  engine::Node* panel = game->Event.StatusesNode;
  // The progress was set after the screen opened, so the panel is switched off and on again to
  // make it build its list from the new values.
  panel->SetActive(false);
  panel->SetActive(true);
  Frame();
  EXPECT_EQ(game->Event.Statuses->StatusesText->Content, "Cursed: 2 of 5\r\n");
}

class ScrollTest : public EventScreenTest {};

// Event 1's speaker is hero 3, who stands for hero 8 in this run once event
// 1 is left; event 2 is spoken by them.
TEST_F(ScrollTest, HeroNamesKnownUnknownAndSubstituted) {
  // What the run knows of a hero goes before the table, and 0 in whichever decides gives the
  // HERO_UNKNOWN text. In the first case 0 in the run beats 1 in the table, so "Stranger" shows;
  // in the fourth 1 in the run beats 0. A hero in neither is named in full. Hero 15 has no
  // substitute and keeps the number.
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
      {"no substitution", 15, -1, -1, "Ann"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    StoryFolder own;
    own.Hero().Event(1).Answer(1, 1).Result(1, 1, 11, 2).Event(2, "", 1, c.Hero).Answer(2, 2).Result(2, 2, 21, 1);
    own.Text("HERO_8", "Old Tom").Text("HERO_UNKNOWN_8", "Stranger").Text("HERO_15", "Ann");
    if (c.Character >= 0) own.Table("characters.txt", {"8\t" + std::to_string(c.Character)});
    OpenStory(own);
    // The substitution is set while event 1 is still on screen, so it is in place when the answer
    // leads on to event 2 and the speaker is chosen.
    SaveLoadScript::Nodes->HeroChange = NewIntIntMap();
    (*SaveLoadScript::Nodes->HeroChange)[3] = 8;
    SaveLoadScript::Nodes->HeroKnown = NewIntIntMap();
    // No entry is a case of its own: -1 leaves the map empty, whereas 0 is stored and means not
    // known.
    if (c.Known >= 0) (*SaveLoadScript::Nodes->HeroKnown)[8] = c.Known;
    Card(0)->AnswerButton();
    // The event number alone is not enough to wait for, as the screen may still be moving when it
    // changes; the name and portrait are read once both conditions hold.
    ASSERT_TRUE(RunUntil([&] { return GameManager::CurrentEventNum == 2 && Settled(); }, 4.0));
    EXPECT_EQ(Scroll()->ScrollHeroName->Content, c.Shown);
    EXPECT_TRUE(PortraitAnimator()->GetBool("Open"));
    EXPECT_EQ(Portrait()->HeroNum(), c.Hero == 3 ? 8 : c.Hero);
    EXPECT_EQ(PictureOf(Portrait()->HeroImg), c.Hero == 3 ? "HERO_8" : "") << "no picture of hero 15";
    // The scene is closed within the loop because the next case opens its own story.
    Close();
  }
}

TEST_F(ScrollTest, TheMiniGameTextCarriesTheCardNumbers) {
  story.Hero().Event(1, "", 1, 1, 0, false).Answer(1, 1).Result(1, 1, 11, 1).Text("EVENT_1", "Drawn {0}, hand {1}");
  OpenStory(story);
  GameManager::Game21 = true;
  // While the enemy has no cards, {0} is the card drawn last and {1} the sum of the hand: 5 and 3
  // give 3 and 8.
  GameManager::Game21PlayerCards = {5, 3};
  Scroll()->UpdateText();
  EXPECT_EQ(Scroll()->EventText->Content, "Drawn 3, hand 8");
  // Once the enemy holds cards the places mean something else: {0} is the player's total, 5 + 3 =
  // 8, and {1} the enemy's, 6 + 4 = 10.
  GameManager::Game21EnemyCards = {6, 4};
  Scroll()->UpdateText();
  EXPECT_EQ(Scroll()->EventText->Content, "Drawn 8, hand 10");
  // The flag is static, so it would stay on for later tests if it were not put back.
  GameManager::Game21 = false;
}

TEST_F(ScrollTest, AMissingEventTextKeepsThePreviousOneAndThePortraitButtonOpensTheBook) {
  story.Hero()
      .Table("characters.txt", {"4\t1"})
      .Text("HERO_4", "Bren")
      .Event(1, "", 1, 4)
      .Answer(1, 1)
      .Result(1, 1, 11, 2, "", "", true)
      .Event(2, "", 1, 0, 0, false)
      .Answer(2, 2)
      .Result(2, 2, 21, 1);
  OpenStory(story);
  ASSERT_TRUE(RunUntil([&] { return Settled(); }, 3.0));
  EXPECT_EQ(Scroll()->EventText->Content, "Event 1");
  // The speaker of event 1, hero 4, is added to the characters of the run before the portrait is
  // pressed, so the codex has that hero to open on.
  SaveLoadScript::Nodes->Characters = NewIntList();
  SaveLoadScript::Nodes->Characters->push_back(4);
  // Clicks are compared with the number started so far, since earlier steps may have made sounds
  // of their own.
  const int clicks = SoundsStarted(GameManager::SOUND_CLICK);
  Portrait()->HeroButton();
  Frame();
  EXPECT_EQ(SoundsStarted(GameManager::SOUND_CLICK), clicks + 1);
  const auto open = OpenInterfaces();
  EXPECT_NE(std::find(open.begin(), open.end(), "BookPanel"), open.end()) << "the codex opens on hero 4";
  // The book is closed and given half a second to leave before the card is answered, so that the
  // story continues from the event screen.
  game->Canvas->BookReturnButton();
  RunFor(0.5);

  Card(0)->AnswerButton();
  ASSERT_TRUE(RunUntil([&] { return Shown(UI()->NextEventBtn); }, 1.5));
  UI()->NextEventButton(false);
  // Event 2 has no text: a big card. The shipped scroll rolls away without
  // taking event 2, so it keeps event 1's text.
  ASSERT_TRUE(RunUntil([&] { return GameManager::AnswerBigCard && Shown(UI()->BigCard->GetNode()); }, 4.0));
  // The text is read after the scroll has finished rolling away, not while it is moving. The event
  // number checked next shows that the story did move on although the text did not.
  ASSERT_TRUE(RunUntil([&] { return UI()->ScrollPanel->CurrentState() == "Hidden"; }, 2.0));
  EXPECT_EQ(GameManager::CurrentEventNum, 2);
  EXPECT_EQ(Scroll()->EventText->Content, "Event 1");
  EXPECT_FALSE(PortraitAnimator()->GetBool("Open"));  // the portrait rolled away with the event change
}

class ConsequencesTest : public EventScreenTest {
 protected:
  void SetUp() override {
    // The three results differ in what they do to the hero: 11 adds a point to characteristic 1,
    // 12 changes nothing, 13 takes a point away. The tests below tell the cards apart by this.
    story.Hero()
        .Table("items.txt", {"101"})
        .Text("ITEM_101", "Rope")
        .Event(1)
        .Answer(1, 1)
        .Result(1, 1, 11, 1, "1;1001")
        .Answer(1, 2)
        .Result(1, 2, 12, 1, "10;2$55;3")  // sounds and music only
        .Answer(1, 3)
        .Result(1, 3, 13, 1, "1;-1001");
    OpenStory(story);
    ASSERT_TRUE(RunUntil([&] { return Settled(); }, 3.0));
  }
  // The row an entry was laid out on, from the top.
  static float RowOf(const engine::Node* entry) { return entry->Rect.AnchoredPosition.Y / entry->Rect.Size.Y; }
};

TEST_F(ConsequencesTest, EntriesFollowTheResultAndARowHoldsFiveCells) {
  // Changes are separated by "$". In "1;-2003" the thousands name the characteristic and the rest
  // is the amount, so it takes three points from characteristic 2. "10;2" makes no entry and
  // "2;101" makes one for the item: with the two reserved children that is 2 + 3 + 1 = 6.
  auto result = std::make_shared<GameEventsAnswerResults>(1, 0, "", "1;-2003$10;2$2;101");
  UI()->SetConsequencesPanel(true, result);
  ASSERT_TRUE(Shown(UI()->ConsequencesPanel));
  engine::Node* grid = UI()->ConsequencesParent;
  ASSERT_EQ(grid->ChildCount(), 6u);
  // Entries start at child 2, after the two reserved children, in every loop over the grid here.
  for (size_t i = 2; i < 5; ++i) {
    auto* entry = grid->Child(i)->GetBehaviour<ConsequencePrefab>();
    EXPECT_EQ(PictureOf(entry->ConsequenceImage), RemoveIcon(1));
    EXPECT_FALSE(entry->ConsequenceText->GetNode()->ActiveSelf());
    EXPECT_FALSE(entry->RedCross->ActiveSelf());
  }
  auto* item = grid->Child(5)->GetBehaviour<ConsequencePrefab>();
  EXPECT_EQ(item->ConsequenceText->Content, "Rope");
  EXPECT_EQ(PictureOf(item->ConsequenceImage), "ITEM_101");
  // Three icons and the item's two cells fill one row.
  EXPECT_EQ(UI()->ConsequenceRows(), 1);
  EXPECT_EQ(item->GetNode()->Rect.Size.X, 2 * grid->Child(2)->Rect.Size.X) << "a name takes two cells";

  // Eight points are still one entry a point, the grid five wide.
  UI()->SetConsequencesPanel(true, std::make_shared<GameEventsAnswerResults>(2, 0, "", "1;1008"));
  // Two reserved children and eight points; the four entries from before are reused and four are
  // added.
  EXPECT_EQ(grid->ChildCount(), 10u);
  for (size_t i = 2; i < 10; ++i) {
    auto* entry = grid->Child(i)->GetBehaviour<ConsequencePrefab>();
    EXPECT_TRUE(entry->GetNode()->ActiveSelf());
    EXPECT_EQ(PictureOf(entry->ConsequenceImage), AddIcon(0));
    EXPECT_FALSE(entry->ConsequenceText->GetNode()->ActiveSelf()) << "entry " << i;
    // Children 2 to 6 fill the first row of five, and 7 to 9 go on the second.
    EXPECT_EQ(RowOf(entry->GetNode()), i < 7 ? 0.0f : 1.0f) << "entry " << i;
  }
  EXPECT_EQ(UI()->ConsequenceRows(), 2);
  // Nine points take a row of five: the fifth icon stands for the last five.
  UI()->SetConsequencesPanel(true, std::make_shared<GameEventsAnswerResults>(2, 0, "", "1;1009"));
  EXPECT_EQ(grid->ChildCount(), 10u);  // entries are kept and reused
  // Four single icons and one that stands for five make the nine points; the three entries beyond
  // them are switched off, not removed.
  for (size_t i = 2; i < 10; ++i) {
    auto* entry = grid->Child(i)->GetBehaviour<ConsequencePrefab>();
    EXPECT_EQ(entry->GetNode()->ActiveSelf(), i < 7) << "entry " << i;
  }
  // The count has a text of its own, apart from the one that holds an item's name, so a counted
  // icon must leave the name hidden.
  EXPECT_TRUE(grid->Child(6)->GetBehaviour<ConsequencePrefab>()->CountText->GetNode()->ActiveSelf());
  EXPECT_FALSE(grid->Child(6)->GetBehaviour<ConsequencePrefab>()->ConsequenceText->GetNode()->ActiveSelf());
  EXPECT_EQ(grid->Child(6)->GetBehaviour<ConsequencePrefab>()->CountText->Content, "x 5");
  EXPECT_EQ(UI()->ConsequenceRows(), 1);
  // Five points are five icons, none labelled.
  UI()->SetConsequencesPanel(true, std::make_shared<GameEventsAnswerResults>(2, 0, "", "1;-1005"));
  EXPECT_EQ(grid->ChildCount(), 10u);
  // Child 6 carried "x 5" a moment ago, so this also proves that a reused entry is cleared, and
  // that its picture changes from gain to loss.
  for (size_t i = 2; i < 7; ++i) {
    auto* entry = grid->Child(i)->GetBehaviour<ConsequencePrefab>();
    EXPECT_EQ(PictureOf(entry->ConsequenceImage), RemoveIcon(0));
    EXPECT_FALSE(entry->ConsequenceText->GetNode()->ActiveSelf()) << "entry " << i;
    EXPECT_FALSE(entry->CountText->GetNode()->ActiveSelf()) << "no count left from before, entry " << i;
  }

  UI()->SetConsequencesPanel(true, std::make_shared<GameEventsAnswerResults>(3, 0, "", "5;101"));
  EXPECT_EQ(grid->ChildCount(), 10u);  // entries are kept and reused
  EXPECT_TRUE(grid->Child(2)->ActiveSelf());
  // Losing the item is marked by the cross. Child 2 was a plain characteristic icon just before,
  // so the cross has to be switched on for a reused entry.
  EXPECT_TRUE(grid->Child(2)->GetBehaviour<ConsequencePrefab>()->RedCross->ActiveSelf());
  EXPECT_FALSE(grid->Child(3)->ActiveSelf());
  // The two reserved children stay as the assembly left them, hidden and unused.
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(grid->Child(i)->Name, "Reserved" + std::to_string(i + 1));
    EXPECT_FALSE(grid->Child(i)->ActiveSelf());
    EXPECT_EQ(grid->Child(i)->GetBehaviour<ConsequencePrefab>(), nullptr);
  }
  EXPECT_EQ(UI()->ConsequenceRows(), 1);
  // Hiding needs no result, so null is accepted here.
  UI()->SetConsequencesPanel(false, nullptr);
  EXPECT_FALSE(Shown(UI()->ConsequencesPanel));
}

TEST_F(ConsequencesTest, TheButtonShowsForSeenResultsThatChangeTheHero) {
  // Each card without a button lacks one condition: result 12 is seen but changes nothing about
  // the hero, and result 13 takes a point but has not been seen. Answer 1 meets both, and turning
  // ShowResults off hides its button as well.
  SaveLoadScript::NodesData->OpenedResults->assign({11, 12});  // result 13 not seen yet
  const struct {
    bool ShowResults;
    bool Expected[3];
  } cases[] = {{true, {true, false, false}}, {false, {false, false, false}}};
  for (const auto& c : cases) {
    SaveLoadScript::NodesData->ShowResults = c.ShowResults;
    // The saved values are changed behind the screen's back, so the cards have to be told to look
    // at them again.
    UI()->RefreshSeenMarks();
    for (int answer = 1; answer <= 3; ++answer) {
      // Cards are found by answer number, since their place on the table need not follow it.
      ASSERT_NE(CardOf(answer), nullptr);
      EXPECT_EQ(CardOf(answer)->ConsequencesButton->ActiveSelf(), c.Expected[answer - 1])
          << "answer " << answer << " show results " << c.ShowResults;
    }
  }
  SaveLoadScript::NodesData->ShowResults = true;
  UI()->RefreshSeenMarks();
  CardOf(1)->SetConsequencesButton();
  EXPECT_TRUE(Shown(UI()->ConsequencesPanel));
  // Leaving the button hides the panel and also gives the card's background its usual tint back,
  // of which the green part is compared.
  CardOf(1)->SetConsequencesButtonDisable();
  EXPECT_FALSE(Shown(UI()->ConsequencesPanel));
  EXPECT_EQ(CardOf(1)->CardBG->Tint.G, engine::Color::FromBytes(68, 126, 13).G);
}

TEST_F(ConsequencesTest, ThePadShowsTheHoveredCardsConsequences) {
  SaveLoadScript::NodesData->OpenedResults->assign({13});
  SaveLoadScript::NodesData->ShowResults = true;
  UI()->RefreshSeenMarks();
  CardOf(1)->CardHover();
  // Result 11 does change the hero, so being unseen is the one thing that holds it back.
  EXPECT_FALSE(UI()->HoveredCardConsequencesReady());  // result 11 not seen yet
  // Hovering card 3 makes it the card the panel asks about, though card 1 was hovered first.
  CardOf(3)->CardHover();
  ASSERT_TRUE(UI()->HoveredCardConsequencesReady());
  UI()->ShowHoveredCardConsequences();
  EXPECT_TRUE(Shown(UI()->ConsequencesPanel));
  // The loss picture proves the entry is card 3's, as card 1's result would show a gain.
  EXPECT_EQ(PictureOf(UI()->ConsequencesParent->Child(2)->GetBehaviour<ConsequencePrefab>()->ConsequenceImage),
            RemoveIcon(0));
  UI()->HideConsequencesPanel();
  EXPECT_FALSE(Shown(UI()->ConsequencesPanel));
}

}  // namespace
}  // namespace quenwick::testing
