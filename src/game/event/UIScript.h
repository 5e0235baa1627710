#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/content/GameEventsAnswerResults.h"
#include "core/content/GameEventsAnswers.h"
#include "core/state/EventScreenHost.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/event/HeroPanelNavigation.h"
#include "game/shell/ScreenServices.h"

namespace quenwick {

class CardScript;
class BigCardScript;
class BugPanel;
class ScrollPanelScript;

// The event screen's controller: chooses the current event, deals its answers
// as cards, moves the story on, handles death, and keeps the hero panel.
// The root canvas hands it to the rules as their event screen, so the calls
// the rules make on the screen arrive here directly.
class UIScript : public engine::Cloneable<UIScript>, public EventScreenHost {
 public:
  explicit UIScript(ScreenServices& services) : _services(services) {}

  using AnswerList = std::vector<std::shared_ptr<GameEventsAnswers>>;

  // Widget references filled by the scene assembly; a missing one is skipped.
  std::vector<CardScript*> Cards;
  std::vector<engine::Node*> CardButtons;
  engine::Node* CardButtonsGO = nullptr;
  engine::Node* CardsPanel = nullptr;
  BigCardScript* BigCard = nullptr;
  engine::Animator* ScrollPanel = nullptr;
  engine::Animator* ScrollHeroPanel = nullptr;
  engine::Node* NextEventBtn = nullptr;
  engine::Button* MapBtn = nullptr;
  engine::Button* BookBtn = nullptr;
  engine::Node* Title = nullptr;
  engine::Image* TitleIcon = nullptr;
  engine::Text* TitleName = nullptr;
  engine::Node* DeathPanel = nullptr;
  // The shown background (back picture with a fade group and the animator,
  // middle and front layers) and the incoming one, drawn behind it.
  engine::Image* Background = nullptr;
  engine::Image* Background_Layer_2 = nullptr;
  engine::Image* Background_Layer_1 = nullptr;
  engine::Image* BackgroundNew = nullptr;
  engine::Image* BackgroundNew_Layer_2 = nullptr;
  engine::Image* BackgroundNew_Layer_1 = nullptr;
  engine::Node* ConsequencesPanel = nullptr;
  engine::Node* ConsequencesParent = nullptr;
  engine::Node* ConsequencePrefab = nullptr;
  // Puts the consequences panel where card `cardNum` (1-based) shows it; set by the assembly.
  std::function<void(int cardNum)> PlaceConsequences;
  engine::Node* UsedItemPanel = nullptr;
  engine::Image* UsedItem = nullptr;
  engine::Node* ItemsPanel = nullptr;
  engine::Node* SkillsPanel = nullptr;
  engine::Node* ItemsParent = nullptr;
  engine::Node* ItemPrefab = nullptr;
  engine::Node* LifePanel = nullptr;
  engine::Node* ParametersPanel = nullptr;
  std::vector<engine::Node*> Parameters;
  engine::Node* LifePrefab = nullptr;
  // Room between two hero panel icons, and the label that ends a row holding
  // more than fit (the row's last child, named COUNT_NAME) with the pitches it takes.
  static constexpr float HERO_ICON_GAP = 6.0f;
  static constexpr const char* COUNT_NAME = "Count";
  static constexpr int COUNT_PITCHES = 2;
  // From the top of one characteristic row to the next.
  static constexpr float PARAMETER_ROW_PITCH = 56.0f;
  // A characteristic change lists one icon a point up to eight (as the result
  // face draws them); a bigger change takes the panel's row of five, the last
  // labelled "x N", so a change of 999 points costs no more than a row.
  static constexpr int CONSEQUENCE_POINTS_LISTED = 8;
  static constexpr int CONSEQUENCE_ICONS_MAX = 5;
  // The panel's rows of five cells grow down the card, at most as many as
  // the card holds; an item or skill takes two cells, for its name.
  static constexpr int CONSEQUENCE_COLUMNS = 5;
  static constexpr int CONSEQUENCE_ROWS_MAX = 4;
  static constexpr int CONSEQUENCE_NAMED_CELLS = 2;
  BugPanel* BugPanelScript = nullptr;

