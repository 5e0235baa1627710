/*
 * Stands in for everything around the event screen, so its scripts can run without the real
 * canvas, saves or clock. Calls going out from the screen end in RecordingServices as lines of
 * text, while calls from the rules come in through ForwardingHost and reach the UIScript.
 * ScreenFixture owns both, along with the scene and a hand-moved clock. A test adds content after
 * SetUp, calls Start, lets time pass with Run, and then reads the widgets or the recorded calls.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/content/GameEvents.h"
#include "core/rules/GameController.h"
#include "core/rules/RandomSource.h"
#include "core/save/PrefsStore.h"
#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/app/Clock.h"
#include "engine/app/MainLoop.h"
#include "engine/app/Time.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/event/BigCardScript.h"
#include "game/event/BugPanel.h"
#include "game/event/CardScript.h"
#include "game/event/ConsequencePrefab.h"
#include "game/event/DeathPanelScript.h"
#include "game/event/ItemScript.h"
#include "game/event/ParameterPrefabScript.h"
#include "game/event/ScreenRules.h"
#include "game/event/ScrollHeroPanelScript.h"
#include "game/event/ScrollPanelScript.h"
#include "game/event/UIScript.h"
#include "game/shell/ScreenServices.h"
#include "support/ScriptedRandom.h"

namespace quenwick::testing {

// The canvas services, written down as text ("PlaySound 0", "OpenBook 3 0").
class RecordingServices : public ScreenServices {
 public:
  // Lines stand in the order of the calls and pile up from SetUp on. A test interested in one step
  // clears the list before it.
  std::vector<std::string> Calls;
  // The pictures that exist, by name.
  std::set<std::string> Sprites{"Card_stub", "Card_0", "NO_TITLE"};
  // The answer IsGamepadInterface gives; a test may switch it in the middle of a run.
  bool Pad = false;
  CardControlInput Input;

  // A name outside Sprites gives null, which is how a test plays a missing picture. The set is
  // asked before the cache, so erasing a name works even after its picture was made. A known name
  // gives the same picture each time, so pointers can be compared.
  engine::Sprite GetSprite(const std::string& name) override {
    if (!Sprites.contains(name)) return nullptr;
    auto& cached = _cache[name];
    if (!cached) cached = engine::Picture::Solid(name, 4, 4, 0xffffffff);
    return cached;
  }
  engine::Sprite GetIconsCharacteristicsAdd(int num) override { return Named("Add_" + std::to_string(num)); }
  engine::Sprite GetIconsCharacteristicsRemove(int num) override { return Named("Remove_" + std::to_string(num)); }
  // The volume is left out of the line, so a test cannot check it here.
  void PlaySound(int num, float /*volume*/) override { Record("PlaySound " + std::to_string(num)); }
  void DarknessGoMap() override { Record("DarknessGoMap"); }
  // Both times are cut to whole numbers to keep the text simple: 1.5 and 0.5 are written as "1 0".
  void DarknessBeforeEvent(float time, float delay, bool cardReset) override {
    Record("DarknessBeforeEvent " + std::to_string(static_cast<int>(time)) + " " +
           std::to_string(static_cast<int>(delay)) + (cardReset ? " true" : " false"));
  }
  // Writes the line first and then lets the base class do its work, so the line stands ahead of
  // any that the work causes. The node must not be null, since its name is read.
  void OpenInterface(engine::Node* screen) override {
    Record("OpenInterface " + screen->Name);
    ScreenServices::OpenInterface(screen);
  }
  void CloseInterface(engine::Node* screen) override {
    Record("CloseInterface " + screen->Name);
    ScreenServices::CloseInterface(screen);
  }
  void OpenMenu() override { Record("OpenMenu"); }
  void OpenMapPanel() override { Record("OpenMapPanel"); }
  void SetMapReturnBtn(bool active) override { Record(std::string("SetMapReturnBtn ") + (active ? "true" : "false")); }
  void OpenBook(int tab, int object) override {
    Record("OpenBook " + std::to_string(tab) + " " + std::to_string(object));
  }
  void OpenTitlesPanel() override { Record("OpenTitlesPanel"); }
  void ChapterEnd() override { Record("ChapterEnd"); }
  void GameFinal() override { Record("GameFinal"); }
  bool IsGamepadInterface() override { return Pad; }
  // Hands over the input and then drops the two triggers, so one press set by a test is seen by
  // one read. The other fields stay as they are until the test changes them.
  CardControlInput ReadCardControl() override {
    CardControlInput now = Input;
    Input.NavigateTriggered = false;
    Input.SubmitTriggered = false;
    return now;
  }

  // Only the calls that start with the prefix.
  std::vector<std::string> Only(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& call : Calls) {
      // Matches the start of the line and not whole words: "PlaySound 1" also finds "PlaySound
      // 12". An empty prefix returns every call.
      if (call.rfind(prefix, 0) == 0) out.push_back(call);
    }
    return out;
  }

 private:
  // Adds the name to Sprites before asking for it, so characteristic icons exist for any number
  // without being listed by the test.
  engine::Sprite Named(const std::string& name) {
    Sprites.insert(name);
    return GetSprite(name);
  }
  void Record(std::string call) { Calls.push_back(std::move(call)); }
  std::map<std::string, engine::Sprite> _cache;
};

