// The shipped animator descriptions driven by the real behaviours of the event
// screen as the scene assembly builds it: the clip events must reach the
// behaviours once each, in the order the event flow hinges on.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/ui/Button.h"
#include "game/event/BigCardScript.h"
#include "game/event/CardScript.h"
#include "game/event/ScreenFixture.h"
#include "game/event/ScrollHeroPanelScript.h"
#include "game/event/ScrollPanelScript.h"
#include "game/event/UIScript.h"
#include "game/scene/EventScreenAssembly.h"
#include "game/shell/ShellFixture.h"
#include "support/LogCapture.h"

namespace quenwick::testing {
namespace {

std::optional<std::string> ReadAsset(const std::string& path) {
  std::ifstream file(std::string(QUENWICK_SOURCE_DIR) + "/assets/" + path);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The book notice of a gain reaches the screen's book button, as the root canvas passes it on.
class BookHost : public ForwardingHost {
 public:
  void BookButtonTrigger(const std::string& trigger) override { UI->BookButtonTrigger(trigger); }
};

class ShippedClipsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::ResetForTests();
    GameManager::ResetForTests();
    SaveLoadScript::ResetForTests();
    CardScript::PressedCardNum = 0;
    GameManager::GameEventsText = std::make_shared<ContentMap<GameEvents>>();
    GameManager::LocalizeText = std::make_shared<LocalizeTextMap>();
    GameManager::CharacteristicsText = std::make_shared<ContentMap<Characteristics>>();
    (*GameManager::CharacteristicsText)[1] = std::make_shared<Characteristics>(1, 3, 9);
    GameManager::SkillsText = std::make_shared<IntMap>();
    GameManager::TitlesText = std::make_shared<IntMap>();
    GameManager::CharactersText = std::make_shared<IntMap>();
    GameManager::StatusesText = std::make_shared<ContentMap<StatusScript>>();
    GameManager::Parameters = {3};
    GameManager::MapType = MapTypes::MovingPointsMap;
    GameManager::ItemsAndSkillsOnInterface = true;
    SaveLoadScript::Nodes = std::make_shared<NodesV2>();
    SaveLoadScript::Nodes->VisibleParameters = NewIntList();
    SaveLoadScript::Nodes->Items = NewIntList();
    SaveLoadScript::Nodes->VisibleParameters->push_back(1);
    SaveLoadScript::NodesData = std::make_shared<NodesDataV1>();
    SaveLoadScript::NodesData->Language = "en_US";
    SaveLoadScript::NodesData->Titles = NewIntList();
    SaveLoadScript::NodesData->OpenedResults = NewIntList();
    RandomSource::Install(random);
    GameManager::CanvasGame = &host;

    scene = std::make_unique<engine::Scene>();
    engine::Node* canvas = scene->CreateRoot("Canvas");
    SceneLook look;
    look.Controller = [this](const std::string& name) { return library.Get(name); };
    parts = BuildEventScreen(canvas, look, services);
    ui = parts.UI;
    host.UI = ui;
    loop = std::make_unique<engine::MainLoop>(*scene, clock);

    for (size_t i = 0; i < parts.Cards.size(); ++i) {
      CardScript* card = parts.Cards[i];
      Tap(*card->GetNode(), "Card" + std::to_string(i + 1), *card, {"ChangeCard1", "ChangeCard2", "AfterCloseAction"});
    }
    BigCardScript* big = ui->BigCard;
    Tap(*big->GetNode(), "BigCard", *big, {"CardOpened", "CardClosed"});
    ScrollPanelScript* scroll = ScrollScript();
    Tap(*scroll->GetNode(), "Scroll", *scroll, {"Open", "SetEvent", "Opened"});
  }

  void TearDown() override {
    loop.reset();
    scene.reset();
    RandomSource::Install(nullptr);
    GameManager::ResetForTests();
    SaveLoadScript::ResetForTests();
    CardScript::PressedCardNum = 0;
  }

  // Every clip event of the node is written down ("Card1 ChangeCard1") and then
  // handed to the behaviour, as the animator would hand it on its own.
  void Tap(engine::Node& node, const std::string& label, engine::AnimationEventReceiver& receiver,
           std::initializer_list<const char*> functions) {
    auto* animator = node.GetBehaviour<engine::Animator>();
    ASSERT_NE(animator, nullptr) << label;
    ASSERT_NE(animator->Controller(), nullptr) << label;
    for (const char* function : functions) {
      animator->RegisterOperation(function, [this, label, &receiver](const engine::AnimationEvent& event) {
        events.push_back(label + " " + event.Function);
        EXPECT_TRUE(receiver.ReceiveAnimationEvent(event)) << label << " " << event.Function;
      });
    }
  }

