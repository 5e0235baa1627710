// The book's detail page: what the chosen entry is, and wearing a title.
#include <string>

#include "core/l10n/Localize.h"
#include "core/save/SaveLoadScript.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/book/BookPanel.h"
#include "game/book/TitleScript.h"
#include "game/endings/FinalPanel.h"
#include "game/event/ScreenRules.h"
#include "game/shell/GameCanvas.h"

namespace quenwick {

namespace {
// The hint's heading is drawn larger than the hint itself.
constexpr int HINT_HEADING_SIZE = 50;

// Builds picture names and text keys: prefix "TITLE_", number 7 and suffix "_HINT" give
// "TITLE_7_HINT".
std::string Numbered(const char* prefix, int num, const char* suffix = "") {
  return prefix + std::to_string(num) + suffix;
}
}  // namespace

// The name goes in as a key, through SetKey, while the description must arrive as finished text
// because it is written straight into the content.
void BookPanel::ShowDetail(const std::string& picture, const std::string& nameKey, const std::string& description) {
  TitleScript::ShowPicture(_services, SelectedObjectDetailIcon, picture);
  TitleScript::SetKey(SelectedObjectNameText, nameKey);
  if (SelectedObjectDescriptionText != nullptr) SelectedObjectDescriptionText->Content = description;
}

std::string BookPanel::HeroDescription(int hero) const {
  const auto& run = SaveLoadScript::Nodes;
  if (!run || !run->HeroNewDescription) return {};
  const auto found = run->HeroNewDescription->find(hero);
  if (found == run->HeroNewDescription->end()) return {};
  std::string text;
  // Each number stored for the hero picks one paragraph, in stored order: hero 3 with 1 and 4
  // joins HERO_3_DESCRIPTION_1 and HERO_3_DESCRIPTION_4. The break is added only once there is
  // text before it.
  for (const int32_t description : found->second) {
    if (!text.empty()) text += "\r\n";
    text += Localize::getLocalization("HERO_" + std::to_string(hero) + "_DESCRIPTION_" + std::to_string(description));
  }
  return text;
}

// Gives an empty text when the story has no title hints, a fixed "no hint" text while no ending is
// reached, and otherwise a heading with the title's own hint below it.
std::string BookPanel::LockedTitleDescription(int title) const {
  if (!GameManager::HasTitleHint || title <= 0) return {};
  const auto& profile = SaveLoadScript::NodesData;
  // Hints open up only once a first game final has been reached.
  if (!profile || !profile->OpenedFinals || profile->OpenedFinals->empty()) return Localize::getLocalization("HINT_NO");
  return "<size=" + std::to_string(HINT_HEADING_SIZE) + ">" + Localize::getLocalization("HINT") + "</size>\r\n" +
         Localize::getLocalization(Numbered("TITLE_", title, "_HINT"));
}

// Reached from an entry's toggle through TitleScript::SetBookDetail. It fills the detail before
// showing it, and each tab that shows a detail also sets the title button, so none is left over
// from an earlier choice.
void BookPanel::SetDetail(int num, BookTabs bookTab) {
  if (_dontShowDetail) {
    _dontShowDetail = false;
    return;
  }
  // An entry still carrying another tab's kind must not fill the detail of the open one.
  if (bookTab != _selectedTab) return;
  if (SelectedObjectDescriptionText != nullptr) {
    const auto& fonts = _services.RichTextFonts();
    const int fontNum = SaveLoadScript::NodesData ? SaveLoadScript::NodesData->FontNum : 0;
    // A font number from an older or edited profile may point past the list.
    if (fontNum >= 0 && fontNum < static_cast<int>(fonts.size()))
      SelectedObjectDescriptionText->Font = fonts[static_cast<std::size_t>(fontNum)];
  }
  auto show = [this](bool shown) {
    if (SelectedObjectDetail != nullptr) SelectedObjectDetail->SetActive(shown);
  };
  auto showSetTitle = [this](bool shown) {
    if (SetTitleButton != nullptr) SetTitleButton->SetActive(shown);
  };
  switch (bookTab) {
    case BookTabs::Heroes:
      ShowDetail(Numbered("HERO_", num), Numbered("HERO_", num), HeroDescription(num));
      showSetTitle(false);
      show(true);
      break;
    case BookTabs::Items:
      ShowDetail(Numbered("ITEM_", num), Numbered("ITEM_", num),
                 Localize::getLocalization(Numbered("ITEM_", num, "_DESCRIPTION")));
      showSetTitle(false);
      show(true);
      break;
    case BookTabs::Skills:
      ShowDetail(Numbered("SKILL_", num), Numbered("SKILL_", num),
                 Localize::getLocalization(Numbered("SKILL_", num, "_DESCRIPTION")));
      showSetTitle(false);
      show(true);
      break;
    case BookTabs::Titles:
      if (screen::HasTitle(num)) {
        // SetTitle later wears this number. A locked title leaves it unchanged, which is why the
        // button has to be hidden in that branch.
        _titleNum = num;
        ShowDetail(Numbered("TITLE_", num), Numbered("TITLE_", num),
                   Localize::getLocalization(Numbered("TITLE_", num, "_DESCRIPTION")));
        // The button is offered only for an earned title that is not the one already worn, and
        // only with a profile to keep it in.
        showSetTitle(SaveLoadScript::NodesData && num != SaveLoadScript::NodesData->LastTitle);
      } else {
        ShowDetail("UNKNOWN_TITLE", "CLOSED_TITLE", LockedTitleDescription(num));
        showSetTitle(false);
      }
      show(true);
      break;
    case BookTabs::Endings: {
      for (TitleScript* entry : GridObjects) {
        // Letting go of every entry means the same ending can be chosen again, since a toggle has
        // to be switched on to reach this code.
        if (engine::Toggle* toggle = entry != nullptr ? entry->GetToggle() : nullptr) toggle->SetIsOn(false);
      }
      show(false);
      const auto& profile = SaveLoadScript::NodesData;
      // An ending the profile has not reached stops here, with the detail already hidden.
      if (!profile || !screen::ListHas(profile->OpenedFinals, num)) break;
      if (FinalPanel* ending = _services.EndingScreen()) {
        ending->CheckGameFinal(num);
      } else {
        GameCanvas::MissingScreen("FinalPanel");
      }
      break;
    }
  }
}

void BookPanel::SetTitle() {
  // An active button means SetDetail has put an earned title in _titleNum, so the number needs no
  // second check.
  if (SetTitleButton == nullptr || !SetTitleButton->ActiveSelf()) return;
  PlayClick();
  // This changes the profile in memory only; OnDisable sees that it differs from the title worn at
  // opening and saves it.
  if (SaveLoadScript::NodesData) SaveLoadScript::NodesData->LastTitle = _titleNum;
  EventScreenHost* screen = _services.EventScreen();
  if (screen != nullptr) screen->SetTitle(0);
  SetTitleButton->SetActive(false);
  // Must follow the hiding: it moves the selection on only if the selected control has become
  // unusable.
  KeepSelectionShown();
}

}  // namespace quenwick