// Save texts kept in memory.
class MemoryStore : public PrefsStore {
 public:
  // Texts and numbers are kept apart, so one key can hold both. HasKey is true for either kind,
  // but GetString on a key that holds only a number gives nothing.
  std::map<std::string, std::string> Strings;
  std::map<std::string, int32_t> Ints;
  bool HasKey(const std::string& key) override { return Strings.contains(key) || Ints.contains(key); }
  std::optional<std::string> GetString(const std::string& key) override {
    auto found = Strings.find(key);
    return found == Strings.end() ? std::nullopt : std::optional<std::string>(found->second);
  }
  // Writing always succeeds here, so this store cannot be used to play a failed save.
  bool SetString(const std::string& key, const std::string& value) override {
    Strings[key] = value;
    return true;
  }
  std::optional<int32_t> GetInt(const std::string& key) override {
    auto found = Ints.find(key);
    return found == Ints.end() ? std::nullopt : std::optional<int32_t>(found->second);
  }
  bool SetInt(const std::string& key, int32_t value) override {
    Ints[key] = value;
    return true;
  }
};

// What the rules call on the screens goes to the event screen, as the root canvas does.
class ForwardingHost : public GameHost, public EventScreenHost {
 public:
  // The host is its own event screen, so what the rules ask of EventScreen() lands on the
  // overrides below.
  EventScreenHost* EventScreen() override { return this; }
  // Borrowed from the scene and set by SetUp. The forwards use it without a check, so none may be
  // called before that.
  UIScript* UI = nullptr;
  // Holds SetEvent, OpenInterface and CloseInterface only; the other forwards are seen by their
  // effect on the screen.
  std::vector<std::string> Calls;

  void AddItem(int num) override { UI->AddItem(num); }
  void RemoveItem(int num) override { UI->RemoveItem(num); }
  void RemoveAllItems() override { UI->RemoveAllItems(); }
  void AddSkill(int num) override { UI->AddSkill(num); }
  void RemoveSkill(int num) override { UI->RemoveSkill(num); }
  void RemoveAllSkills() override { UI->RemoveAllSkills(); }
  void UpdateParameters() override { UI->UpdateParameters(); }
  void SetTitle(int num) override { UI->SetTitle(num); }
  bool BookButtonActive() const override { return UI->BookButtonActive(); }
  void SetBookTabAndObjectNum(int tab, int object) override { UI->SetBookTabAndObjectNum(tab, object); }
  // Recorded before it is passed on, in the form "SetEvent true false" for first and cardsReset.
  void SetEvent(bool first, bool cardsReset) override {
    Calls.push_back(std::string("SetEvent ") + (first ? "true" : "false") + (cardsReset ? " true" : " false"));
    UI->SetEvent(first, cardsReset);
  }
  // Only written down, with the enum's number; no node is opened or closed. The services above
  // write the node's name instead.
  void OpenInterface(Screen screen) override { Calls.push_back("OpenInterface " + std::to_string(int(screen))); }
  void CloseInterface(Screen screen) override { Calls.push_back("CloseInterface " + std::to_string(int(screen))); }
};

