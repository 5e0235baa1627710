/*
 * Gives the base behaviour that a richer set of services can override: a screen is shown or hidden
 * by switching its node, volumes go to the profile record alone, and the font and effect lists are
 * empty.
 */
#include "game/shell/ScreenServices.h"

#include <utility>

#include "core/l10n/Localize.h"
#include "core/log/Log.h"
#include "core/rules/RandomSource.h"
#include "core/save/SaveLoadScript.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace quenwick {

void ScreenServices::ShuffleAnswers(std::vector<std::shared_ptr<GameEventsAnswers>>& answers) {
  RandomSource& random = RandomSource::Current();
  for (size_t n = answers.size(); n >= 2;) {
    // The draw comes before n shrinks, so an answer may be swapped with itself and stay put. Four
    // answers take three draws (n = 4, 3, 2); none or one takes no draw.
    const auto k = static_cast<size_t>(random.Range(0, static_cast<int32_t>(n)));
    --n;
    std::swap(answers[k], answers[n]);
  }
}

engine::Sprite ScreenServices::GetIconOrStub(const std::string& name) {
  if (engine::Sprite picture = GetSprite(name)) return picture;
  Log::MissingContent("Нет картинки '" + name + "', показана заглушка");
  // The stub goes through the same virtual lookup, so the result is still null when that finds no
  // stub either.
  return GetSprite(ICON_STUB);
}

void ScreenServices::OpenInterface(engine::Node* screen) {
  if (screen != nullptr) screen->SetActive(true);
}

void ScreenServices::CloseInterface(engine::Node* screen) {
  if (screen != nullptr) screen->SetActive(false);
}

void ScreenServices::SetMusicVolume(float value) {
  if (SaveLoadScript::NodesData) SaveLoadScript::NodesData->MusicVolume = value;
}

void ScreenServices::SetSoundVolume(float value) {
  if (SaveLoadScript::NodesData) SaveLoadScript::NodesData->SoundVolume = value;
}

const std::vector<std::string>& ScreenServices::Fonts() {
  // Static because a reference is returned; being empty, the list has no valid index, whatever the
  // profile's font number.
  static const std::vector<std::string> none;
  return none;
}

const std::vector<std::string>& ScreenServices::RichTextFonts() {
  static const std::vector<std::string> none;
  return none;
}

const std::vector<engine::Node*>& ScreenServices::WeatherEffects() {
  static const std::vector<engine::Node*> none;
  return none;
}

void ScreenServices::SetLocalizationKey(engine::TextGraphic& text, const std::string& key) {
  text.Content = Localize::getLocalization(key);
}

}  // namespace quenwick