  // Event selection and the deal.
  void SetEvent(bool first, bool cardsReset) override;
  void SetEvent2(bool first, bool cardsReset);
  // A big card closed into an event that is laid out later: its close is
  // finished by that layout.
  void FinishAfterLayout(BigCardScript* closed) { _closedBigCard = closed; }
  void SetActiveResults(const AnswerList& answers);
  void SetAllCardButtons(bool first);
  void SetCardButtons(bool active);
  void MapBtnInteractable(bool active);
  void CloseScroll();
  // A content fault met while dealing, shown on the bug panel.
  void ReportBug(int bugType, int number);

  // Flow controls and death.
  void NextEventButton(bool cardsReset);
  // The run leaves for the map: its progress is cleared and stored, the
  // chapter map's return button hidden, and the map opened through the black.
  void GoToMap();
  void DeathButton();
  void MenuButton();
  void MapButton();
  void BookButton(int tab);
  void TitleButton();
  void SetBookTabAndObjectNum(int bookTab, int bookObject) override;
  void SetTitle(int num) override;
  void SetDeathFon(int num);

  // Scene dressing: weather and background animation as the layout wants
  // them (and the settings allow), the background set at once or cross-faded,
  // and the pad's shift of the layers toward the hovered card.
  void SetFonEffect();
  void SetFonAnimation();
  void SetBG(int num);
  void ChangeBG(int num);
  void CardHover();
  int Location() const { return _location; }
  const std::vector<int>& FonEffectsDeactivating() const { return _fonEffectsDeactivating; }
  bool IsDead() const { return _isDead; }

  // Hero panel.
  void UpdateParameters() override;
  // How many of `count` icons a row of that width shows: all that fit, or,
  // when they do not, as many as leave room for the "x N" label after them.
  static int IconsShown(int count, float rowWidth, float iconWidth);
  void AddItem(int num) override;
  void RemoveItem(int num) override;
  void RemoveAllItems() override;
  void AddSkill(int num) override;
  void RemoveSkill(int num) override;
  void RemoveAllSkills() override;
  void SetUsedItem(int type, int num);

  // The cards still showing their answers take their seen colour and
  // consequences button again, after the seen results or the setting that
  // shows them changed. A hidden screen does it at its next deal.
  void RefreshSeenMarks();

  // Consequences of a seen result.
  void SetConsequencesPanel(bool active, const std::shared_ptr<GameEventsAnswerResults>& result);
  // The rows of entries the panel last listed, for its height.
  int ConsequenceRows() const { return _consequenceRows; }

  // The book button is there and shown: where an effect's book notice goes.
  bool BookButtonActive() const override;
  void BookButtonTrigger(const std::string& trigger) override;

  // What the interface stack's routing asks before it acts for the player.
  bool MapButtonUsable() const;
  bool BookButtonUsable() const;
  bool TitleShown() const { return Title != nullptr && Title->ActiveInHierarchy(); }
  bool HoveredCardConsequencesReady() const;
  void ShowHoveredCardConsequences();
  bool ConsequencesPanelShown() const { return ConsequencesPanel != nullptr && ConsequencesPanel->ActiveInHierarchy(); }
  void HideConsequencesPanel() { SetConsequencesPanel(false, nullptr); }
  // The keys or the pad have the selection in the hero panel; Back hands it
  // to the cards again.
  bool HeroPanelSelected() const { return HeroPanel().Holds(); }
  void LeaveHeroPanel();
  HeroPanelNavigation HeroPanel() const { return HeroPanelNavigation(*this); }