  ScrollPanelScript* ScrollScript() const { return ui->ScrollPanel->GetNode()->GetBehaviour<ScrollPanelScript>(); }

  static void Text(const std::string& key, const std::string& text) {
    (*GameManager::LocalizeText)[key]["en_US"] = text;
  }
  static std::shared_ptr<GameEvents> Event(int num, int hero = 0, bool withText = true) {
    auto event = std::make_shared<GameEvents>(num, 0, "", 0, hero, 0, "", "");
    (*GameManager::GameEventsText)[num] = event;
    if (withText) Text("EVENT_" + std::to_string(num), "Event " + std::to_string(num));
    return event;
  }
  static std::shared_ptr<GameEventsAnswers> Answer(const std::shared_ptr<GameEvents>& event, int num) {
    auto answer = std::make_shared<GameEventsAnswers>(num, "Card", false, "", "");
    event->GameEventsAnswersText[num] = answer;
    Text("EVENT_" + std::to_string(event->EventNum) + "_ANSWER_" + std::to_string(num),
         "Answer " + std::to_string(num));
    return answer;
  }
  // A result with a face of its own when `withText`.
  static void Result(const std::shared_ptr<GameEvents>& event, const std::shared_ptr<GameEventsAnswers>& answer,
                     int num, int next, bool withText, const std::string& stats = "") {
    answer->GameEventsAnswerResultsText.push_back(std::make_shared<GameEventsAnswerResults>(num, next, "", stats));
    if (withText) {
      Text("EVENT_" + std::to_string(event->EventNum) + "_RESULT_" + std::to_string(num),
           "Result " + std::to_string(num));
    }
  }

  // Frames of a sixtieth of a second.
  void Run(double seconds) {
    const double step = 1.0 / 60.0;
    for (double done = 0.0; done < seconds - 1e-9; done += step) {
      clock.Advance(step);
      loop->Tick();
    }
  }
  // Frames until the condition holds, at most `limit` seconds; the time it took.
  template <class Condition>
  double RunUntil(Condition condition, double limit = 3.0) {
    const double step = 1.0 / 60.0;
    double done = 0.0;
    while (!condition() && done < limit) {
      clock.Advance(step);
      loop->Tick();
      done += step;
    }
    return done;
  }

  void Start(int eventNum) {
    GameManager::CurrentEventNum = eventNum;
    parts.Screen->SetActive(true);
    Run(1.0 / 60.0);
    ui->SetEvent(true, false);
  }

  std::vector<std::string> Events(const std::string& label) const {
    std::vector<std::string> out;
    for (const auto& event : events) {
      if (event.rfind(label + " ", 0) == 0) out.push_back(event.substr(label.size() + 1));
    }
    return out;
  }

  // The card buttons of the layout for `count` dealt cards take picks.
  bool Pickable(int count) const {
    return ui->CardButtonsGO->ActiveSelf() && ui->CardButtons[static_cast<size_t>(count - 1)]->ActiveSelf();
  }

  engine::Node* Face(CardScript* card, const char* name) const { return card->GetNode()->Find(name); }
  static engine::Animator* AnimatorOf(engine::Node* node) { return node->GetBehaviour<engine::Animator>(); }

