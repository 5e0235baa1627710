/*
 * Resolves a picked card and animates the hovered one. AnswerButton records the result as seen,
 * moves the event numbers on and then either applies the effects and heads for the map, or starts
 * the turn and builds the result face: ApplyResultWithDisplay shows and applies the effects one
 * after another, ShowIcon fills the icon slots, and FinishResultFace fits the layout or marks a
 * death. ChangeCard1 later reads _hasResult to learn whether there is a face to turn to. CardHover
 * and CardUnhover run the scale and picture routines, at most one of each per card.
 */
#include <algorithm>

#include "core/l10n/Localize.h"
#include "engine/app/Ramp.h"
#include "game/event/CardScript.h"
#include "game/event/ScreenRules.h"
#include "game/event/ScrollPanelScript.h"
#include "game/event/UIScript.h"

namespace quenwick {

using screen::Num;

namespace {

// Between two changes' icons on a result face: plain spaces, so a row may
// wrap there and a line's end drops them.
constexpr const char* CHANGE_GAP = "   ";

// The count of collections the skill or title needs, from its table.
int32_t RequiredCount(const std::shared_ptr<IntMap>& table, int32_t num) {
  if (!table) return 0;
  const auto found = table->find(num);
  return found == table->end() ? 0 : found->second;
}

// Whether this addition completes the skill or title, so the face shows it.
bool Completes(const std::shared_ptr<IntMap>& table, int32_t num) {
  const int32_t required = RequiredCount(table, num);
  const auto& progress = SaveLoadScript::Nodes->StatsProgress;
  const auto found = progress ? progress->find(num) : decltype(progress->end()){};
  if (!progress || found == progress->end()) return required <= 1;
  // The + 1 is the addition about to be applied, so this must be asked before SetStat: with 3
  // required, 2 on record completes and 1 does not.
  return found->second + 1 >= required;
}

// Effects a pick passes over entirely: gains of what the hero holds, losses of what it lacks.
bool AlreadyOwned(const StatScript& effect) {
  switch (effect.Key) {
    case GameManager::STAT_ITEM_ADD:
      return screen::HasItem(effect.Value);
    case GameManager::STAT_ITEM_REMOVE:
      return !screen::HasItem(effect.Value);
    case GameManager::STAT_SKILL_ADD:
      return screen::HasSkill(effect.Value);
    case GameManager::STAT_SKILL_REMOVE:
      return !screen::HasSkill(effect.Value);
    case GameManager::STAT_TITLE_ADD:
      return screen::HasTitle(effect.Value);
    default:
      return false;
  }
}

// The caption and name keys of an icon slot's effect, as its stat text reads them.
std::pair<std::string, std::string> NameKeys(int key, int value) {
  switch (key) {
    case GameManager::STAT_ITEM_ADD:
      return {"ITEM_ADD", "ITEM_" + Num(value)};
    case GameManager::STAT_ITEM_REMOVE:
      return {"ITEM_REMOVE", "ITEM_" + Num(value)};
    case GameManager::STAT_SKILL_ADD:
      return {"SKILL_ADD", "SKILL_" + Num(value)};
    case GameManager::STAT_SKILL_REMOVE:
      return {"SKILL_REMOVE", "SKILL_" + Num(value)};
    case GameManager::STAT_TITLE_ADD:
      return {"TITLE_ADD", "TITLE_" + Num(value)};
    default:
      return {};
  }
}

void Show(engine::Node* node, bool shown) {
  if (node != nullptr) node->SetActive(shown);
}

}  // namespace

void CardScript::OtherCards(std::vector<CardScript*>& out) const {
  if (SecondCard != nullptr) out.push_back(SecondCard);
  if (ThirdCard != nullptr) out.push_back(ThirdCard);
}

void CardScript::AnswerButton() {
  ScrollPanelScript* scroll = UIPanel != nullptr ? UIPanel->GetScrollPanel() : nullptr;
  if (scroll != nullptr && scroll->GetScrollOpening()) return;
  // A card turned away shows no answer, and its pick could never turn it back.
  if (_closed) return;
  if (!SaveLoadScript::Nodes) return;
  if (!_result) {
    // A card with nothing to resolve into would leave the player stuck on
    // the event: the writer is told which answer lacks its result.
    if (UIPanel != nullptr && _answer) UIPanel->ReportBug(3, _answer->AnswerNum);
    return;
  }
  ScreenServices& services = _services;
  // A copy of the pointer keeps this result alive through the calls below, even if _result is set
  // anew.
  const std::shared_ptr<GameEventsAnswerResults> result = _result;

  StopAnswerImageAnim();
  GameManager::HoveredCardNum = -1;
  // The picked card turns without its frame; the highlight itself stays
  // where it was for the keys' next step.
  Show(SelectFrame, false);
  services.PlaySound(GameManager::SOUND_CARD_FLIP, GameManager::SOUND_CARD_FLIP_VOLUME);
  PressedCardNum = CardNum;
  _isResult = true;

  // The note of the item or skill the result asked for.
  bool noted = false;
  // Items are looked through before skills, and the first need the hero meets is the one noted: if
  // the result asks for a held skill and a held item, the item is named.
  for (int pass = 0; pass < 2 && !noted; ++pass) {
    const int key = pass == 0 ? GameManager::STAT_ITEM_NEED : GameManager::STAT_SKILL_NEED;
    for (const auto& group : result->Conditions) {
      for (const StatScript& condition : group) {
        const bool held = pass == 0 ? screen::HasItem(condition.Value) : screen::HasSkill(condition.Value);
        if (condition.Key != key || !held) continue;
        if (UIPanel != nullptr) UIPanel->SetUsedItem(key, condition.Value);
        noted = true;
        break;
      }
      if (noted) break;
    }
  }

  screen::RecordSeenResult(result->ResultNum);

  // While BattleEventNum is 1 or more the event numbers stay as they are, and it is then cleared
  // for the next pick.
  if (GameManager::BattleEventNum < 1) {
    if (GameManager::RandomEventNums.empty()) {
      GameManager::PreviousEventNum = GameManager::CurrentEventNum;
      GameManager::CurrentEventNum = result->NextEventNum;
    } else {
      // The last number is the random event just resolved; its follow-up takes its place if it has
      // one. With {5, 9} pending, a next event of 12 leaves {5, 12} and a next event of 0 leaves
      // {5}.
      auto& pending = GameManager::RandomEventNums;
      GameManager::PreviousRandomEventNum = pending.back();
      pending.erase(std::find(pending.begin(), pending.end(), GameManager::PreviousRandomEventNum));
      if (result->NextEventNum > 0) pending.push_back(result->NextEventNum);
    }
  }
  GameManager::BattleEventNum = 0;

  const std::string resultKey = "EVENT_" + Num(_eventNum) + "_RESULT_" + Num(result->ResultNum);
  // Not yet final: an icon or a death met while the effects run can still raise it, as those need
  // a face even without a text.
  _hasResult = Localize::containsLocalizationKey(resultKey);

  // With no text and a way to the map there is nothing to turn to, so the effects are applied
  // without icons or lines.
  if (!_hasResult && screen::HoldsKey(result->Stats, GameManager::STAT_TO_MAP)) {
    for (const StatScript& effect : result->Stats) {
      if (!AlreadyOwned(effect)) GameController::SetStat(effect.Key, effect.Value);
    }
    screen::MusicCheck(result->Stats);
    if (GameManager::OpenMap && UIPanel != nullptr) UIPanel->GoToMap();
  } else {
    SetFonts();
    if (UIPanel != nullptr) UIPanel->SetCardButtons(false);
    if (auto* animator = GetNode()->GetBehaviour<engine::Animator>()) animator->SetTrigger("Close");
    std::vector<CardScript*> others;
    OtherCards(others);
    for (CardScript* other : others) {
      if (!other->IsShown()) continue;
      other->StopAnswerImageAnim();
      other->CardRotate(false);
    }
    // Emptied first, as ApplyResultWithDisplay adds to the slots and to _resultTxt.
    ClearSlots();
    _resultTxt.clear();
    _resultLocalization = _hasResult ? resultKey : std::string();
    ApplyResultWithDisplay();
    screen::MusicCheck(result->Stats);
    FinishResultFace();
  }

  // Saved last, so that the save comes after the effects and the new event number.
  if (GameManager::AutoSave) {
    GameManager::AutoSave = false;
    SaveLoadScript::SaveGame(SaveLoadScript::Nodes, false);
  }
}

void CardScript::SetFonts() {
  ScreenServices& services = _services;
  const int fontNum = SaveLoadScript::NodesData ? SaveLoadScript::NodesData->FontNum : 0;
  if (fontNum < 0) return;
  const auto& rich = services.RichTextFonts();
  if (ResultText != nullptr && static_cast<size_t>(fontNum) < rich.size()) {
    ResultText->Font = rich[static_cast<size_t>(fontNum)];
  }
  const auto& plain = services.Fonts();
  if (static_cast<size_t>(fontNum) < plain.size()) {
    for (engine::Text* name : ItemNames) {
      if (name != nullptr) name->Font = plain[static_cast<size_t>(fontNum)];
    }
  }
}

// Every slot empty: a face shows only what its own pick fills in again.
void CardScript::ClearSlots() {
  for (engine::Image* image : ItemImages) {
    if (image != nullptr) image->GetNode()->SetActive(false);
  }
  for (engine::Node* cross : RedCrossIcons) Show(cross, false);
  for (engine::Text* name : ItemNames) {
    if (name != nullptr) name->Content.clear();
  }
  // Without its keys a slot cannot be named again by UpdateItemNames.
  _slotNameKeys.clear();
}

void CardScript::UpdateItemNames() {
  SetFonts();
  for (size_t i = 0; i < _slotNameKeys.size() && i < ItemNames.size(); ++i) {
    const auto& [caption, name] = _slotNameKeys[i];
    if (ItemNames[i] == nullptr || name.empty()) continue;
    ItemNames[i]->Content = Localize::getLocalization(caption) + "\r\n" + Localize::getLocalization(name);
  }
}

void CardScript::ShowIcon(int& slot, const std::string& sprite, bool cross, int key, int value) {
  const std::string name = GameController::GetStatText(key, value).value_or("");
  const auto index = static_cast<size_t>(slot);
  if (index < ItemImages.size() && ItemImages[index] != nullptr) {
    ItemImages[index]->Picture = _services.GetIconOrStub(sprite);
    ItemImages[index]->GetNode()->SetActive(true);
    if (index < RedCrossIcons.size()) Show(RedCrossIcons[index], cross);
    if (index < ItemNames.size() && ItemNames[index] != nullptr) ItemNames[index]->Content = name;
    // Slots passed without an image node are padded with empty keys, so the index still matches
    // ItemNames.
    if (_slotNameKeys.size() <= index) _slotNameKeys.resize(index + 1);
    _slotNameKeys[index] = name.empty() ? std::pair<std::string, std::string>{} : NameKeys(key, value);
  }
  // Counts on even when there is no node for the slot: surplus icons are left out, but the card
  // still counts as having a result face.
  ++slot;
  _hasResult = true;
}

void CardScript::ApplyResultWithDisplay() {
  const EffectList effects = _result->Stats;
  int slot = 0;
  bool firstLine = true;
  bool iconsShown = false;
  for (const StatScript& effect : effects) {
    // Asked anew for each effect, so one made pointless by an earlier effect of the same result is
    // skipped as well.
    if (AlreadyOwned(effect)) continue;
    const int key = effect.Key;
    const int value = effect.Value;
    switch (key) {
      case GameManager::STAT_ITEM_ADD:
        ShowIcon(slot, "ITEM_" + Num(value), false, key, value);
        break;
      case GameManager::STAT_ITEM_REMOVE:
        ShowIcon(slot, "ITEM_" + Num(value), true, key, value);
        break;
      case GameManager::STAT_SKILL_ADD:
        // A step that does not complete the skill shows no icon but is still applied below.
        if (Completes(GameManager::SkillsText, value)) ShowIcon(slot, "SKILL_" + Num(value), false, key, value);
        break;
      case GameManager::STAT_TITLE_ADD:
        if (Completes(GameManager::TitlesText, value)) ShowIcon(slot, "TITLE_" + Num(value), false, key, value);
        break;
      case GameManager::STAT_SKILL_REMOVE:
        ShowIcon(slot, "SKILL_" + Num(value), true, key, value);
        break;
      default: {
        if (firstLine) {
          _resultTxt += "\r\n";
          firstLine = false;
        }
        // Each change's icons stand apart from the next change's, so the
        // "x N" ending one row of icons is not read as the next one's.
        const std::string text = GameController::GetStatText(key, value).value_or("");
        // The gap waits until some text has been written: effects reading "A", "" and "B" give a
        // line break, then A, three spaces and B.
        if (!text.empty() && iconsShown) _resultTxt += CHANGE_GAP;
        iconsShown = iconsShown || !text.empty();
        _resultTxt += text;
        break;
      }
    }
    // Applied after the display step, since Completes and the stat text are read from the state
    // before it. A death then ends the list, leaving later effects unapplied, unless the hero is
    // immortal.
    GameController::SetStat(key, value);
    if (GameManager::IsDeath && !screen::Immortal()) break;
  }
}

void CardScript::FinishResultFace() {
  const bool dead = GameManager::IsDeath && !screen::Immortal();
  Show(DeathIcon, dead);
  auto slotShown = [this](size_t index) {
    return index < ItemImages.size() && ItemImages[index] != nullptr && ItemImages[index]->GetNode()->ActiveSelf();
  };
  if (dead) {
    if (auto& profile = SaveLoadScript::NodesData) {
      // The count stops at 1000: 999 still goes up, 1000 does not.
      if (profile->DieCount <= 999) ++profile->DieCount;
      SaveLoadScript::Save(SaveLoadScript::Nodes, false, 0);
    }
    // A death face carries no icons, and it is shown even when the result has no text.
    ClearSlots();
    _hasResult = true;
  } else if (slotShown(0) && !ItemNames.empty() && ItemNames[0] != nullptr) {
    engine::Text* name = ItemNames[0];
    // A second icon leaves the first name less room, 206 wide against 430. Its top size is then
    // 24, or MinSize where that is larger, so a MinSize of 28 gives 28.
    if (slotShown(1)) {
      name->GetNode()->Rect.Size.X = 206.0f;
      // Never under the smallest size the scene lets a name take.
      name->MaxSize = std::max(24, name->MinSize);
    } else {
      name->GetNode()->Rect.Size.X = 430.0f;
      name->MaxSize = ITEM_NAME_HEIGHT_MAX;
    }
  }
  if (_hasResult) {
    if (ResultText != nullptr) {
      const bool small = dead || slotShown(0);
      ResultText->GetNode()->Rect.Size.Y = small ? RESULT_TEXT_HEIGHT_SMALL : RESULT_TEXT_HEIGHT_LARGE;
    }
    UpdateResultText();
  } else {
    CardUnhover();
    if (UIPanel != nullptr) UIPanel->CloseScroll();
  }
}

void CardScript::StopAnswerImageAnim() {
  const int animType = AnimTypeOf();
  auto* animator = AnswerImage != nullptr ? AnswerImage->GetNode()->GetBehaviour<engine::Animator>() : nullptr;
  // Type 2 moves by the animator and type 1 by the frame routine. A stopped frame routine leaves
  // the picture and _cardSubNum where they were, so a later hover goes on from that frame.
  if (animator != nullptr && (!_answer || animType == 0 || animType == 2)) {
    animator->SetEnabled(false);
  } else if (_frameRoutine.Running() && (!_answer || animType <= 1)) {
    _frameRoutine.Stop();
  }
}

void CardScript::CardHover() {
  ScreenServices& services = _services;
  GameManager::HoveredCardNum = CardNum - 1;
  _cardHovered = true;
  const int animType = AnimTypeOf();
  const bool animated =
      _answer && animType > 0 && services.GetSprite(_answer->AnswerImage + "_1") != nullptr && AnswerImage != nullptr;
  if (animated) {
    auto* animator = AnswerImage->GetNode()->GetBehaviour<engine::Animator>();
    if (animType == 2 && animator != nullptr) {
      animator->SetEnabled(true);
    } else if (animType == 1 && !_frameRoutine.Running()) {
      _frameRoutine = StartRoutine(FrameRoutine());
    }
  }
  // Hover and selection look the same whatever drives them.
  Show(SelectFrame, true);
  const bool pad = services.IsGamepadInterface();
  // One highlighted card, whatever drives it: the mouse coming over a card
  // takes the highlight from the one the keys left.
  std::vector<CardScript*> others;
  OtherCards(others);
  for (CardScript* other : others) {
    if (other->IsShown() && (pad || other->CardHovered())) other->CardUnhover();
  }
  // The running ramp has to end first, or two would write LocalScale in turn.
  _hoverRoutine.Stop();
  if (GetNode()->ActiveInHierarchy()) {
    _hoverRoutine = StartRoutine(ScaleRoutine(pad ? PAD_HOVER_SCALE : HOVER_SCALE, pad ? PAD_HOVER_TIME : HOVER_TIME));
  }
  if (pad && UIPanel != nullptr) UIPanel->CardHover();
}

void CardScript::CardUnhover() {
  // HoveredCardNum is left alone: CardHover has already set it to the new card when it calls this
  // on the others.
  _cardHovered = false;
  StopAnswerImageAnim();
  Show(SelectFrame, false);
  _hoverRoutine.Stop();
  // No ramp is started on an inactive card, so its size is put back at once and does not stay
  // grown.
  if (!GetNode()->ActiveInHierarchy()) {
    GetNode()->Rect.LocalScale = {1.0f, 1.0f};
    return;
  }
  const bool pad = _services.IsGamepadInterface();
  _hoverRoutine = StartRoutine(ScaleRoutine(1.0f, pad ? PAD_HOVER_TIME : HOVER_TIME));
}

engine::Routine CardScript::FrameRoutine() {
  ScreenServices& services = _services;
  for (;;) {
    // The wait comes first, as SetAnswerPicture has already set frame 1. With frames _1 to _3 the
    // card then shows 2, 3, 1 and so on, at four a second.
    co_await engine::WaitSeconds{0.25};
    if (!_answer || AnswerImage == nullptr) co_return;
    ++_cardSubNum;
    const std::string base = _answer->AnswerImage + "_";
    if (services.GetSprite(base + Num(_cardSubNum)) == nullptr) _cardSubNum = 1;
    AnswerImage->Picture = services.GetSprite(base + Num(_cardSubNum));
  }
}

engine::Routine CardScript::ScaleRoutine(float target, double seconds) {
  // Starts from the present scale, so a ramp cut short goes on without a jump. From 1.0 to 1.04, t
  // = 0.5 gives 1.02.
  const engine::Vec2 start = GetNode()->Rect.LocalScale;
  engine::Node* node = GetNode();
  co_await engine::Ramp(seconds, engine::RampDirection::Rising, [node, start, target](float t) {
    node->Rect.LocalScale = {start.X + (target - start.X) * t, start.Y + (target - start.Y) * t};
  });
}

}  // namespace quenwick