  engine::Node* GetBigCard() const;
  std::vector<CardScript*>& GetCards() { return Cards; }
  ScrollPanelScript* GetScrollPanel() const;
  engine::Node* GetConsequencesPanel() const { return ConsequencesPanel; }
  bool ScrollOpen() const { return _scrollOpen; }
  int BookTab() const { return _bookTab; }
  int BookObject() const { return _bookObject; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  int FillRow(engine::Node* row, int count, int characteristic, bool add);
  engine::Routine DalayedEvent(bool first, bool cardsReset);
  engine::Routine TitleRoutine(int num);
  void DealStory(int eventNum, bool first);
  void DealRandom(int eventNum, bool first);
  void DealBattle(int eventNum, bool first);
  AnswerList PassingAnswers(int eventNum);
  void DealCards(int eventNum, const AnswerList& answers, bool first, bool applyStats);
  void CloseUndealtSlots();
  void RollScrollsAfterLayout();
  bool DeathTest() const;
  void ShowDeath();
  void RestartAfterDeath();
  void BugRestart();
  void HandleCardControl();
  // The keys while the hero panel has the selection; false once it has not.
  bool HandleHeroPanelControl(const CardControlInput& input, bool resultsShown);
  // The highlight back on the card the player left for the hero panel.
  void HoverCardAgain(int slot, bool resultsShown);
  void PickOrHoverFirst(bool hoverLast);
  int ShownSlots() const;
  bool SlotShown(size_t index) const;
  // Shown and not turned away: a card the keys may frame.
  bool SlotOpen(size_t index) const;
  CardScript* HoveredCard() const;
  void UnhoverAll();
  void FillStrip(engine::Node* strip, int num, bool item);
  void FitStrip(engine::Node* strip) const;
  engine::Routine SetNewBG();
  // Stops a cross-fade under way and puts the shown set back as it was.
  void CutCrossFade();
  // Shows again what the fade's snapshot stood in for; the incoming set goes.
  void EndCrossFade();
  // Puts the snapshot waiting in _fadeSnapshot in place of the shown set.
  void ShowFadeSnapshot();
  // Starts decoding the pictures of the places the dealt answers lead to and
  // of their weather.
  void PrefetchNextBackgrounds(const AnswerList& answers) const;
  // Starts decoding the card faces the events they lead to may deal.
  void PrefetchNextCards(const AnswerList& answers) const;
  engine::Routine FonEffectActivate(int i);
  engine::Routine FonEffectDeactivate(int i);
  engine::Routine MoveBGLeft();
  engine::Routine MoveBGCenter();
  engine::Routine MoveBGRight();
  engine::Routine MoveBG(float middleX, float frontX);
  void StartFonEffect(int i, bool on);
  bool FonEffectDeactivating(int i) const;
  void StopFonEffect(int i);
  void HideFonEffects();
  void EmptyStrip(engine::Node* strip, int num, bool all);

  bool _scrollOpen = false;
  bool _isDead = false;
  BigCardScript* _closedBigCard = nullptr;
  // An event missing from the table was reported; the next press restarts.
  bool _bugRestart = false;
  int _location = 0;
  int _oldLocation = 0;
  int _fonAnimation = 0;
  int _fonAnimationOld = 0;
  std::vector<int> _fonEffectsActive;
  bool _fonAnimationActive = true;
  std::vector<int> _fonEffectsDeactivating;
  // The routine each weather effect runs, so a newer wish replaces an older one.
  std::map<int, engine::RoutineHandle> _fonEffectRoutines;
  engine::RoutineHandle _crossFade;
  // While a snapshot of the shown set fades: the layers it stands in for and
  // the back picture it replaced.
  std::vector<engine::Node*> _fadeHidden;
  engine::Sprite _fadeShownBack;
  // The snapshot made, until the fade's first step shows it.
  engine::Sprite _fadeSnapshot;
  int _bookTab = 0;
  int _bookObject = 0;
  int _consequenceRows = 1;
  bool cardButtonPressed = false;
  // The card slot the keys left for the hero panel, to come back to.
  int _heroPanelFrom = -1;
  ScreenServices& _services;
};

}  // namespace quenwick
