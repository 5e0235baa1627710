/*
 * Builds the event screen as a node tree in code, joins its scripts by plain pointers, and then
 * drives it frame by frame. SetUp clears the global game state, fills it with small empty tables,
 * builds the nodes and makes the main loop last, over the finished tree. The content helpers write
 * straight into those global tables, so they belong after SetUp and before the event they describe
 * is shown. Start turns the screen on and asks for the event, Run moves the clock, and TearDown
 * takes the loop, the scene and the global state away again.
 */
#include "ScreenFixture.h"

namespace quenwick::testing {

namespace {

// The card turns: "Close" to edge-on (ChangeCard1), "Open" back in (ChangeCard2),
// "Closed" holds the edge-on pose.
constexpr const char* CARD = R"({
  "parameters": [{"name": "Close", "type": "trigger"}, {"name": "Open", "type": "trigger"},
                 {"name": "Closed", "type": "bool"}],
  "defaultState": "Shown",
  "states": [{"name": "Shown", "clip": "Shown"}, {"name": "Closing", "clip": "Close"},
             {"name": "ClosedHold", "clip": "EdgeOn"}, {"name": "Opening", "clip": "Open"}],
  "transitions": [
    {"from": "Shown", "to": "Closing", "conditions": [{"parameter": "Close"}]},
    {"from": "Closing", "to": "ClosedHold", "exitTime": 1},
    {"from": "ClosedHold", "to": "Opening", "conditions": [{"parameter": "Open"}]},
    {"from": "Shown", "to": "Opening", "conditions": [{"parameter": "Open"}]},
    {"from": "Opening", "to": "Shown", "exitTime": 1},
    {"from": "Shown", "to": "ClosedHold", "conditions": [{"parameter": "Closed", "equals": true}]}],
  "clips": {
    "Shown": {"length": 0, "curves": [{"property": "rotation.y", "keys": [[0, 0]]}]},
    "Close": {"length": 0.2, "curves": [{"property": "rotation.y", "keys": [[0, 0], [0.2, 90]]}],
              "events": [{"time": 0.2, "function": "ChangeCard1"}]},
    "EdgeOn": {"length": 0, "curves": [{"property": "rotation.y", "keys": [[0, 90]]}]},
    "Open": {"length": 0.2, "curves": [{"property": "rotation.y", "keys": [[0, 90], [0.2, 0]]}],
             "events": [{"time": 0.2, "function": "ChangeCard2"}]}}
})";

// The big card grows in when shown (CardOpened) and turns away on "Close" (CardClosed).
constexpr const char* BIG_CARD = R"({
  "parameters": [{"name": "Close", "type": "trigger"}],
  "defaultState": "Appear",
  "states": [{"name": "Appear", "clip": "Appear"}, {"name": "Shown", "clip": ""},
             {"name": "Closing", "clip": "Close"}, {"name": "Gone", "clip": ""}],
  "transitions": [
    {"from": "Appear", "to": "Shown", "exitTime": 1},
    {"from": "Shown", "to": "Closing", "conditions": [{"parameter": "Close"}]},
    {"from": "Closing", "to": "Gone", "exitTime": 1}],
  "clips": {
    "Appear": {"length": 0.3, "curves": [{"property": "scale.x", "keys": [[0, 0], [0.3, 1]]},
                                         {"property": "scale.y", "keys": [[0, 0], [0.3, 1]]}],
               "events": [{"time": 0.3, "function": "CardOpened"}]},
    "Close": {"length": 0.2, "curves": [{"property": "scale.x", "keys": [[0, 1], [0.2, 0]]}],
              "events": [{"time": 0.2, "function": "CardClosed"}]}}
})";

