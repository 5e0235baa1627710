#pragma once

#include <string>
#include <vector>

#include "core/state/GameManager.h"
#include "engine/app/Routine.h"
#include "engine/scene/Behaviour.h"
#include "game/shell/ScreenServices.h"

namespace quenwick {

namespace engine {
class FadeGroup;
class Image;
class Node;
class Text;
}  // namespace engine

// The full-screen ending screen. Over one background picture it plays a
// chapter end's pages (then the story goes on), a game final's pages, its
// final-info blocks and the credits (then the main menu returns), or a replay
// of a seen final from the book (then the book is back). It is not on the
// interface stack: it shows and hides itself over whatever it ends. One step
// runs at a time: the next button comes back only when a step is done.
class FinalPanel : public engine::Cloneable<FinalPanel> {
 public:
  explicit FinalPanel(ScreenServices& services) : _services(services) {}

  // Widgets filled by the scene assembly; a missing one is skipped.
  engine::Image* BG = nullptr;
  engine::Text* FinalText = nullptr;
  engine::Image* HeroImage = nullptr;
  engine::Text* FinalInfoText = nullptr;
  engine::FadeGroup* TextBG = nullptr;
  engine::FadeGroup* FinalInfoBG = nullptr;
  engine::FadeGroup* CreditsBG = nullptr;
  engine::Node* NextBtn = nullptr;

  // Starts the chapter end GameManager::ChapterEndNum.
  void ChapterEnd();
  // Starts the game final GameManager::GameFinalNum, recording it as seen.
  void GameFinal();
  // Replays final `num` from the book; ignored while the panel is shown.
  void CheckGameFinal(int num);
  // The next step; the next button's handler, and Submit in the Final state.
  void NextButton();
  bool GetNextBtnActive() const;

  // The view state, for the tests and the state dump.
  int TextNum() const { return _textNum; }
  bool IsCredits() const { return _isCredits; }
  bool IsReplay() const { return _checkFinal; }
  const std::vector<int>& FinalInfos() const { return _finalInfos; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  ScreenServices& _services;
  static std::string PageKey(const char* prefix, int num, int page);
  // The page key the run is on: the replayed final, else the chapter end,
  // else the game final; empty when none is playing.
  std::string CurrentPageKey() const;
  void SetPage(const std::string& key);
  void Open();
  void ShowNextBtn(bool shown);

  engine::Routine Opening();
  engine::Routine NextPage();
  engine::Routine Info();
  engine::Routine Credits();
  engine::Routine FadeOutShown();
  engine::Routine GameClose();
  engine::Routine ChapterClose();
  engine::Routine ReplayClose();
  engine::Routine FadePanel(engine::FadeGroup* group, bool rising);

  engine::FadeGroup* _canvasGroup = nullptr;
  int _textNum = 1;
  bool _isCredits = false;
  std::vector<int> _finalInfos;
  States _oldGameState = States::MainMenu;
  bool _checkFinal = false;
  int _checkFinalNum = 0;
};

}  // namespace quenwick
