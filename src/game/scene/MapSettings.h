#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/scene/Math.h"

namespace quenwick::scene {

// The values of the maps' sections of the scene settings. A value that is
// missing or of the wrong kind reads as the fallback: a story's settings file
// may leave out what it does not use.

// A pair of numbers, `[x, y]`.
engine::Vec2 SettingsPair(const nlohmann::json& value, engine::Vec2 fallback = {});
// The text under `key` of an object.
std::string SettingsText(const nlohmann::json& object, const char* key, const std::string& fallback = {});
// The whole number under `key` of an object.
int SettingsNumber(const nlohmann::json& object, const char* key, int fallback = 0);

}  // namespace quenwick::scene
