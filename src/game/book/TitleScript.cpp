/*
 * Fills one entry with a picture and an optional name, and links its toggle to the book's detail.
 * The setters store the number and tab along with what is drawn; SetBookDetail later hands that
 * pair to the book when the toggle is on. Update keeps the star in step with the toggle. SetKey
 * and ShowPicture are static so that the book's own widgets follow the same rules.
 */
#include "game/book/TitleScript.h"

#include "core/l10n/Localize.h"
#include "core/save/SaveLoadScript.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/bindings/LocalizeBehaviour.h"
#include "game/book/BookPanel.h"
#include "game/event/ScreenRules.h"

namespace quenwick {

namespace {
const char* const UNKNOWN_PICTURE = "UNKNOWN_TITLE";
}  // namespace

void TitleScript::SetKey(engine::TextGraphic* text, const std::string& key) {
  if (text == nullptr) return;
  engine::Node* node = text->GetNode();
  // With the component present the key is handed to it, not the text, so it can look the text up
  // itself.
  if (auto* localize = node != nullptr ? node->GetBehaviour<LocalizeBehaviour>() : nullptr) {
    localize->Logic.SetLocalizationKey(key);
  } else {
    text->Content = Localize::getLocalization(key);
  }
}

engine::Toggle* TitleScript::GetToggle() {
  // The book fills its entries before it is first shown, when they have not woken yet.
  if (_toggle == nullptr && GetNode() != nullptr) _toggle = GetNode()->GetBehaviour<engine::Toggle>();
  return _toggle;
}

void TitleScript::ShowPicture(ScreenServices& services, engine::Image* image, const std::string& name) {
  if (image == nullptr) return;
  image->Picture = services.GetSprite(name);
  // A story without this picture shows the name alone, not a blank tile.
  image->SetEnabled(image->Picture != nullptr);
}

void TitleScript::Show(const std::string& picture, const std::string& nameKey) {
  ShowPicture(_services, Icon, picture);
  if (!nameKey.empty()) SetKey(Name, nameKey);
  // An empty key hides the name panel and leaves its old text in place, unseen.
  if (NamePanel != nullptr) NamePanel->SetActive(!nameKey.empty());
}

void TitleScript::SetNamed(int num, BookTabs tab, const char* prefix) {
  _num = num;
  _selectedTab = tab;
  const std::string key = prefix + std::to_string(num);
  Show(key, key);
}

void TitleScript::SetTitle(int num, bool hasName) {
  // Stored even for a locked title, because the book needs the number to find that title's hint.
  _num = num;
  _selectedTab = BookTabs::Titles;
  if (!screen::HasTitle(num)) {
    Show(UNKNOWN_PICTURE, "");
    return;
  }
  const std::string key = "TITLE_" + std::to_string(num);
  Show(key, hasName ? key : std::string());
}

void TitleScript::SetEnding(int num) {
  _num = num;
  _selectedTab = BookTabs::Endings;
  const auto& profile = SaveLoadScript::NodesData;
  if (!profile || !screen::ListHas(profile->OpenedFinals, num)) {
    Show(UNKNOWN_PICTURE, "");
    return;
  }
  const std::string key = "ENDING_" + std::to_string(num);
  Show(key, key);
}

void TitleScript::SetBookDetail() {
  engine::Toggle* toggle = GetToggle();
  // Switching an entry off also leads here and must not ask for a detail.
  if (Book != nullptr && toggle != nullptr && toggle->IsOn()) Book->SetDetail(_num, _selectedTab);
}

void TitleScript::Update() {
  if (Star == nullptr) return;
  // GetToggle runs first and fills _toggle, so the direct read after it is never null.
  const bool on = GetToggle() != nullptr && _toggle->IsOn();
  if (Star->ActiveSelf() != on) Star->SetActive(on);
}

void TitleScript::RemapReferences(const engine::CloneMap& map) {
  map.Remap(Icon);
  map.Remap(NamePanel);
  map.Remap(Name);
  map.Remap(Star);
  map.Remap(_toggle);
}

}  // namespace quenwick
