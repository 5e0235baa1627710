/*
 * Reads single values from the settings, checking the kind before converting, so that a bad value
 * gives the caller's fallback instead of an exception.
 */
#include "game/scene/MapSettings.h"

namespace quenwick::scene {

engine::Vec2 SettingsPair(const nlohmann::json& value, engine::Vec2 fallback) {
  // Elements after the second are ignored.
  if (!value.is_array() || value.size() < 2 || !value[0].is_number() || !value[1].is_number()) return fallback;
  return {value[0].get<float>(), value[1].get<float>()};
}

std::string SettingsText(const nlohmann::json& object, const char* key, const std::string& fallback) {
  auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : fallback;
}

int SettingsNumber(const nlohmann::json& object, const char* key, int fallback) {
  auto found = object.find(key);
  // Only a number written whole counts: 3 is read, 3.0 gives the fallback.
  return found != object.end() && found->is_number_integer() ? found->get<int>() : fallback;
}

}  // namespace quenwick::scene
