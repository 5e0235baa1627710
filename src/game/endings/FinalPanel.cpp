/*
 * Plays endings as a chain of short routines, with NextButton choosing the link after the current
 * one. ChapterEnd, GameFinal and CheckGameFinal set the run up, put up page 1 and go through Open;
 * from then on _checkFinal, _isCredits, _textNum and _finalInfos, with the two numbers in
 * GameManager, tell NextButton what is left. Page counts are not stored: a page exists if the
 * localisation has its key. The alphas of the fade groups are state too, since FadeOutShown reads
 * them to learn what is on screen.
 */
#include "game/endings/FinalPanel.h"

#include <algorithm>
#include <functional>

#include "core/l10n/Localize.h"
#include "core/log/Log.h"
#include "core/rules/GameController.h"
#include "core/save/SaveLoadScript.h"
#include "engine/app/Ramp.h"
#include "engine/scene/Node.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shell/ScreenFades.h"
#include "game/shell/UIManager.h"

namespace quenwick {

namespace {

// Every fade of the endings takes a second; the game close lets the picture
// stand alone a while before the black comes.
constexpr double FADE_SECONDS = 1.0;
constexpr double PICTURE_ALONE_SECONDS = 3.0;
constexpr double REPLAY_PAUSE_SECONDS = 1.0;

float AlphaOf(const engine::FadeGroup* group) { return group != nullptr ? group->Alpha : 0.0f; }

void SetAlpha(engine::FadeGroup* group, float alpha) {
  if (group != nullptr) group->Alpha = alpha;
}

}  // namespace

// For example GAME_FINAL_, 3 and 2 give GAME_FINAL_3_2.
std::string FinalPanel::PageKey(const char* prefix, int num, int page) {
  return prefix + std::to_string(num) + "_" + std::to_string(page);
}

std::string FinalPanel::CurrentPageKey() const {
  if (_checkFinal) return PageKey("GAME_FINAL_", _checkFinalNum, _textNum);
  if (GameManager::ChapterEndNum > 0) return PageKey("CHAPTER_END_", GameManager::ChapterEndNum, _textNum);
  if (GameManager::GameFinalNum > 0) return PageKey("GAME_FINAL_", GameManager::GameFinalNum, _textNum);
  return {};
}

void FinalPanel::SetPage(const std::string& key) {
  // An empty key leaves the text that is already there.
  if (FinalText != nullptr && !key.empty()) FinalText->Content = Localize::getLocalization(key);
}

void FinalPanel::ShowNextBtn(bool shown) {
  if (NextBtn != nullptr) NextBtn->SetActive(shown);
}

bool FinalPanel::GetNextBtnActive() const { return NextBtn != nullptr && NextBtn->ActiveSelf(); }

void FinalPanel::Awake() { _canvasGroup = GetNode()->GetBehaviour<engine::FadeGroup>(); }

void FinalPanel::OnEnable() {
  const std::vector<std::string>& fonts = _services.Fonts();
  const int fontNum = SaveLoadScript::NodesData ? SaveLoadScript::NodesData->FontNum : 0;
  if (FinalText != nullptr && fontNum >= 0 && static_cast<size_t>(fontNum) < fonts.size()) {
    FinalText->Font = fonts[static_cast<size_t>(fontNum)];
  }
  _isCredits = false;
  _oldGameState = GameManager::GameState;
  GameManager::GameState = States::Final;
  ShowNextBtn(false);
  SetAlpha(_canvasGroup, 0.0f);
  // Page 1 is opaque at once and appears with the whole panel as _canvasGroup rises. The info and
  // credits groups start at 0, so a second run does not show what the first left up.
  SetAlpha(TextBG, 1.0f);
  SetAlpha(FinalInfoBG, 0.0f);
  SetAlpha(CreditsBG, 0.0f);
}

void FinalPanel::OnDisable() {
  // After a chapter end or a final the screen opened next has set its own state.
  if (_checkFinal) GameManager::GameState = _oldGameState;
}

void FinalPanel::Open() {
  // Directly, not through the stack: the ending lies over whatever it ends.
  GetNode()->SetActive(true);
  StartRoutine(Opening());
}

void FinalPanel::ChapterEnd() {
  _checkFinal = false;
  _finalInfos.clear();
  _textNum = 1;
  const int num = GameManager::ChapterEndNum;
  int picture = num;
  const auto& table = GameManager::ChapterEndsText;
  if (table && table->contains(num)) {
    // A positive entry borrows another picture: with 4 mapped to 2 the picture is ChapterEnd_2_1
    // while the text stays CHAPTER_END_4_1. Zero or less keeps the chapter's own number.
    if (table->at(num) > 0) picture = table->at(num);
  } else {
    // The chapter end still plays, over the picture of its own number.
    Log::Error("Ключ концовки главы '" + std::to_string(num) + "' отсутствует");
  }
  if (BG != nullptr) {
    BG->Picture = _services.GetSprite("ChapterEnd_" + std::to_string(picture) + "_1");
    if (BG->Picture == nullptr) Log::MissingContent("Нет картинки 'ChapterEnd_" + std::to_string(picture) + "_1'");
  }
  SetPage(PageKey("CHAPTER_END_", num, 1));
  Open();
}

void FinalPanel::GameFinal() {
  _checkFinal = false;
  const int num = GameManager::GameFinalNum;
  if (auto& profile = SaveLoadScript::NodesData) {
    if (!profile->OpenedFinals) profile->OpenedFinals = std::make_shared<std::vector<int32_t>>();
    auto& seen = *profile->OpenedFinals;
    if (std::find(seen.begin(), seen.end(), num) == seen.end()) {
      seen.push_back(num);
      SaveLoadScript::Save(nullptr, false, 0);
    }
  }
  // The blocks are chosen once, on the state the story ended in.
  _finalInfos.clear();
  if (const auto& blocks = GameManager::GameFinalInfoText) {
    for (const auto& [key, block] : *blocks) {
      if (block && GameController::CheckStat(block->Conditions)) _finalInfos.push_back(key);
    }
  }
  _textNum = 1;
  const auto& finals = GameManager::GameFinalsText;
  if (finals && std::find(finals->begin(), finals->end(), num) == finals->end()) {
    Log::MissingContent("Ключ финала игры '" + std::to_string(num) + "' отсутствует");
  }
  if (BG != nullptr) {
    BG->Picture = _services.GetSprite("GameFinal_" + std::to_string(num) + "_1");
    if (BG->Picture == nullptr) Log::MissingContent("Нет картинки 'GameFinal_" + std::to_string(num) + "_1'");
  }
  SetPage(PageKey("GAME_FINAL_", num, 1));
  Open();
}

void FinalPanel::CheckGameFinal(int num) {
  // A replay started over a running ending would overwrite its page counter and blocks.
  if (GetNode()->ActiveSelf()) return;
  _checkFinalNum = num;
  _checkFinal = true;
  _textNum = 1;
  _finalInfos.clear();
  if (BG != nullptr) {
    BG->Picture = _services.GetSprite("GameFinal_" + std::to_string(num) + "_1");
  }
  SetPage(PageKey("GAME_FINAL_", num, 1));
  Open();
}

void FinalPanel::NextButton() {
  _services.PlaySound(GameManager::SOUND_CLICK, GameManager::SOUND_CLICK_VOLUME);
  // Opening, NextPage, Info and Credits show the button again at their end; the three closing
  // routines leave it hidden, as no step follows them.
  ShowNextBtn(false);
  if (_checkFinal) {
    StartRoutine(Localize::containsLocalizationKey(CurrentPageKey()) ? NextPage() : ReplayClose());
    return;
  }
  // Tested ahead of the pages: with the pages and blocks used up, the last branch below would
  // start Credits a second time.
  if (_isCredits) {
    StartRoutine(GameClose());
    return;
  }
  // A chapter end, when one is playing, decides alone: a final's pages never
  // continue a chapter end's.
  const std::string page = CurrentPageKey();
  // _textNum is already the number of the next page. With keys for pages 1 and 2 it is 2 at the
  // first press, so page 2 is shown and it becomes 3; the second press finds no page 3 and moves
  // on to the close, the blocks or the credits.
  if (!page.empty() && Localize::containsLocalizationKey(page)) {
    StartRoutine(NextPage());
  } else if (GameManager::ChapterEndNum > 0) {
    StartRoutine(ChapterClose());
  } else if (GameManager::GameFinalNum > 0) {
    // Info takes one block per press, so two blocks give Info, Info, then Credits.
    StartRoutine(_finalInfos.empty() ? Credits() : Info());
  }
}

// A missing group still takes the full second, so the steps keep their timing.
engine::Routine FinalPanel::FadePanel(engine::FadeGroup* group, bool rising) {
  const std::function<void(float)> apply = [group](float alpha) { SetAlpha(group, alpha); };
  engine::Routine ramp =
      engine::Ramp(FADE_SECONDS, rising ? engine::RampDirection::Rising : engine::RampDirection::Falling, apply);
  co_await std::move(ramp);
}

engine::Routine FinalPanel::Opening() {
  engine::Routine rise = FadePanel(_canvasGroup, true);
  co_await std::move(rise);
  ++_textNum;
  if (!_checkFinal) {
    // The panel is at full alpha by now, so the event screen goes away behind it; a replay leaves
    // that screen alone.
    _services.CloseScreen(GameHost::Screen::EventScreen);
  }
  ShowNextBtn(true);
}

engine::Routine FinalPanel::NextPage() {
  engine::Routine out = FadePanel(TextBG, false);
  co_await std::move(out);
  // Changed while TextBG is at 0, so the swap is not seen; the counter moves on after the fade in.
  SetPage(CurrentPageKey());
  engine::Routine in = FadePanel(TextBG, true);
  co_await std::move(in);
  ++_textNum;
  ShowNextBtn(true);
}

// What is on screen goes first: the last page, or the block shown before.
engine::Routine FinalPanel::FadeOutShown() {
  // For the first block TextBG is still up; for later blocks it is at 0 and FinalInfoBG is up
  // instead. With both at 0 the routine ends at once.
  if (AlphaOf(TextBG) > 0.0f) {
    engine::Routine out = FadePanel(TextBG, false);
    co_await std::move(out);
  } else if (AlphaOf(FinalInfoBG) > 0.0f) {
    engine::Routine out = FadePanel(FinalInfoBG, false);
    co_await std::move(out);
  }
}

engine::Routine FinalPanel::Info() {
  engine::Routine out = FadeOutShown();
  co_await std::move(out);
  if (!_finalInfos.empty()) {
    const int key = _finalInfos.front();
    _finalInfos.erase(_finalInfos.begin());
    const auto& blocks = GameManager::GameFinalInfoText;
    if (HeroImage != nullptr && blocks && blocks->contains(key) && blocks->at(key)) {
      HeroImage->Picture = _services.GetSprite("HERO_" + std::to_string(blocks->at(key)->ImageNum));
    }
    if (FinalInfoText != nullptr)
      FinalInfoText->Content = Localize::getLocalization("GAME_FINAL_INFO_" + std::to_string(key));
  }
  engine::Routine in = FadePanel(FinalInfoBG, true);
  co_await std::move(in);
  ShowNextBtn(true);
}

engine::Routine FinalPanel::Credits() {
  engine::Routine out = FadeOutShown();
  co_await std::move(out);
  engine::Routine in = FadePanel(CreditsBG, true);
  co_await std::move(in);
  _isCredits = true;
  ShowNextBtn(true);
}

engine::Routine FinalPanel::GameClose() {
  engine::Routine out = FadePanel(CreditsBG, false);
  co_await std::move(out);
  engine::Routine alone = ScreenFades::HoldSeconds(PICTURE_ALONE_SECONDS);
  co_await std::move(alone);
  _services.DarknessGameEnd();
}

engine::Routine FinalPanel::ChapterClose() {
  if (auto& run = SaveLoadScript::Nodes) {
    // The pending map path becomes the last one before the save, so the saved run holds the move
    // as done.
    if (run->NewMapPath > 0) {
      run->LastPath = run->NewMapPath;
      run->NewMapPath = 0;
    }
    SaveLoadScript::SaveGame(run, true);
  }
  // Chapter ends are tested ahead of game finals in CurrentPageKey and NextButton, so a number
  // left here would hide a later final's pages.
  GameManager::ChapterEndNum = 0;
  if (GameManager::OpenMap) {
    if (GameManager::MapType == MapTypes::ChapterMap) _services.SetMapReturnBtn(false);
    _services.OpenScreen(GameHost::Screen::MapPanel);
  } else {
    _services.OpenScreen(GameHost::Screen::EventScreen);
    GameController::ResetSettings(true, 0);
  }
  // The next screen is opened above, before this fade, so that the fade uncovers it;
  // ControlBlocked is cleared once the fade is over.
  engine::Routine out = FadePanel(_canvasGroup, false);
  co_await std::move(out);
  GameManager::ControlBlocked = false;
  GetNode()->SetActive(false);
}

engine::Routine FinalPanel::ReplayClose() {
  engine::Routine out = FadePanel(TextBG, false);
  co_await std::move(out);
  // One second for the text, one of pause and one for the panel: the node is closed about three
  // seconds after the press.
  engine::Routine pause = ScreenFades::HoldSeconds(REPLAY_PAUSE_SECONDS);
  co_await std::move(pause);
  engine::Routine fade = FadePanel(_canvasGroup, false);
  co_await std::move(fade);
  UIManager::CloseInterface(GetNode());
}

}  // namespace quenwick