// The scroll unrolls on "Open" and rolls up and down again on "Scroll"; both
// clips call Open, SetEvent while rolled, and Opened.
constexpr const char* SCROLL = R"({
  "parameters": [{"name": "Open", "type": "bool"}, {"name": "Scroll", "type": "trigger"}],
  "defaultState": "Hidden",
  "states": [{"name": "Hidden", "clip": ""}, {"name": "Opening", "clip": "Roll"}, {"name": "Shown", "clip": ""},
             {"name": "Rolling", "clip": "Roll"}, {"name": "Closing", "clip": "Close"}],
  "transitions": [
    {"from": "Hidden", "to": "Opening", "conditions": [{"parameter": "Open", "equals": true}]},
    {"from": "Opening", "to": "Shown", "exitTime": 1},
    {"from": "Shown", "to": "Rolling", "conditions": [{"parameter": "Scroll"}]},
    {"from": "Rolling", "to": "Closing", "exitTime": 1, "conditions": [{"parameter": "Open", "equals": false}]},
    {"from": "Rolling", "to": "Shown", "exitTime": 1},
    {"from": "Shown", "to": "Closing", "conditions": [{"parameter": "Open", "equals": false}]},
    {"from": "Closing", "to": "Hidden", "exitTime": 1}],
  "clips": {
    "Roll": {"length": 0.3, "events": [{"time": 0, "function": "Open"}, {"time": 0.15, "function": "SetEvent"},
                                       {"time": 0.3, "function": "Opened"}]},
    "Close": {"length": 0.2}}
})";

// The portrait: the same parameters, no callbacks.
constexpr const char* PORTRAIT = R"({
  "parameters": [{"name": "Open", "type": "bool"}, {"name": "Scroll", "type": "trigger"}],
  "defaultState": "Hidden",
  "states": [{"name": "Hidden", "clip": ""}, {"name": "Shown", "clip": ""}, {"name": "Rolling", "clip": "Roll"}],
  "transitions": [
    {"from": "Hidden", "to": "Shown", "conditions": [{"parameter": "Open", "equals": true}]},
    {"from": "Shown", "to": "Rolling", "conditions": [{"parameter": "Scroll"}]},
    {"from": "Rolling", "to": "Shown", "exitTime": 1, "conditions": [{"parameter": "Open", "equals": true}]},
    {"from": "Rolling", "to": "Hidden", "exitTime": 1},
    {"from": "Shown", "to": "Hidden", "conditions": [{"parameter": "Open", "equals": false}]}],
  "clips": {"Roll": {"length": 0.3}}
})";

// Parses one of the texts above. A bad text is reported with the parser's message as a non-fatal
// failure, and the null controller is still returned, so SetUp carries on to its end. The clips
// name their callbacks as strings, so the compiler does not notice when a callback is renamed in a
// script but not in the text.
std::shared_ptr<const engine::AnimatorController> Controller(const char* text) {
  std::string error;
  auto controller = engine::AnimatorController::FromJson(text, &error);
  EXPECT_NE(controller, nullptr) << error;
  return controller;
}

// Makes a child with one behaviour on it and returns the behaviour rather than the node. Callers
// that need the node again go through GetNode(), as the background layers do. The pointer is
// borrowed from the tree and goes with the scene.
template <class T>
T* Widget(engine::Node* parent, const std::string& name) {
  return parent->AddChild(name)->AddBehaviour<T>();
}

}  // namespace

