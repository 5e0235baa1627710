/*
 * Supplies plain behaviour for the event screen: nodes switched on and off, text looked up by key,
 * and empty font and weather lists. Current returns the installed object, or one shared default
 * while none is installed, so it can be called before Install. Install stores just the pointer, so
 * the object must stay alive until it is replaced.
 */
#include "game/event/EventScreenServices.h"

#include <utility>

#include "core/l10n/Localize.h"
#include "core/rules/RandomSource.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace quenwick {

void EventScreenServices::ShuffleAnswers(std::vector<std::shared_ptr<GameEventsAnswers>>& answers) {
  RandomSource& random = RandomSource::Current();
  // Fills slots from the back: three answers draw from 0 to 2 for slot 2, then from 0 to 1 for
  // slot 1. Fewer than two answers draw nothing.
  for (size_t n = answers.size(); n >= 2;) {
    const auto k = static_cast<size_t>(random.Range(0, static_cast<int32_t>(n)));
    --n;
    std::swap(answers[k], answers[n]);
  }
}

void EventScreenServices::OpenInterface(engine::Node* screen) {
  if (screen != nullptr) screen->SetActive(true);
}

void EventScreenServices::CloseInterface(engine::Node* screen) {
  if (screen != nullptr) screen->SetActive(false);
}

const std::vector<std::string>& EventScreenServices::Fonts() {
  static const std::vector<std::string> none;
  return none;
}

const std::vector<std::string>& EventScreenServices::RichTextFonts() {
  static const std::vector<std::string> none;
  return none;
}

const std::vector<engine::Node*>& EventScreenServices::WeatherEffects() {
  static const std::vector<engine::Node*> none;
  return none;
}

void EventScreenServices::SetLocalizationKey(engine::TextGraphic& text, const std::string& key) {
  text.Content = Localize::getLocalization(key);
}

EventScreenServices& EventScreenServices::Current() {
  static EventScreenServices quiet;
  return _current != nullptr ? *_current : quiet;
}

void EventScreenServices::Install(EventScreenServices* services) { _current = services; }

}  // namespace quenwick