  engine::AnimatorControllerLibrary library{ReadAsset};
  engine::ManualClock clock;
  std::unique_ptr<engine::Scene> scene;
  std::unique_ptr<engine::MainLoop> loop;
  RecordingServices services;
  BookHost host;
  std::shared_ptr<ScriptedRandom> random = std::make_shared<ScriptedRandom>();
  EventScreenParts parts;
  UIScript* ui = nullptr;
  std::vector<std::string> events;
};

TEST_F(ShippedClipsTest, EveryAnimatedPartOfTheScreenGetsItsShippedDescription) {
  for (const char* name : {"Card", "BigCard", "Scroll", "Portrait", "BookButton", "SaveIcon"}) {
    EXPECT_NE(library.Get(name), nullptr) << name;
  }
  EXPECT_EQ(AnimatorOf(ui->BookBtn->GetNode())->Controller(), library.Get("BookButton"));
  EXPECT_EQ(ui->ScrollHeroPanel->Controller(), library.Get("Portrait"));
}

// A pick with a result face: the picked card and the other card both turn
// edge-on; only the picked one comes back, showing its result; the next press
// turns it away and every card turns in with the new deal.
TEST_F(ShippedClipsTest, CardsTurnOverWithTheFaceSwappedAtTheEdge) {
  // The cards have a face, so a missing picture is no warning of its own here.
  services.Sprites.insert("Card");
  auto first = Event(1);
  auto a1 = Answer(first, 1);
  auto a2 = Answer(first, 2);
  Result(first, a1, 11, 2, true);
  Result(first, a2, 12, 2, false);
  auto second = Event(2);
  Result(second, Answer(second, 1), 21, 1, false);
  Result(second, Answer(second, 2), 22, 1, false);
  LogCapture log;
  Start(1);
  Run(1.0);
  CardScript* card1 = parts.Cards[0];
  CardScript* card2 = parts.Cards[1];
  ASSERT_TRUE(Pickable(2));
  EXPECT_EQ(card1->GetNode()->Rect.LocalRotation.Y, 0.0f);
  EXPECT_TRUE(Events("Card1").empty());  // a fresh deal shows its cards without turning them

  services.Calls.clear();
  card1->AnswerButton();
  EXPECT_EQ(services.Only("PlaySound"), (std::vector<std::string>{"PlaySound 0"}));  // the flip, at the turn's start
  // Half-way the card is narrowed and lifted, still showing its answer.
  Run(0.1);
  const float halfway = card1->GetNode()->Rect.LocalRotation.Y;
  EXPECT_GT(halfway, 0.0f);
  EXPECT_LT(halfway, 60.0f);
  EXPECT_LT(Face(card1, "Answer")->Rect.AnchoredPosition.Y, 0.0f);
  EXPECT_GT(Face(card1, "Answer")->Rect.LocalScale.X, 1.0f);
  EXPECT_TRUE(card1->Answer->ActiveSelf());
  EXPECT_FALSE(card1->Result->ActiveSelf());
  // Edge-on: ChangeCard1 swaps the faces while the card has no width.
  RunUntil([&] { return !Events("Card1").empty(); });
  EXPECT_EQ(Events("Card1"), (std::vector<std::string>{"ChangeCard1"}));
  EXPECT_FALSE(card1->Answer->ActiveSelf());
  EXPECT_TRUE(card1->Result->ActiveSelf());
  EXPECT_EQ(card1->ResultText->Content, "Result 11");
  // It turns back in showing the result; at the end the next-event button appears.
  EXPECT_FALSE(ui->NextEventBtn->ActiveSelf());
  const double turnIn = RunUntil([&] { return ui->NextEventBtn->ActiveSelf(); });
  EXPECT_NEAR(turnIn, 0.22, 0.04);
  EXPECT_EQ(Events("Card1"), (std::vector<std::string>{"ChangeCard1", "ChangeCard2"}));
  Run(0.1);
  EXPECT_EQ(card1->GetNode()->Rect.LocalRotation.Y, 0.0f);
  EXPECT_EQ(Face(card1, "Result")->Rect.AnchoredPosition.Y, 0.0f);
  EXPECT_EQ(Face(card1, "Result")->Rect.LocalScale.X, 1.0f);
  // The card not picked turned away and waits edge-on with its answer.
  EXPECT_EQ(Events("Card2"), (std::vector<std::string>{"ChangeCard1"}));
  EXPECT_TRUE(card2->IsClosed());
  EXPECT_EQ(card2->GetNode()->Rect.LocalRotation.Y, 90.0f);
  EXPECT_TRUE(card2->Answer->ActiveSelf());

  // The next press: the result card turns away, shows its answer face again,
  // and every card of the new deal turns in.
  services.Calls.clear();
  events.clear();
  ui->NextEventButton(false);
  EXPECT_EQ(services.Only("PlaySound"), (std::vector<std::string>{"PlaySound 0"}));
  EXPECT_FALSE(Pickable(2));
  RunUntil([&] { return Pickable(2); });
  EXPECT_EQ(Events("Card1"), (std::vector<std::string>{"ChangeCard1", "ChangeCard2"}));
  EXPECT_EQ(Events("Card2"), (std::vector<std::string>{"ChangeCard2"}));
  Run(0.5);
  EXPECT_EQ(Events("Card1").size(), 2u);  // nothing more fires once the deal is in
  for (CardScript* card : {card1, card2}) {
    EXPECT_FALSE(card->IsClosed());
    EXPECT_TRUE(card->Answer->ActiveSelf());
    EXPECT_FALSE(card->Result->ActiveSelf());
    EXPECT_EQ(card->GetNode()->Rect.LocalRotation.Y, 0.0f);
    EXPECT_EQ(AnimatorOf(card->GetNode())->CurrentState(), "Shown");
  }
  EXPECT_EQ(GameManager::CurrentEventNum, 2);
  for (const auto& warning : log.Warnings()) ADD_FAILURE() << warning;
}

// A pick without a result face: the picked card closes and the next event follows
// at once; every card of the new deal turns in.
TEST_F(ShippedClipsTest, APickWithoutAFaceClosesAndTheNewDealTurnsIn) {
  auto first = Event(1);
  Result(first, Answer(first, 1), 11, 2, false);
  Result(first, Answer(first, 2), 12, 2, false);
  auto second = Event(2);
  Result(second, Answer(second, 1), 21, 1, false);
  Start(1);
  Run(1.0);
  ScrollPanelScript* scroll = ScrollScript();
  events.clear();
  parts.Cards[1]->AnswerButton();
  // Without a face the scroll rolls away and comes back with the next event's
  // text, exchanged while it is rolled up.
  RunUntil([&] { return Events("Scroll").size() >= 2; });
  EXPECT_EQ(Events("Scroll"), (std::vector<std::string>{"Open", "SetEvent"}));
  EXPECT_EQ(scroll->EventText->Content, "Event 2");
  EXPECT_LT(scroll->GetNode()->Rect.LocalScale.Y, 0.15f);
  RunUntil([&] { return Pickable(1) && !scroll->GetScrollOpening(); });
  EXPECT_EQ(Events("Scroll"), (std::vector<std::string>{"Open", "SetEvent", "Opened"}));
  EXPECT_EQ(Events("Card2"), (std::vector<std::string>{"ChangeCard1"}));  // its slot is not dealt any more
  EXPECT_EQ(Events("Card1"), (std::vector<std::string>{"ChangeCard1", "ChangeCard2"}));
  EXPECT_FALSE(parts.Cards[1]->GetNode()->ActiveSelf());
  EXPECT_EQ(parts.Cards[0]->GetNode()->Rect.LocalRotation.Y, 0.0f);
  EXPECT_FALSE(ui->NextEventBtn->ActiveSelf());
  EXPECT_EQ(GameManager::CurrentEventNum, 2);
}

// A fresh layout (a load, a restart) over cards left turned away shows them open at once.
TEST_F(ShippedClipsTest, AFreshLayoutOverTurnedAwayCardsShowsThemOpen) {
  auto first = Event(1);
  Result(first, Answer(first, 1), 11, 1, true);
  Result(first, Answer(first, 2), 12, 1, true);
  Start(1);
  Run(1.0);
  parts.Cards[0]->AnswerButton();
  Run(1.0);
  ASSERT_EQ(AnimatorOf(parts.Cards[1]->GetNode())->CurrentState(), "ClosedHold");
  ui->SetEvent(true, false);
  Run(0.1);
  for (CardScript* card : {parts.Cards[0], parts.Cards[1]}) {
    EXPECT_EQ(AnimatorOf(card->GetNode())->CurrentState(), "Shown");
    EXPECT_EQ(card->GetNode()->Rect.LocalRotation.Y, 0.0f);
    EXPECT_TRUE(card->Answer->ActiveSelf());
  }
  EXPECT_TRUE(Pickable(2));
}

// The big card grows in from nothing with a slight overshoot, CardOpened shows the
// next-event button, and its Close turns it away; CardClosed deals the next event.
TEST_F(ShippedClipsTest, TheBigCardGrowsInAndTurnsAwayAgainAndAgain) {
  auto big = Event(1, 0, false);
  Result(big, Answer(big, 1), 11, 2, false);
  auto bigAgain = Event(2, 0, false);
  Result(bigAgain, Answer(bigAgain, 1), 21, 3, false);
  auto cards = Event(3);
  Result(cards, Answer(cards, 1), 31, 1, false);
  Start(1);
  engine::Node* node = ui->GetBigCard();
  ASSERT_TRUE(node->ActiveSelf());
  Run(2.0 / 60.0);
  EXPECT_LT(node->Rect.LocalScale.X, 0.5f);
  float largest = 0.0f;
  const double appear = RunUntil([&] {
    largest = std::max(largest, node->Rect.LocalScale.X);
    return ui->NextEventBtn->ActiveSelf();
  });
  EXPECT_NEAR(appear + 2.0 / 60.0, 0.35, 0.04);
  EXPECT_GT(largest, 1.02f);
  EXPECT_EQ(node->Rect.LocalScale.X, 1.0f);
  EXPECT_EQ(Events("BigCard"), (std::vector<std::string>{"CardOpened"}));

  // A big card after a big card: it turns away, reloads and grows in anew.
  ui->NextEventButton(false);
  EXPECT_FALSE(ui->NextEventBtn->ActiveSelf());
  const double close = RunUntil([&] { return Events("BigCard").size() == 2; });
  EXPECT_NEAR(close, 0.3, 0.04);
  EXPECT_EQ(GameManager::CurrentEventNum, 2);
  EXPECT_TRUE(node->ActiveSelf());
  EXPECT_EQ(AnimatorOf(node)->CurrentState(), "Appear");
  RunUntil([&] { return ui->NextEventBtn->ActiveSelf(); });
  EXPECT_EQ(Events("BigCard"), (std::vector<std::string>{"CardOpened", "CardClosed", "CardOpened"}));
  EXPECT_EQ(node->Rect.LocalRotation.Y, 0.0f);
  for (CardScript* card : parts.Cards) EXPECT_FALSE(card->GetNode()->ActiveSelf());

  // Then a card event: the big card goes and the slot turns in.
  ui->NextEventButton(false);
  RunUntil([&] { return !Events("Card1").empty(); });
  Run(0.3);
  EXPECT_EQ(Events("BigCard"), (std::vector<std::string>{"CardOpened", "CardClosed", "CardOpened", "CardClosed"}));
  EXPECT_FALSE(node->ActiveSelf());
  EXPECT_EQ(Events("Card1"), (std::vector<std::string>{"ChangeCard2"}));
  EXPECT_EQ(GameManager::CurrentEventNum, 3);
}

// The scroll unrolls on a fresh layout (Open, SetEvent, Opened) and, when the
// event changes, rolls up, exchanges its text while rolled and unrolls; picks
// wait for Opened. A big card rolls it away.
TEST_F(ShippedClipsTest, TheScrollRollsAndExchangesItsTextWhileRolled) {
  auto first = Event(1, 5);
  Result(first, Answer(first, 1), 11, 2, true);
  auto second = Event(2, 6);
  Result(second, Answer(second, 1), 21, 3, true);
  auto big = Event(3, 0, false);
  Result(big, Answer(big, 1), 31, 1, false);
  services.Sprites.insert({"HERO_5", "HERO_6"});
  Text("HERO_5", "Mira");
  Text("HERO_6", "Oswin");
  ScrollPanelScript* scroll = ScrollScript();
  engine::Node* node = scroll->GetNode();
  engine::Node* portrait = ui->ScrollHeroPanel->GetNode();

  Start(1);
  Run(1.0 / 60.0);
  EXPECT_EQ(Events("Scroll"), (std::vector<std::string>{"Open", "SetEvent"}));
  EXPECT_TRUE(scroll->GetScrollOpening());
  EXPECT_EQ(scroll->EventText->Content, "Event 1");
  EXPECT_LT(node->Rect.LocalScale.Y, 0.5f);
  const double unroll = RunUntil([&] { return !scroll->GetScrollOpening(); });
  EXPECT_NEAR(unroll + 1.0 / 60.0, 0.4, 0.04);
  EXPECT_EQ(Events("Scroll"), (std::vector<std::string>{"Open", "SetEvent", "Opened"}));
  EXPECT_EQ(node->Rect.LocalScale.Y, 1.0f);
  Run(0.5);
  EXPECT_EQ(AnimatorOf(portrait)->CurrentState(), "Shown");
  EXPECT_EQ(portrait->Rect.LocalScale.X, 1.0f);

  // The story moves on: the next press after the result rolls the scroll.
  parts.Cards[0]->AnswerButton();
  RunUntil([&] { return ui->NextEventBtn->ActiveSelf(); });
  events.clear();
  ui->NextEventButton(false);
  RunUntil([&] { return !Events("Scroll").empty(); });
  EXPECT_EQ(Events("Scroll"), (std::vector<std::string>{"Open"}));
  EXPECT_TRUE(scroll->GetScrollOpening());
  // A pick while the scroll rolls is ignored.
  services.Calls.clear();
  Run(0.1);
  parts.Cards[0]->AnswerButton();
  EXPECT_TRUE(services.Only("PlaySound").empty());
  // Still the old text until it is rolled up.
  EXPECT_EQ(scroll->EventText->Content, "Event 1");
  const double rolled = RunUntil([&] { return Events("Scroll").size() == 2; });
  EXPECT_NEAR(rolled + 0.1, 0.4, 0.04);
  EXPECT_LT(node->Rect.LocalScale.Y, 0.15f);
  EXPECT_EQ(scroll->EventText->Content, "Event 2");
  EXPECT_EQ(ui->ScrollHeroPanel->GetNode()->GetBehaviour<ScrollHeroPanelScript>()->HeroImg->Picture->Name(), "HERO_6");
  RunUntil([&] { return !scroll->GetScrollOpening(); });
  EXPECT_EQ(Events("Scroll"), (std::vector<std::string>{"Open", "SetEvent", "Opened"}));
  EXPECT_EQ(node->Rect.LocalScale.Y, 1.0f);
  Run(0.5);
  EXPECT_EQ(AnimatorOf(portrait)->CurrentState(), "Shown");
  EXPECT_EQ(portrait->Rect.LocalScale.X, 1.0f);

  // A big card next: the scroll and the portrait roll away and stay away.
  events.clear();
  parts.Cards[0]->AnswerButton();
  RunUntil([&] { return ui->NextEventBtn->ActiveSelf(); });
  ui->NextEventButton(false);
  RunUntil([&] { return ui->GetBigCard()->ActiveSelf() && ui->NextEventBtn->ActiveSelf(); });
  Run(0.5);
  EXPECT_TRUE(Events("Scroll").empty());
  EXPECT_EQ(AnimatorOf(node)->CurrentState(), "Hidden");
  EXPECT_EQ(node->Rect.LocalScale.Y, 0.0f);
  EXPECT_EQ(AnimatorOf(portrait)->CurrentState(), "Hidden");
  EXPECT_EQ(portrait->Rect.LocalScale.X, 0.0f);
}

// A gain while the book button is shown pulses the button once and leaves it as it was.
TEST_F(ShippedClipsTest, ANewBookRecordPulsesTheBookButton) {
  auto first = Event(1);
  Result(first, Answer(first, 1), 11, 1, false);
  Start(1);
  parts.TopBar->SetActive(true);  // the root canvas shows the top bar with the screen
  Run(0.5);
  engine::Node* book = ui->BookBtn->GetNode();
  ASSERT_TRUE(book->ActiveInHierarchy());
  GameController::SetStat(GameManager::STAT_ITEM_ADD, 4);
  EXPECT_EQ(ui->BookTab(), static_cast<int>(BookTabs::Items));
  Run(1.0 / 60.0);
  EXPECT_EQ(AnimatorOf(book)->CurrentState(), "Pulse");
  float largest = 0.0f;
  const double pulse = RunUntil([&] {
    largest = std::max(largest, book->Rect.LocalScale.X);
    return AnimatorOf(book)->CurrentState() == "Idle";
  });
  EXPECT_GT(largest, 1.1f);
  EXPECT_NEAR(pulse + 1.0 / 60.0, 1.5, 0.05);
  EXPECT_EQ(book->Rect.LocalScale.X, 1.0f);
  EXPECT_EQ(book->Rect.LocalRotation.Z, 0.0f);
}

// The saved-game icon: invisible at rest, shown for a moment after each save.
class ShippedSaveIconTest : public ShellFixture {};

TEST_F(ShippedSaveIconTest, EverySaveShowsTheIconForAMoment) {
  GameCanvas& game = Wake();
  game.Fades.SaveGameIcon = root->AddChild("SaveIcon");
  auto* image = game.Fades.SaveGameIcon->AddBehaviour<engine::Image>();
  engine::AnimatorControllerLibrary library(ReadAsset);
  game.Fades.SaveGameIcon->AddBehaviour<engine::Animator>(library.Get("SaveIcon"));
  RunFor(0.1);
  EXPECT_EQ(image->Tint.A, 0.0f);
  game.ShowSaveIndicator();
  RunFor(0.6);
  EXPECT_EQ(image->Tint.A, 1.0f);
  RunFor(1.2);
  EXPECT_EQ(image->Tint.A, 0.0f);
  // A save while the icon shows starts it again rather than queueing.
  game.ShowSaveIndicator();
  RunFor(0.3);
  game.ShowSaveIndicator();
  RunFor(1.5);
  EXPECT_GT(image->Tint.A, 0.0f);
  RunFor(0.3);
  EXPECT_EQ(image->Tint.A, 0.0f);
}

}  // namespace
}  // namespace quenwick::testing