void ScreenFixture::SetUp() {
  // These are static and outlive a test, so they are cleared before anything is built on them,
  // whatever the test before left behind.
  engine::Time::ResetForTests();
  GameManager::ResetForTests();
  SaveLoadScript::ResetForTests();
  CardScript::PressedCardNum = 0;
  // Each test gets new tables. Those left empty here are filled by Event, Answer, Result and Text,
  // which write through these pointers and so need SetUp to have run.
  GameManager::GameEventsText = std::make_shared<ContentMap<GameEvents>>();
  GameManager::LocalizeText = std::make_shared<LocalizeTextMap>();
  GameManager::CharacteristicsText = std::make_shared<ContentMap<Characteristics>>();
  (*GameManager::CharacteristicsText)[1] = std::make_shared<Characteristics>(1, 3, 9);
  (*GameManager::CharacteristicsText)[2] = std::make_shared<Characteristics>(0, 5, 0);
  GameManager::SkillsText = std::make_shared<IntMap>();
  GameManager::TitlesText = std::make_shared<IntMap>();
  GameManager::CharactersText = std::make_shared<IntMap>();
  GameManager::StatusesText = std::make_shared<ContentMap<StatusScript>>();
  // The two values repeat the second arguments of characteristics 1 and 2 above, in the same
  // order. MakeHeroPanel builds two rows to go with them.
  GameManager::Parameters = {3, 5};
  GameManager::MapType = MapTypes::MovingPointsMap;
  SaveLoadScript::Nodes = std::make_shared<NodesV2>();
  SaveLoadScript::Nodes->VisibleParameters = NewIntList();
  // Number 1 alone is listed as visible, although two characteristics exist.
  SaveLoadScript::Nodes->VisibleParameters->push_back(1);
  SaveLoadScript::NodesData = std::make_shared<NodesDataV1>();
  // Text files its strings under this same language code, so the two are to be changed together.
  SaveLoadScript::NodesData->Language = "en_US";
  SaveLoadScript::NodesData->Titles = NewIntList();
  SaveLoadScript::NodesData->OpenedResults = NewIntList();
  // The rules draw from the same object that a test reaches through Random, so values can be
  // scripted after SetUp too.
  RandomSource::Install(Random);
  // This is the address of a fixture member, good only as long as the fixture lives. Host.UI is
  // still null here and is set once the UIScript exists, before any forwarded call can be made.
  GameManager::CanvasGame = &Host;

  // The loop is built on the scene, so it goes before the scene is replaced. Cards holds bare
  // pointers into the old tree and is emptied with it.
  Loop.reset();
  Cards.clear();
  Scene = std::make_unique<engine::Scene>();
  engine::Node* canvas = Scene->CreateRoot("Canvas");
  BugNode = canvas->AddChild("BugPanel");
  BugText = Widget<engine::Text>(BugNode, "Text");
  auto* bug = BugNode->AddBehaviour<BugPanel>(Services);
  bug->BugText = BugText;
  BugNode->SetActive(false);

  Screen = canvas->AddChild("EventScreen");
  // The screen stays off while it is put together, and until Start turns it on. That leaves a test
  // room to add content first.
  Screen->SetActive(false);
  UI = Screen->AddBehaviour<UIScript>(Services);
  UI->BugPanelScript = bug;
  Host.UI = UI;

  UI->BackgroundNew = Widget<engine::Image>(Screen, "BackgroundNew");
  UI->BackgroundNew_Layer_2 = Widget<engine::Image>(UI->BackgroundNew->GetNode(), "Layer2");
  UI->BackgroundNew_Layer_1 = Widget<engine::Image>(UI->BackgroundNew->GetNode(), "Layer1");
  UI->Background = Widget<engine::Image>(Screen, "Background");
  UI->Background->GetNode()->AddBehaviour<engine::FadeGroup>();
  UI->Background_Layer_2 = Widget<engine::Image>(UI->Background->GetNode(), "Layer2");
  UI->Background_Layer_1 = Widget<engine::Image>(UI->Background->GetNode(), "Layer1");

  UI->CardsPanel = Screen->AddChild("CardsPanel");
  UI->CardButtonsGO = Screen->AddChild("CardButtons");
  // One controller serves all three cards. Each card has its own Animator, so the cards can be in
  // different states at the same time.
  auto cardController = Controller(CARD);
  for (int i = 1; i <= 3; ++i) {
    // Cards are numbered from 1 and the lists from 0: card 1 is Cards[0] and UI->Cards[0], and its
    // button layout is "Layout1" at UI->CardButtons[0]. All three lists are filled in the same
    // pass to keep their indexes equal.
    Cards.push_back(MakeCard(UI->CardsPanel, i));
    Cards.back().Animator->SetController(cardController);
    UI->Cards.push_back(Cards.back().Card);
    UI->CardButtons.push_back(UI->CardButtonsGO->AddChild("Layout" + std::to_string(i)));
  }
  // Links the cards in a ring, which needs a second pass because all three must exist first. For i
  // = 2 the second card is (2 + 1) % 3 = 0 and the third is (2 + 2) % 3 = 1, so card 3 points at
  // cards 1 and 2.
  for (int i = 0; i < 3; ++i) {
    Cards[i].Card->SecondCard = Cards[(i + 1) % 3].Card;
    Cards[i].Card->ThirdCard = Cards[(i + 2) % 3].Card;
  }

  BigCardNode = Screen->AddChild("BigCard");
  auto* big = BigCardNode->AddBehaviour<BigCardScript>(Services);
  big->AnswerImage = Widget<engine::Image>(BigCardNode, "Picture");
  BigCardNode->AddBehaviour<engine::Animator>(Controller(BIG_CARD));
  UI->BigCard = big;

  // The portrait is built before the scroll because the scroll takes a pointer to its animator.
  // The UIScript and the scroll panel then share that one animator.
  engine::Node* portrait = Screen->AddChild("Portrait");
  Portrait = portrait->AddBehaviour<ScrollHeroPanelScript>(Services);
  Portrait->HeroImg = Widget<engine::Image>(portrait, "Hero");
  PortraitAnimator = portrait->AddBehaviour<engine::Animator>(Controller(PORTRAIT));
  UI->ScrollHeroPanel = PortraitAnimator;

  engine::Node* scroll = Screen->AddChild("Scroll");
  Scroll = scroll->AddBehaviour<ScrollPanelScript>(Services);
  Scroll->EventText = Widget<engine::RichText>(scroll, "Text");
  HeroName = Widget<engine::Text>(scroll, "HeroName");
  Scroll->ScrollHeroName = HeroName;
  Scroll->ScrollHeroPanel = PortraitAnimator;
  ScrollAnimator = scroll->AddBehaviour<engine::Animator>(Controller(SCROLL));
  UI->ScrollPanel = ScrollAnimator;

  UI->NextEventBtn = Screen->AddChild("NextEvent");
  // The click looks UI up through the fixture when it happens. The listener holds a bare this,
  // which is fine because the button goes with the scene in TearDown, before the fixture does.
  UI->NextEventBtn->AddBehaviour<engine::Button>()->AddListener([this] { UI->NextEventButton(false); });
  UI->MapBtn = Widget<engine::Button>(Screen, "MapButton");
  UI->BookBtn = Widget<engine::Button>(Screen, "BookButton");
  UI->Title = Screen->AddChild("Title");
  UI->Title->AddBehaviour<engine::FadeGroup>();
  UI->TitleIcon = Widget<engine::Image>(UI->Title, "Icon");
  UI->TitleName = Widget<engine::Text>(UI->Title, "Name");

  UI->DeathPanel = Screen->AddChild("DeathPanel");
  DeathText = Widget<engine::Text>(UI->DeathPanel, "Text");
  Death = UI->DeathPanel->AddBehaviour<DeathPanelScript>(Services);
  Death->DeathText = DeathText;
  UI->DeathPanel->SetActive(false);

  // Both helpers hang their nodes under Screen and fill fields of UI, and the first also adds a
  // root to Scene, so all three have to exist by now.
  MakeHeroPanel();
  MakeConsequences();
  // The loop works on this scene and this clock. Run moves the same Clock by hand, so no time
  // passes between calls to it.
  Loop = std::make_unique<engine::MainLoop>(*Scene, Clock);
}

