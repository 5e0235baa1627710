#include "game/bindings/GameSettings.h"

#include <fstream>
#include <set>
#include <sstream>

#include "core/log/Log.h"

namespace quenwick {

using nlohmann::json;

// Walks one object, takes the keys it knows and reports the rest.
class GameSettings::Reader {
 public:
  Reader(GameSettings& settings, const json& object, std::string path)
      : _settings(settings), _object(object), _path(std::move(path)) {}
  ~Reader() {
    if (!_object.is_object()) return;
    for (const auto& [key, value] : _object.items()) {
      if (!_known.contains(key)) _settings.Report("В настройках сцены неизвестный ключ " + Where(key));
    }
  }
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  // The value under key, or null when absent; marks the key as known.
  const json* Find(const std::string& key) {
    _known.insert(key);
    if (!_object.is_object()) return nullptr;
    auto found = _object.find(key);
    return found == _object.end() ? nullptr : &*found;
  }
  void Known(const std::string& key) { _known.insert(key); }
  // A nested object, or null (reported when present but not an object).
  const json* Section(const std::string& key) {
    const json* value = Find(key);
    if (value != nullptr && !value->is_object()) {
      Wrong(key);
      return nullptr;
    }
    return value;
  }

  void Bool(const std::string& key, bool& out) {
    if (const json* value = Find(key)) {
      if (value->is_boolean()) {
        out = value->get<bool>();
      } else {
        Wrong(key);
      }
    }
  }
  template <typename Number>
  void Num(const std::string& key, Number& out) {
    if (const json* value = Find(key)) {
      if (value->is_number() && (!std::is_integral_v<Number> || value->is_number_integer())) {
        out = value->get<Number>();
      } else {
        Wrong(key);
      }
    }
  }
  void String(const std::string& key, std::string& out) {
    if (const json* value = Find(key)) {
      if (value->is_string()) {
        out = value->get<std::string>();
      } else {
        Wrong(key);
      }
    }
  }
  void Strings(const std::string& key, std::vector<std::string>& out) {
    if (const json* value = Find(key)) {
      if (!value->is_array()) return Wrong(key);
      std::vector<std::string> read;
      for (const json& entry : *value) {
        if (!entry.is_string()) return Wrong(key);
        read.push_back(entry.get<std::string>());
      }
      out = std::move(read);
    }
  }
  void Ints(const std::string& key, std::vector<int>& out) {
    if (const json* value = Find(key)) {
      if (!value->is_array()) return Wrong(key);
      std::vector<int> read;
      for (const json& entry : *value) {
        if (!entry.is_number_integer()) return Wrong(key);
        read.push_back(entry.get<int>());
      }
      out = std::move(read);
    }
  }
  static bool ReadColor(const json& value, CardColor& out) {
    if (!value.is_array() || value.size() != 4) return false;
    std::uint8_t channels[4];
    for (std::size_t i = 0; i < 4; ++i) {
      if (!value[i].is_number_integer() || value[i].get<int>() < 0 || value[i].get<int>() > 255) return false;
      channels[i] = static_cast<std::uint8_t>(value[i].get<int>());
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
  }
  void Color(const std::string& key, CardColor& out) {
    if (const json* value = Find(key)) {
      CardColor read;
      if (ReadColor(*value, read)) {
        out = read;
      } else {
        Wrong(key);
      }
    }
  }
  void Colors(const std::string& key, std::vector<CardColor>& out) {
    if (const json* value = Find(key)) {
      if (!value->is_array()) return Wrong(key);
      std::vector<CardColor> read;
      for (const json& entry : *value) {
        CardColor color;
        if (!ReadColor(entry, color)) return Wrong(key);
        read.push_back(color);
      }
      out = std::move(read);
    }
  }
  void Raw(const std::string& key, json& out, bool array) {
    if (const json* value = Find(key)) {
      if (array ? value->is_array() : value->is_object()) {
        out = *value;
      } else {
        Wrong(key);
      }
    }
  }
  void Wrong(const std::string& key) { _settings.Report("В настройках сцены неверное значение ключа " + Where(key)); }
  std::string Where(const std::string& key) const { return _path.empty() ? key : _path + "." + key; }

 private:
  GameSettings& _settings;
  const json& _object;
  std::string _path;
  std::set<std::string> _known;
};

void GameSettings::Report(const std::string& message) {
  Log::Error(message);
  Faults.push_back(message);
}

GameSettings GameSettings::Parse(std::string_view text) {
  GameSettings settings;
  const json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    settings.Report("Настройки сцены не читаются: ожидался объект JSON");
    return settings;
  }
  Reader top(settings, root, "");
  settings.ReadController(top);
  top.Bool("HasAssetBundle", settings.HasAssetBundle);
  top.String("BundleURL", settings.BundleURL);
  top.Num("BundleVersion", settings.BundleVersion);
  if (const json* pages = top.Section("Pages")) {
    Reader reader(settings, *pages, "Pages");
    reader.String("Vk", settings.Pages.Vk);
    reader.String("Facebook", settings.Pages.Facebook);
    reader.String("Twitter", settings.Pages.Twitter);
    reader.String("Store", settings.Pages.Store);
  }
  if (const json* colors = top.Section("CardColors")) {
    Reader reader(settings, *colors, "CardColors");
    reader.Color("Normal", settings.CardNormalColor);
    reader.Color("Opened", settings.CardOpenedColor);
    reader.Color("Death", settings.CardDeathColor);
  }
  if (const json* menu = top.Section("MainMenu")) {
    Reader reader(settings, *menu, "MainMenu");
    reader.Ints("Fons", settings.MainMenu.Fons);
    reader.Colors("FonTextColor", settings.MainMenu.FonTextColor);
    reader.Num("MainMenuTrackNum", settings.MainMenu.MainMenuTrackNum);
    reader.Num("ChangeFonSeconds", settings.MainMenu.ChangeFonSeconds);
  }
  settings.ReadFonts(top);
  top.Known("FontsNote");
  top.Strings("Music", settings.Music);
  top.Strings("Sounds", settings.Sounds);
  top.Raw("WeatherEffects", settings.WeatherEffects, true);
  top.Raw("BackgroundAnimations", settings.BackgroundAnimations, true);
  if (const json* pieces = top.Section("Interface")) {
    Reader reader(settings, *pieces, "Interface");
    for (const auto& [role, value] : pieces->items()) {
      if (value.is_string()) {
        reader.String(role, settings.Interface[role]);
      } else {
        reader.Find(role);
        reader.Wrong(role);
      }
    }
  }
  top.Raw("Maps", settings.Maps, false);
  return settings;
}

void GameSettings::ReadController(Reader& top) {
  const json* section = top.Section("GameController");
  if (section == nullptr) return;
  Reader reader(*this, *section, "GameController");
  reader.Bool("HealthRecoveryOnReset", Controller.HealthRecoveryOnReset);
  reader.Bool("ItemsAndSkillsOnInterface", Controller.ItemsAndSkillsOnInterface);
  if (const json* mapType = reader.Find("MapType")) {
    if (*mapType == "ChapterMap") {
      Controller.MapType = MapTypes::ChapterMap;
    } else if (*mapType == "MovingPointsMap") {
      Controller.MapType = MapTypes::MovingPointsMap;
    } else {
      reader.Wrong("MapType");
    }
  }
  reader.Bool("MapOpenOnStart", Controller.MapOpenOnStart);
  reader.Num("RoadRandomEventChance", Controller.RoadRandomEventChance);
  reader.Num("SavesCount", Controller.SavesCount);
  reader.Bool("HasTitleHint", Controller.HasTitleHint);
}

void GameSettings::ReadFonts(Reader& top) {
  const json* fonts = top.Find("Fonts");
  if (fonts == nullptr) return;
  if (!fonts->is_array()) return top.Wrong("Fonts");
  std::vector<FontFile> read;
  for (std::size_t i = 0; i < fonts->size(); ++i) {
    Reader reader(*this, (*fonts)[i], "Fonts[" + std::to_string(i) + "]");
    FontFile font;
    reader.String("Key", font.Key);
    reader.String("Name", font.Name);
    reader.String("Package", font.Package);
    reader.String("File", font.File);
    reader.String("Fallback", font.Fallback);
    read.push_back(std::move(font));
  }
  Fonts = std::move(read);
}

GameSettings GameSettings::Load(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    GameSettings settings;
    settings.Report("Настройки сцены не найдены: " + path.filename().string());
    return settings;
  }
  std::ostringstream text;
  text << file.rdbuf();
  return Parse(text.str());
}

std::filesystem::path GameSettings::ShippedPath() {
  return std::filesystem::path(QUENWICK_SOURCE_ASSETS) / "game.json";
}

void GameSettings::ApplyTo(GameCanvas& canvas) const {
  canvas.HasAssetBundle = HasAssetBundle;
  canvas.CardNormalColor = CardNormalColor;
  canvas.CardOpenedColor = CardOpenedColor;
  canvas.CardDeathColor = CardDeathColor;
  canvas.MainMenuTrackNum = MainMenu.MainMenuTrackNum;
}

}  // namespace quenwick
