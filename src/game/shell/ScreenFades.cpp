#include "game/shell/ScreenFades.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/content/Characteristics.h"
#include "core/rules/GameController.h"
#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/app/Ramp.h"
#include "engine/app/Time.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/event/UIScript.h"
#include "game/shell/GameCanvas.h"

namespace quenwick {

namespace {
// How long a damaged-save message stays up: long enough to read a sentence.
constexpr double SAVE_DAMAGED_SECONDS = 3.0;
// A longer notice (one that names a file) stays up as long as it takes to
// read it, at a slow reader's letters a second.
constexpr double NOTICE_LETTERS_PER_SECOND = 15.0;

// Fixed steps through which the black holds at the start of its fall after
// a game is laid out on it, while the pictures of its first screen are made
// beside the frames. A fixed count, so that a scripted run shows the same
// frames on every machine, taken from the fall, so that it ends when it
// always did; what is still being made after it is waited for.
constexpr int PREPARE_STEPS = 3;

// The pictures the screen shows now, each once.
void ShownPictures(const engine::Node& node, std::vector<engine::Sprite>& out) {
  if (!node.ActiveInHierarchy()) return;
  for (const auto& behaviour : node.Behaviours()) {
    const auto* image = dynamic_cast<const engine::Image*>(behaviour.get());
    if (image != nullptr && image->Picture && std::find(out.begin(), out.end(), image->Picture) == out.end()) {
      out.push_back(image->Picture);
    }
  }
  for (const auto& child : node.Children()) ShownPictures(*child, out);
}

double NoticeSeconds(const std::string& text) {
  std::size_t letters = 0;
  for (char c : text) letters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return std::max(SAVE_DAMAGED_SECONDS, static_cast<double>(letters) / NOTICE_LETTERS_PER_SECOND);
}
}  // namespace

// A fade's dark point runs inside a fixed step, where the frame's clock has not
// caught up with the step yet; the hold counts from the step, so a one-second
// hold is one second of black to the step.
engine::Routine ScreenFades::HoldSeconds(double seconds) {
  const double behind = engine::Time::InFixedStep() ? engine::Time::FixedTime() - engine::Time::TimeSinceStart() : 0.0;
  co_await engine::WaitSeconds{seconds + behind};
}

engine::FadeGroup* ScreenFades::DarknessGroup() const {
  return Darkness != nullptr ? Darkness->GetBehaviour<engine::FadeGroup>() : nullptr;
}

std::shared_ptr<ScreenFades::Hold> ScreenFades::TakeHold(bool roadText) {
  auto hold = std::make_shared<Hold>();
  hold->RoadText = roadText;
  _holds.push_back(hold);
  return hold;
}

void ScreenFades::ShowHolds() {
  std::erase_if(_holds, [](const std::weak_ptr<Hold>& hold) { return hold.expired(); });
  float alpha = 0.0f;
  bool roadText = false;
  for (const std::weak_ptr<Hold>& weak : _holds) {
    const std::shared_ptr<Hold> hold = weak.lock();
    alpha = std::max(alpha, hold->Alpha);
    roadText = roadText || hold->RoadText;
  }
  const bool held = !_holds.empty();
  if (engine::FadeGroup* group = DarknessGroup()) group->Alpha = held ? alpha : 0.0f;
  if (DarknessRandomEventText != nullptr) DarknessRandomEventText->SetActive(roadText);
  if (Darkness != nullptr) Darkness->SetActive(held);
  GameManager::ControlBlocked = held;
}

engine::Routine ScreenFades::Fade(float fadeIn, float fadeOut, bool roadText,
                                  std::function<engine::Routine()> darkPoint) {
  const std::shared_ptr<Hold> hold = TakeHold(roadText);
  ShowHolds();
  // Named routines, not temporaries of the co_await expressions: they must
  // live through the suspensions.
  const std::function<void(float)> apply = [this, hold](float alpha) {
    hold->Alpha = alpha;
    ShowHolds();
  };
  engine::Routine rise = engine::Ramp(fadeIn, engine::RampDirection::Rising, apply);
  co_await std::move(rise);
  engine::Routine point = darkPoint();
  co_await std::move(point);
  // What the dark point started (a new run) may have handed the controls
  // back; the black still holds them.
  ShowHolds();
  // Until the pictures laid out on the black are made, the frames under it
  // leave them out, and it holds.
  int held = 0;
  const std::function<void(float)> fallen = [this, hold, &held](float alpha) {
    if (!_preparing.empty() && ++held < PREPARE_STEPS) alpha = 1.0f;
    if (held >= PREPARE_STEPS) {
      for (const engine::Sprite& picture : _preparing) picture->Surface();
      _preparing.clear();
    }
    hold->Alpha = alpha;
    ShowHolds();
  };
  engine::Routine fall = engine::Ramp(fadeOut, engine::RampDirection::Falling, fallen);
  co_await std::move(fall);
  _preparing.clear();
  std::erase_if(_holds, [&hold](const std::weak_ptr<Hold>& other) { return other.lock() == hold; });
  ShowHolds();
}

void ScreenFades::LoadGameWithDarkness(int saveNum) {
  _canvas.StartRoutine(Fade(0.5f, 0.5f, false, [this, saveNum] { return LoadGameDarkPoint(saveNum); }));
}

engine::Routine ScreenFades::LoadGameDarkPoint(int saveNum) {
  auto record = std::make_shared<NodesV2>();
  if (!record->Parameters) record->Parameters = std::make_shared<std::vector<int32_t>>();
  const std::size_t characteristics = GameManager::CharacteristicsText ? GameManager::CharacteristicsText->size() : 0;
  record->Parameters->insert(record->Parameters->end(), characteristics, 0);

  int slot = saveNum;
  if (saveNum < 0) slot = GameManager::SavesCount <= 1 ? 0 : -1;
  // A slot that does not read leaves everything as it was: the menu stays
  // open and the running record untouched, and the player reads why on the
  // black (the save manager has put up the message by now).
  if (slot >= 0 && !SaveLoadScript::Load(record, true, slot, false)) {
    engine::Routine hold = HoldSeconds(SAVE_DAMAGED_SECONDS);
    co_await std::move(hold);
    co_return;
  }
  for (engine::Node* panel :
       {_canvas.SaveConfirmPanel, _canvas.SaveGamePanel, _canvas.MenuPanel, _canvas.MainMenuPanel})
    _canvas.ClosePanel(panel);
  SaveLoadScript::Nodes = record;
  GameController::LoadGame(record->SavesData && record->SavesData->FlagProcess);
  // The first screen's pictures, all at once: a frame that first showed them
  // would wait for each.
  _preparing.clear();
  if (_canvas.GetNode() != nullptr) ShownPictures(*_canvas.GetNode(), _preparing);
  for (const engine::Sprite& picture : _preparing) picture->Prefetch();
}

void ScreenFades::DarknessRandomRoadEvent() {
  _canvas.StartRoutine(Fade(1.5f, 1.5f, true, [this] { return RoadEventDarkPoint(); }));
}

engine::Routine ScreenFades::RoadEventDarkPoint() {
  for (engine::Node* panel : {_canvas.SaveConfirmPanel, _canvas.SaveGamePanel, _canvas.SettingsPanel, _canvas.MenuPanel,
                              _canvas.GetMapPanel(), _canvas.OpenedPathsPanel, _canvas.BookPanel}) {
    _canvas.ClosePanel(panel);
  }
  _canvas.OpenInterface(GameHost::Screen::EventScreen);
  if (_canvas.UIPanel != nullptr) {
    _canvas.UIPanel->SetTitle(0);
    _canvas.UIPanel->SetEvent(true, false);
  }
  GameManager::GameState = States::Game;
  co_return;
}

void ScreenFades::DarknessNewMap() {
  _canvas.StartRoutine(Fade(1.0f, 1.0f, false, [this] { return NewMapDarkPoint(); }));
}

engine::Routine ScreenFades::NewMapDarkPoint() {
  engine::Node* map = _canvas.GetMapPanel();
  // Directly, not through the stack: the map stays where it is in the stack
  // and only runs its show-time set-up again.
  if (map != nullptr) map->SetActive(false);
  co_await engine::NextFixedStep{};
  if (map != nullptr) map->SetActive(true);
}

void ScreenFades::DarknessGoMap() {
  _canvas.StartRoutine(Fade(0.5f, 0.5f, false, [this] { return GoMapDarkPoint(); }));
}

engine::Routine ScreenFades::GoMapDarkPoint() {
  _canvas.SwapEventScreenForMap();
  co_return;
}

void ScreenFades::DarknessGameEnd() {
  _canvas.StartRoutine(Fade(2.0f, 0.5f, false, [this] { return GameEndDarkPoint(); }));
}

engine::Routine ScreenFades::GameEndDarkPoint() {
  _canvas.ClosePanel(_canvas.FinalPanel);
  _canvas.OpenPanel(_canvas.MainMenuPanel, "MainMenuPanel");
  co_return;
}

void ScreenFades::DarknessBeforeEvent(float darknessTime, float delay, bool cardReset) {
  _canvas.StartRoutine(BeforeEventSequence(darknessTime, delay, cardReset));
}

engine::Routine ScreenFades::BeforeEventSequence(float darknessTime, float delay, bool cardReset) {
  engine::Routine fade = Fade(darknessTime / 2.0f, darknessTime / 2.0f, false,
                              [this, delay, cardReset] { return BeforeEventDarkPoint(delay, cardReset); });
  co_await std::move(fade);
  GameManager::DarknessBeforeEvent = false;
}

engine::Routine ScreenFades::BeforeEventDarkPoint(float delay, bool cardReset) {
  if (_canvas.UIPanel != nullptr) _canvas.UIPanel->SetEvent2(true, cardReset);
  engine::Routine hold = HoldSeconds(delay);
  co_await std::move(hold);
}

void ScreenFades::SaveGame() {
  if (SaveGameIcon == nullptr) return;
  if (auto* animator = SaveGameIcon->GetBehaviour<engine::Animator>()) animator->SetTrigger("Save");
}

void ScreenFades::ShowNotice(const std::string& text) {
  if (SaveDamagedText == nullptr) return;
  if (auto* label = SaveDamagedText->GetBehaviour<engine::Text>()) label->Content = text;
  (NoticePanel != nullptr ? NoticePanel : SaveDamagedText)->SetActive(true);
  _saveDamagedHide.Stop();
  _saveDamagedHide = _canvas.StartRoutine(HideSaveDamaged(NoticeSeconds(text)));
}

engine::Routine ScreenFades::HideSaveDamaged(double seconds) {
  co_await engine::WaitUnscaledSeconds{seconds};
  if (NoticePanel != nullptr) NoticePanel->SetActive(false);
  if (NoticePanel == nullptr && SaveDamagedText != nullptr) SaveDamagedText->SetActive(false);
}

}  // namespace quenwick