// Builds one card with its answer face and its result face as sibling nodes, and returns the
// pointers a test needs. The animator comes back without a controller, which SetUp sets
// afterwards. SecondCard and ThirdCard are also left for SetUp, since the other cards may not
// exist yet.
CardWidgets ScreenFixture::MakeCard(engine::Node* parent, int num) {
  CardWidgets widgets;
  widgets.Node = parent->AddChild("Card" + std::to_string(num));
  CardScript* card = widgets.Node->AddBehaviour<CardScript>(Services);
  card->CardNum = num;
  card->CardBG = widgets.Node->AddBehaviour<engine::Image>();
  card->Answer = widgets.Node->AddChild("Answer");
  card->AnswerImage = Widget<engine::Image>(card->Answer, "Picture");
  // All three carry the same node name, so they are told apart by their place in AnswerSubImages.
  for (int k = 1; k <= 3; ++k)
    card->AnswerSubImages.push_back(Widget<engine::Image>(card->AnswerImage->GetNode(), "Sub"));
  card->AnswerText = Widget<engine::Text>(card->Answer, "Text");
  card->Result = widgets.Node->AddChild("Result");
  card->ResultText = Widget<engine::RichText>(card->Result, "Text");
  card->DeathIcon = card->Result->AddChild("Death");
  card->DeathIcon->SetActive(false);
  // Each pass adds one entry to ItemImages, RedCrossIcons and ItemNames, so one index means the
  // same slot in all three. The picture sits on the slot node itself, with the cross and the name
  // as its children.
  for (int k = 0; k < 2; ++k) {
    engine::Node* slot = card->Result->AddChild("Icon" + std::to_string(k));
    card->ItemImages.push_back(slot->AddBehaviour<engine::Image>());
    card->RedCrossIcons.push_back(slot->AddChild("Cross"));
    card->ItemNames.push_back(Widget<engine::Text>(slot, "Name"));
    // Switching the slot off leaves the flags of its cross and name alone. Shown asks a node about
    // itself, so check the slot before its children.
    slot->SetActive(false);
  }
  card->ConsequencesButton = card->Answer->AddChild("Consequences");
  widgets.Card = card;
  widgets.Animator = widgets.Node->AddBehaviour<engine::Animator>();
  return widgets;
}

