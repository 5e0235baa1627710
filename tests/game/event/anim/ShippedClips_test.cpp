// The shipped animator descriptions driven by the real behaviours of the event
// screen as the scene assembly builds it: the clip events must reach the
// behaviours once each, in the order the event flow hinges on.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/rules/GameController.h"
#include "core/state/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/app/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "game/event/BigCardScript.h"
#include "game/event/CardScript.h"
#include "game/event/ScrollHeroPanelScript.h"
#include "game/event/ScrollPanelScript.h"
#include "game/event/UIScript.h"
#include "game/scene/EventScreenAssembly.h"
#include "game/shell/GameCanvas.h"
#include "support/LogCapture.h"
#include "support/SceneFixture.h"

namespace quenwick::testing {
namespace {

std::optional<std::string> ReadAsset(const std::string& path) {
  std::ifstream file(std::string(QUENWICK_SOURCE_DIR) + "/assets/" + path);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The same description: the states, parameters and transitions of one
// controller stand in the other.
bool SameDescription(const engine::AnimatorController* a, const engine::AnimatorController* b) {
  if (a == nullptr || b == nullptr) return false;
  if (a->DefaultState() != b->DefaultState() || a->States().size() != b->States().size() ||
      a->Parameters().size() != b->Parameters().size() || a->Transitions().size() != b->Transitions().size())
    return false;
  for (std::size_t i = 0; i < a->States().size(); ++i) {
    if (a->States()[i].Name != b->States()[i].Name) return false;
  }
  return true;
}

// The shipped scene on a story of the test's own, on frames of a sixtieth of
// a second so the clips' timings show to the frame.
class ShippedClipsTest : public SceneTest {
 protected:
  void SetUp() override { frameSeconds = 1.0 / 60.0; }

  // Opens a new run whose path starts on `eventNum`, and taps the clip events.
  void Start(int eventNum) {
    story.Hero("", eventNum);
    SceneSetup setup;
    setup.Content = story.Write();
    setup.BeforeStart = [this](GameScene& built) {
      ui = built.Event.UI;
      for (size_t i = 0; i < built.Event.Cards.size(); ++i) {
        CardScript* card = built.Event.Cards[i];
        Tap(*card->GetNode(), "Card" + std::to_string(i + 1), *card,
            {"ChangeCard1", "ChangeCard2", "AfterCloseAction"});
      }
      BigCardScript* big = ui->BigCard;
      Tap(*big->GetNode(), "BigCard", *big, {"CardOpened", "CardClosed"});
      ScrollPanelScript* scroll = ScrollScript();
      Tap(*scroll->GetNode(), "Scroll", *scroll, {"Open", "SetEvent", "Opened"});
    };
    Open(setup);
    ASSERT_TRUE(game->ContentError.empty()) << game->ContentError;
    ASSERT_TRUE(RunUntil(
        [&] {
          return GameManager::CurrentEventNum == eventNum && ui->GetNode()->ActiveInHierarchy() &&
                 (GameManager::AnswerBigCard || !Events("Scroll").empty());
        },
        5.0));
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

  // Frames of a sixtieth of a second.
  void Run(double seconds) { RunFor(seconds); }
  // Frames until the condition holds, at most `limit` seconds; the time it took.
  template <class Condition>
  double Until(Condition condition, double limit = 3.0) {
    double done = 0.0;
    while (!condition() && done < limit) {
      Frame();
      done += frameSeconds;
    }
    return done;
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
  int Flips() const { return SoundsStarted(GameManager::SOUND_CARD_FLIP); }

  engine::Node* Face(CardScript* card, const char* name) const { return card->GetNode()->Find(name); }
  static engine::Animator* AnimatorOf(engine::Node* node) { return node->GetBehaviour<engine::Animator>(); }
  const std::vector<CardScript*>& Cards() const { return game->Event.Cards; }

  engine::AnimatorControllerLibrary library{ReadAsset};
  StoryFolder story;
  UIScript* ui = nullptr;
  std::vector<std::string> events;
};

TEST_F(ShippedClipsTest, EveryAnimatedPartOfTheScreenGetsItsShippedDescription) {
  story.Event(1).Answer(1, 1).Result(1, 1, 11, 1);
  Start(1);
  for (const char* name : {"Card", "BigCard", "Scroll", "Portrait", "BookButton", "SaveIcon"}) {
    EXPECT_NE(library.Get(name), nullptr) << name;
  }
  EXPECT_TRUE(SameDescription(AnimatorOf(ui->BookBtn->GetNode())->Controller().get(), library.Get("BookButton").get()));
  EXPECT_TRUE(SameDescription(ui->ScrollHeroPanel->Controller().get(), library.Get("Portrait").get()));
  EXPECT_TRUE(SameDescription(AnimatorOf(Cards()[0]->GetNode())->Controller().get(), library.Get("Card").get()));
  EXPECT_TRUE(SameDescription(ui->ScrollPanel->Controller().get(), library.Get("Scroll").get()));
  EXPECT_TRUE(SameDescription(AnimatorOf(ui->GetBigCard())->Controller().get(), library.Get("BigCard").get()));
}

// A pick with a result face: the picked card and the other card both turn
// edge-on; only the picked one comes back, showing its result; the next press
// turns it away and every card turns in with the new deal.
TEST_F(ShippedClipsTest, CardsTurnOverWithTheFaceSwappedAtTheEdge) {
  story.Event(1)
      .Answer(1, 1)
      .Answer(1, 2)
      .Result(1, 1, 11, 2, "", "", true)
      .Result(1, 2, 12, 2)
      .Event(2)
      .Answer(2, 3)
      .Result(2, 3, 21, 1)
      .Answer(2, 4)
      .Result(2, 4, 22, 1);
  LogCapture log;
  Start(1);
  Run(1.0);
  CardScript* card1 = Cards()[0];
  CardScript* card2 = Cards()[1];
  ASSERT_TRUE(Pickable(2));
  EXPECT_EQ(card1->GetNode()->Rect.LocalRotation.Y, 0.0f);
  EXPECT_TRUE(Events("Card1").empty());  // a fresh deal shows its cards without turning them

  int flips = Flips();
  events.clear();
  card1->AnswerButton();
  EXPECT_EQ(Flips(), flips + 1);  // the flip, at the turn's start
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
  Until([&] { return !Events("Card1").empty(); });
  EXPECT_EQ(Events("Card1"), (std::vector<std::string>{"ChangeCard1"}));
  EXPECT_FALSE(card1->Answer->ActiveSelf());
  EXPECT_TRUE(card1->Result->ActiveSelf());
  EXPECT_EQ(card1->ResultText->Content, "Result 11");
  // It turns back in showing the result; at the end the next-event button appears.
  EXPECT_FALSE(ui->NextEventBtn->ActiveSelf());
  const double turnIn = Until([&] { return ui->NextEventBtn->ActiveSelf(); });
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
  flips = Flips();
  events.clear();
  ui->NextEventButton(false);
  EXPECT_EQ(Flips(), flips + 1);
  EXPECT_FALSE(Pickable(2));
  Until([&] { return Pickable(2); });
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
  story.Event(1)
      .Answer(1, 1)
      .Result(1, 1, 11, 2)
      .Answer(1, 2)
      .Result(1, 2, 12, 2)
      .Event(2)
      .Answer(2, 3)
      .Result(2, 3, 21, 1);
  Start(1);
  Run(1.0);
  ScrollPanelScript* scroll = ScrollScript();
  events.clear();
  Cards()[1]->AnswerButton();
  // Without a face the scroll rolls away and comes back with the next event's
  // text, exchanged while it is rolled up.
  Until([&] { return Events("Scroll").size() >= 2; });
  EXPECT_EQ(Events("Scroll"), (std::vector<std::string>{"Open", "SetEvent"}));
  EXPECT_EQ(scroll->EventText->Content, "Event 2");
  EXPECT_LT(scroll->GetNode()->Rect.LocalScale.Y, 0.15f);
  Until([&] { return Pickable(1) && !scroll->GetScrollOpening(); });
  EXPECT_EQ(Events("Scroll"), (std::vector<std::string>{"Open", "SetEvent", "Opened"}));
  EXPECT_EQ(Events("Card2"), (std::vector<std::string>{"ChangeCard1"}));  // its slot is not dealt any more
  EXPECT_EQ(Events("Card1"), (std::vector<std::string>{"ChangeCard1", "ChangeCard2"}));
  EXPECT_FALSE(Cards()[1]->GetNode()->ActiveSelf());
  EXPECT_EQ(Cards()[0]->GetNode()->Rect.LocalRotation.Y, 0.0f);
  EXPECT_FALSE(ui->NextEventBtn->ActiveSelf());
  EXPECT_EQ(GameManager::CurrentEventNum, 2);
}

// A fresh layout (a load, a restart) over cards left turned away shows them open at once.
TEST_F(ShippedClipsTest, AFreshLayoutOverTurnedAwayCardsShowsThemOpen) {
  story.Event(1).Answer(1, 1).Result(1, 1, 11, 1, "", "", true).Answer(1, 2).Result(1, 2, 12, 1, "", "", true);
  Start(1);
  Run(1.0);
  Cards()[0]->AnswerButton();
  Run(1.0);
  ASSERT_EQ(AnimatorOf(Cards()[1]->GetNode())->CurrentState(), "ClosedHold");
  ui->SetEvent(true, false);  // what a load or a restart lays out
  Run(0.1);
  for (CardScript* card : {Cards()[0], Cards()[1]}) {
    EXPECT_EQ(AnimatorOf(card->GetNode())->CurrentState(), "Shown");
    EXPECT_EQ(card->GetNode()->Rect.LocalRotation.Y, 0.0f);
    EXPECT_TRUE(card->Answer->ActiveSelf());
  }
  EXPECT_TRUE(Pickable(2));
}

// The big card grows in from nothing with a slight overshoot, CardOpened shows the
// next-event button, and its Close turns it away; CardClosed deals the next event.
TEST_F(ShippedClipsTest, TheBigCardGrowsInAndTurnsAwayAgainAndAgain) {
  story.Event(1, "", 1, 1, 0, false)
      .Answer(1, 1)
      .Result(1, 1, 11, 2)
      .Event(2, "", 1, 1, 0, false)
      .Answer(2, 2)
      .Result(2, 2, 21, 3)
      .Event(3)
      .Answer(3, 3)
      .Result(3, 3, 31, 1);
  Start(1);
  engine::Node* node = ui->GetBigCard();
  ASSERT_TRUE(Until([&] { return node->ActiveSelf(); }) < 3.0);
  const double shown = Until([&] { return node->Rect.LocalScale.X > 0.0f; });
  ASSERT_LT(shown, 3.0);
  Run(1.0 / 60.0);
  EXPECT_LT(node->Rect.LocalScale.X, 0.5f);
  float largest = 0.0f;
  const double appear = Until([&] {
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
  const double close = Until([&] { return Events("BigCard").size() == 2; });
  EXPECT_NEAR(close, 0.3, 0.04);
  EXPECT_EQ(GameManager::CurrentEventNum, 2);
  EXPECT_TRUE(node->ActiveSelf());
  EXPECT_EQ(AnimatorOf(node)->CurrentState(), "Appear");
  Until([&] { return ui->NextEventBtn->ActiveSelf(); });
  EXPECT_EQ(Events("BigCard"), (std::vector<std::string>{"CardOpened", "CardClosed", "CardOpened"}));
  EXPECT_EQ(node->Rect.LocalRotation.Y, 0.0f);
  for (CardScript* card : Cards()) EXPECT_FALSE(card->GetNode()->ActiveSelf());

  // Then a card event: the big card goes and the slot turns in.
  ui->NextEventButton(false);
  Until([&] { return !Events("Card1").empty(); });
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
  story.Table("characters.txt", {"5\t1", "6\t1"})
      .Event(1, "", 1, 5)
      .Answer(1, 1)
      .Result(1, 1, 11, 2, "", "", true)
      .Event(2, "", 1, 6)
      .Answer(2, 2)
      .Result(2, 2, 21, 3, "", "", true)
      .Event(3, "", 1, 0, 0, false)
      .Answer(3, 3)
      .Result(3, 3, 31, 1)
      .Text("HERO_5", "Mira")
      .Text("HERO_6", "Oswin");
  Start(1);
  ScrollPanelScript* scroll = ScrollScript();
  engine::Node* node = scroll->GetNode();
  engine::Node* portrait = ui->ScrollHeroPanel->GetNode();
  EXPECT_EQ(Events("Scroll"), (std::vector<std::string>{"Open", "SetEvent"}));
  EXPECT_TRUE(scroll->GetScrollOpening());
  EXPECT_EQ(scroll->EventText->Content, "Event 1");
  EXPECT_LT(node->Rect.LocalScale.Y, 0.5f);
  const double unroll = Until([&] { return !scroll->GetScrollOpening(); });
  EXPECT_NEAR(unroll + 1.0 / 60.0, 0.4, 0.04);
  EXPECT_EQ(Events("Scroll"), (std::vector<std::string>{"Open", "SetEvent", "Opened"}));
  EXPECT_EQ(node->Rect.LocalScale.Y, 1.0f);
  Run(0.5);
  EXPECT_EQ(AnimatorOf(portrait)->CurrentState(), "Shown");
  EXPECT_EQ(portrait->Rect.LocalScale.X, 1.0f);

  // The story moves on: the next press after the result rolls the scroll.
  Cards()[0]->AnswerButton();
  Until([&] { return ui->NextEventBtn->ActiveSelf(); });
  events.clear();
  ui->NextEventButton(false);
  Until([&] { return !Events("Scroll").empty(); });
  EXPECT_EQ(Events("Scroll"), (std::vector<std::string>{"Open"}));
  EXPECT_TRUE(scroll->GetScrollOpening());
  // A pick while the scroll rolls is ignored.
  Run(0.1);
  const int flips = Flips();
  Cards()[0]->AnswerButton();
  EXPECT_EQ(Flips(), flips);
  // Still the old text until it is rolled up.
  EXPECT_EQ(scroll->EventText->Content, "Event 1");
  const double rolled = Until([&] { return Events("Scroll").size() == 2; });
  EXPECT_NEAR(rolled + 0.1, 0.4, 0.04);
  EXPECT_LT(node->Rect.LocalScale.Y, 0.15f);
  EXPECT_EQ(scroll->EventText->Content, "Event 2");
  EXPECT_EQ(ui->ScrollHeroPanel->GetNode()->GetBehaviour<ScrollHeroPanelScript>()->HeroImg->Picture->Name(), "HERO_6");
  Until([&] { return !scroll->GetScrollOpening(); });
  EXPECT_EQ(Events("Scroll"), (std::vector<std::string>{"Open", "SetEvent", "Opened"}));
  EXPECT_EQ(node->Rect.LocalScale.Y, 1.0f);
  Run(0.5);
  EXPECT_EQ(AnimatorOf(portrait)->CurrentState(), "Shown");
  EXPECT_EQ(portrait->Rect.LocalScale.X, 1.0f);

  // A big card next: the scroll and the portrait roll away and stay away.
  events.clear();
  Cards()[0]->AnswerButton();
  Until([&] { return ui->NextEventBtn->ActiveSelf(); });
  ui->NextEventButton(false);
  Until([&] { return ui->GetBigCard()->ActiveSelf() && ui->NextEventBtn->ActiveSelf(); });
  Run(0.5);
  EXPECT_TRUE(Events("Scroll").empty());
  EXPECT_EQ(AnimatorOf(node)->CurrentState(), "Hidden");
  EXPECT_EQ(node->Rect.LocalScale.Y, 0.0f);
  EXPECT_EQ(AnimatorOf(portrait)->CurrentState(), "Hidden");
  EXPECT_EQ(portrait->Rect.LocalScale.X, 0.0f);
}

// A gain while the book button is shown pulses the button once and leaves it as it was.
TEST_F(ShippedClipsTest, ANewBookRecordPulsesTheBookButton) {
  story.Table("items.txt", {"4"}).Event(1).Answer(1, 1).Result(1, 1, 11, 1);
  Start(1);
  Run(0.5);
  engine::Node* book = ui->BookBtn->GetNode();
  ASSERT_TRUE(book->ActiveInHierarchy());
  GameController::SetStat(GameManager::STAT_ITEM_ADD, 4);
  EXPECT_EQ(ui->BookTab(), static_cast<int>(BookTabs::Items));
  Run(1.0 / 60.0);
  EXPECT_EQ(AnimatorOf(book)->CurrentState(), "Pulse");
  float largest = 0.0f;
  const double pulse = Until([&] {
    largest = std::max(largest, book->Rect.LocalScale.X);
    return AnimatorOf(book)->CurrentState() == "Idle";
  });
  EXPECT_GT(largest, 1.1f);
  EXPECT_NEAR(pulse + 1.0 / 60.0, 1.5, 0.05);
  EXPECT_EQ(book->Rect.LocalScale.X, 1.0f);
  EXPECT_EQ(book->Rect.LocalRotation.Z, 0.0f);
}

// The saved-game icon of the shipped scene: invisible at rest, shown for a
// moment after each save.
class ShippedSaveIconTest : public SceneTest {
 protected:
  void SetUp() override { frameSeconds = engine::Time::FIXED_DELTA_TIME; }
  float IconAlpha() { return game->Canvas->Fades.SaveGameIcon->GetBehaviour<engine::FadeGroup>()->Alpha; }
};

TEST_F(ShippedSaveIconTest, EverySaveShowsTheIconForAMoment) {
  StoryFolder story;
  story.Hero().Event(1).Answer(1, 1).Result(1, 1, 11, 1);
  SceneSetup setup;
  setup.Content = story.Write();
  setup.NewGame = false;
  Open(setup);
  GameCanvas& canvas = *game->Canvas;
  engine::Node* icon = canvas.Fades.SaveGameIcon;
  ASSERT_NE(icon, nullptr);
  auto* image = icon->GetBehaviour<engine::Image>();
  ASSERT_NE(image, nullptr);
  EXPECT_NE(image->Picture, nullptr) << "the icon has its picture";
  ASSERT_NE(icon->GetBehaviour<engine::FadeGroup>(), nullptr);
  RunFor(0.1);
  EXPECT_EQ(IconAlpha(), 0.0f);
  canvas.ShowSaveIndicator();
  RunFor(0.6);
  EXPECT_EQ(IconAlpha(), 1.0f);
  EXPECT_TRUE(Shown(icon));
  RunFor(1.2);
  EXPECT_EQ(IconAlpha(), 0.0f);
  // A save while the icon shows starts it again rather than queueing.
  canvas.ShowSaveIndicator();
  RunFor(0.3);
  canvas.ShowSaveIndicator();
  RunFor(1.5);
  EXPECT_GT(IconAlpha(), 0.0f);
  RunFor(0.3);
  EXPECT_EQ(IconAlpha(), 0.0f);
}

}  // namespace
}  // namespace quenwick::testing