// One card slot's widgets.
struct CardWidgets {
  // All three belong to the scene and are dead after TearDown.
  engine::Node* Node = nullptr;
  CardScript* Card = nullptr;
  engine::Animator* Animator = nullptr;
};

// The event screen built in code over a small story, run on a manual clock.
class ScreenFixture : public ::testing::Test {
 public:
  // A derived fixture that overrides this calls it first, because the pointers below are null
  // until it has run.
  void SetUp() override;
  void TearDown() override;

  // Content.
  static void Text(const std::string& key, const std::string& text);
  static std::shared_ptr<GameEvents> Event(int num, const std::string& stats = "", int location = 0, int hero = 0,
                                           int eventType = 0, bool withText = true);
  static std::shared_ptr<GameEventsAnswers> Answer(const std::shared_ptr<GameEvents>& event, int num,
                                                   const std::string& conditions = "", const std::string& stats = "",
                                                   const std::string& image = "Card");
  // eventNum counts only together with withText. Left at 0, the text would go under
  // EVENT_0_RESULT_ and the number.
  static std::shared_ptr<GameEventsAnswerResults> Result(const std::shared_ptr<GameEventsAnswers>& answer, int num,
                                                         int next, const std::string& stats = "",
                                                         const std::string& conditions = "", bool withText = false,
                                                         int eventNum = 0);

  // The name of the picture an image shows, or "" for none.
  static std::string PictureName(const engine::Image* image);

  // Time: frames of a sixtieth of a second until `seconds` have passed.
  void Run(double seconds);
  void Start(bool first = true);
  // Looks at the node's own flag and takes null as not shown. A child of a hidden node can
  // therefore still count as shown.
  bool Shown(engine::Node* node) const { return node != nullptr && node->ActiveSelf(); }
  // The slot counts from 0, so State(0) belongs to the card whose CardNum is 1. There is no range
  // check.
  std::string State(int slot) const { return Cards[static_cast<size_t>(slot)].Animator->CurrentState(); }

  engine::ManualClock Clock;
  std::unique_ptr<engine::Scene> Scene;
  std::unique_ptr<engine::MainLoop> Loop;
  // Services and Host are declared after Scene, so on their own they would be destroyed before it.
  // TearDown drops the loop and the scene first, while the scripts' services still exist.
  RecordingServices Services;
  ForwardingHost Host;
  // SetUp installs this very object. Script it in place: a new pointer assigned later would not
  // reach the rules.
  std::shared_ptr<ScriptedRandom> Random = std::make_shared<ScriptedRandom>();

  // The bare pointers from here on are borrowed from Scene and filled by SetUp.
  engine::Node* Screen = nullptr;
  UIScript* UI = nullptr;
  std::vector<CardWidgets> Cards;
  engine::Node* BigCardNode = nullptr;
  engine::Animator* ScrollAnimator = nullptr;
  engine::Animator* PortraitAnimator = nullptr;
  ScrollPanelScript* Scroll = nullptr;
  ScrollHeroPanelScript* Portrait = nullptr;
  engine::Text* HeroName = nullptr;
  engine::Node* BugNode = nullptr;
  engine::Text* BugText = nullptr;
  DeathPanelScript* Death = nullptr;
  engine::Text* DeathText = nullptr;

 private:
  CardWidgets MakeCard(engine::Node* parent, int num);
  void MakeHeroPanel();
  void MakeConsequences();
};

}  // namespace quenwick::testing