// Builds the panels for lives, parameters, items and skills, and the templates that go with them.
// The panels start empty.
void ScreenFixture::MakeHeroPanel() {
  UI->LifePanel = Screen->AddChild("LifePanel");
  // Widths are chosen against the 50-wide Life template below: 300 / 50 gives room for six side by
  // side, and a 400-wide parameter row has room for eight, before any spacing.
  UI->LifePanel->Rect.Size = {300, 60};
  UI->LifePanel->AddBehaviour<engine::HorizontalLayoutGroup>();
  UI->ParametersPanel = Screen->AddChild("ParametersPanel");
  for (int i = 0; i < 2; ++i) {
    engine::Node* row = UI->ParametersPanel->AddChild("Row" + std::to_string(i + 1));
    row->Rect.Size = {400, 60};
    row->AddBehaviour<engine::HorizontalLayoutGroup>();
    UI->Parameters.push_back(row);
  }
  // The templates stand under a root of their own that is switched off, so turning Screen on in
  // Start does not show them.
  engine::Node* templates = Scene->CreateRoot("Templates");
  templates->SetActive(false);
  UI->LifePrefab = templates->AddChild("Life");
  UI->LifePrefab->Rect.Size = {50, 50};
  UI->LifePrefab->AddBehaviour<engine::Image>();
  UI->LifePrefab->AddBehaviour<ParameterPrefabScript>(Services);
  UI->ItemPrefab = templates->AddChild("Item");
  auto* item = UI->ItemPrefab->AddBehaviour<ItemScript>(Services);
  item->ItemImage = Widget<engine::Image>(UI->ItemPrefab, "Picture");
  item->BG = UI->ItemPrefab->AddChild("Frame");
  UI->ConsequencePrefab = templates->AddChild("Consequence");
  auto* consequence = UI->ConsequencePrefab->AddBehaviour<ConsequencePrefab>(Services);
  consequence->ConsequenceImage = Widget<engine::Image>(UI->ConsequencePrefab, "Picture");
  consequence->RedCross = UI->ConsequencePrefab->AddChild("Cross");
  consequence->ConsequenceText = Widget<engine::Text>(UI->ConsequencePrefab, "Name");
  UI->ItemsPanel = Screen->AddChild("Items");
  UI->SkillsPanel = Screen->AddChild("Skills");
  // The pool is inactive, so what is parented here stays hidden whatever its own flag says.
  UI->ItemsParent = Screen->AddChild("Pool");
  UI->ItemsParent->SetActive(false);
  UI->UsedItemPanel = Screen->AddChild("UsedItem");
  UI->UsedItem = UI->UsedItemPanel->AddBehaviour<engine::Image>();
}

// The grid starts with two children, Frame and Caption, before any consequence is added. A test
// that counts the grid's children has to allow for them.
void ScreenFixture::MakeConsequences() {
  UI->ConsequencesPanel = Screen->AddChild("Consequences");
  UI->ConsequencesParent = UI->ConsequencesPanel->AddChild("Grid");
  UI->ConsequencesParent->AddBehaviour<engine::GridLayoutGroup>();
  UI->ConsequencesParent->AddChild("Frame");
  UI->ConsequencesParent->AddChild("Caption");
}

// The loop goes before the scene it runs on, and the scene before the global state its scripts
// use. The random source and the pressed card are static, so without the last steps they would
// reach into the next test.
void ScreenFixture::TearDown() {
  Loop.reset();
  Scene.reset();
  RandomSource::Install(nullptr);
  GameManager::ResetForTests();
  SaveLoadScript::ResetForTests();
  CardScript::PressedCardNum = 0;
}

void ScreenFixture::Text(const std::string& key, const std::string& text) {
  (*GameManager::LocalizeText)[key]["en_US"] = text;
}

// Stores the event under its number, replacing one already there. With withText it also writes a
// text, so number 5 gets "Event 5" under EVENT_5; without it no key is made, which suits a test
// about a missing text.
std::shared_ptr<GameEvents> ScreenFixture::Event(int num, const std::string& stats, int location, int hero,
                                                 int eventType, bool withText) {
  // The constructor takes the location before the hero and the stats last, unlike the parameters
  // above. Most of these are plain ints, so a swap would still compile.
  auto event = std::make_shared<GameEvents>(num, location, "", 0, hero, eventType, "", stats);
  (*GameManager::GameEventsText)[num] = event;
  if (withText) Text("EVENT_" + std::to_string(num), "Event " + std::to_string(num));
  return event;
}

// Adds the answer to the event under its number, so a repeated number replaces the earlier answer.
// The text is written each time: answer 11 of event 1 gets "Answer 11" under EVENT_1_ANSWER_11.
std::shared_ptr<GameEventsAnswers> ScreenFixture::Answer(const std::shared_ptr<GameEvents>& event, int num,
                                                         const std::string& conditions, const std::string& stats,
                                                         const std::string& image) {
  auto answer = std::make_shared<GameEventsAnswers>(num, image, false, conditions, stats);
  event->GameEventsAnswersText[num] = answer;
  Text("EVENT_" + std::to_string(event->EventNum) + "_ANSWER_" + std::to_string(num), "Answer " + std::to_string(num));
  return answer;
}

// Appends to the answer's list, so results keep the order of the calls and a repeated number stays
// in twice. The event's number is passed in because it is not read from the answer: result 101
// with eventNum 1 writes EVENT_1_RESULT_101.
std::shared_ptr<GameEventsAnswerResults> ScreenFixture::Result(const std::shared_ptr<GameEventsAnswers>& answer,
                                                               int num, int next, const std::string& stats,
                                                               const std::string& conditions, bool withText,
                                                               int eventNum) {
  auto result = std::make_shared<GameEventsAnswerResults>(num, next, conditions, stats);
  answer->GameEventsAnswerResultsText.push_back(result);
  if (withText) {
    Text("EVENT_" + std::to_string(eventNum) + "_RESULT_" + std::to_string(num), "Result " + std::to_string(num));
  }
  return result;
}

// An absent image and an image without a picture both give "", so a test cannot tell the two apart
// by this name.
std::string ScreenFixture::PictureName(const engine::Image* image) {
  return image != nullptr && image->Picture != nullptr ? image->Picture->Name() : "";
}

// Runs whole frames only, so the time can overshoot: 0.02 seconds takes two frames, about 0.033.
// The small margin absorbs rounding in the sum, which could otherwise add a 61st frame to one
// second. Zero or less runs nothing.
void ScreenFixture::Run(double seconds) {
  const double step = 1.0 / 60.0;
  for (double done = 0.0; done < seconds - 1e-9; done += step) {
    // The clock moves first, so the tick already sees the new time.
    Clock.Advance(step);
    Loop->Tick();
  }
}

// Gives the newly active screen one frame before the event is set, then runs a second, well past
// the 0.3 seconds of the longest clip above. SetEvent is called on UI directly, so this call
// leaves no line in Host.Calls.
void ScreenFixture::Start(bool first) {
  Screen->SetActive(true);
  Run(1.0 / 60.0);
  UI->SetEvent(first, false);
  Run(1.0);
}

}  // namespace quenwick::testing
