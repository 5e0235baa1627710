/*
 * Turns the JSON text of the scene settings into a GameSettings object, keeping a default wherever
 * the text gives no usable value. Load reads the file and hands its text to Parse, which goes
 * through the root object section by section with a Reader for each object. A Reader notes the
 * keys it was asked for and, when destroyed, reports the others. Simple values go straight into
 * typed members, while the map, weather and animation sections stay JSON and are copied through
 * Check against the Shape tables. Faults go through Report and do not stop the reading.
 */
#include "game/bindings/GameSettings.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include "core/log/Log.h"
#include "engine/resources/Resources.h"

namespace quenwick {

using nlohmann::json;

namespace {

// What the screens can take from outside: more slots than these would not fit
// the slot list, and a map number is also the length of the list it indexes.
constexpr double MAX_SAVES = 10;
// Both ends of a range count: InRange accepts 999 and refuses 1000.
constexpr double MAX_NUMBER = 999;
constexpr double MAX_SECONDS = 3600;
// Besides coordinates and sizes, this is the upper bound for zoom values, hero speed and
// PixelsPerUnit.
constexpr double MAX_PIXELS = 16384;
// An idle wait shorter than this would start the showcase between two
// presses of someone playing.
constexpr double MIN_IDLE_SECONDS = 1;

// The form of a JSON value: a number in a range, a text, a list of one shape
// (of a fixed length when Min is above 0) or an object of named fields.
struct Shape {
  // Kind decides which other members matter. A List needs Entry and an Object needs Fields,
  // because Check dereferences them without a test.
  enum Kinds { Integer, Number, Text, List, Object } Kind;
  // For numbers this is the inclusive range, for lists the allowed length. A list with Min 0 skips
  // the length check, so its Max is ignored.
  double Min = 0, Max = 0;
  // Entry and Fields are borrowed pointers to the constants below, which live as long as the
  // program. The address of a temporary would dangle by the time Check follows it.
  const Shape* Entry = nullptr;
  const std::vector<std::pair<std::string, Shape>>* Fields = nullptr;
};

Shape Integer(double min, double max) { return {Shape::Integer, min, max}; }
Shape Number(double min, double max) { return {Shape::Number, min, max}; }
const Shape TEXT{Shape::Text};
// NUM starts at 1 and ID at 0, so a "Num" of 0 is reported and dropped while a "RoadPoint" of 0 is
// kept.
const Shape NUM = Integer(1, MAX_NUMBER);
const Shape ID = Integer(0, MAX_NUMBER);
const Shape PIXEL = Number(-MAX_PIXELS, MAX_PIXELS);
// Min and Max of 2 fix the length: [120, -40] passes, [120] is refused as a whole.
const Shape POSITION{Shape::List, 2, 2, &PIXEL};
const Shape TEXTS{Shape::List, 0, 0, &TEXT};
const Shape IDS{Shape::List, 0, 0, &ID};

using Fields = std::vector<std::pair<std::string, Shape>>;
// Shapes are copied into a field list by value, so each must be defined above the list that uses
// it. No field is required: an entry without "Picture" passes and its copy just lacks that key.
const Fields WEATHER_FIELDS{{"Num", NUM}, {"Kind", TEXT}, {"Picture", TEXT}};
const Shape WEATHER{Shape::Object, 0, 0, nullptr, &WEATHER_FIELDS};
const Shape WEATHER_SHAPE{Shape::List, 0, 0, &WEATHER};
const Fields ANIMATION_FIELDS{{"Num", NUM}, {"Trigger", TEXT}, {"Motion", TEXT}};
const Shape ANIMATION{Shape::Object, 0, 0, nullptr, &ANIMATION_FIELDS};
const Shape ANIMATIONS_SHAPE{Shape::List, 0, 0, &ANIMATION};

// A new key in one of these objects needs an entry in its field list; otherwise Check leaves it
// out of the copy and it is reported as unknown.
const Fields POINT_FIELDS{{"Num", NUM}, {"Position", POSITION}, {"RoadPoint", ID}};
const Fields GATE_FIELDS{{"Num", NUM}, {"GateNum", ID}, {"Position", POSITION}, {"RoadPoint", ID}};
const Fields ROAD_FIELDS{{"Id", ID}, {"Position", POSITION}, {"Next", IDS}, {"NewFigureNum", ID}};
const Fields BUILDING_FIELDS{{"Num", NUM}, {"Picture", TEXT}, {"Position", POSITION}};
const Fields CREATURE_FIELDS{{"Num", NUM}, {"Picture", TEXT}, {"Position", POSITION}, {"Sound", ID}};
const Shape POINT{Shape::Object, 0, 0, nullptr, &POINT_FIELDS}, GATE{Shape::Object, 0, 0, nullptr, &GATE_FIELDS},
    ROAD{Shape::Object, 0, 0, nullptr, &ROAD_FIELDS}, BUILDING{Shape::Object, 0, 0, nullptr, &BUILDING_FIELDS},
    CREATURE{Shape::Object, 0, 0, nullptr, &CREATURE_FIELDS};
// Positions may be negative, but a width or height below 1 is refused, and with it the whole
// "Size".
const Shape SIZE_PIXEL = Number(1, MAX_PIXELS);
const Fields MAP_FIELDS{
    {"Num", NUM},
    {"Picture", TEXT},
    {"Size", {Shape::List, 2, 2, &SIZE_PIXEL}},
    {"StartRoadPoint", ID},
    {"Points", {Shape::List, 0, 0, &POINT}},
    {"Gates", {Shape::List, 0, 0, &GATE}},
    {"RoadPoints", {Shape::List, 0, 0, &ROAD}},
    {"Buildings", {Shape::List, 0, 0, &BUILDING}},
    {"Creatures", {Shape::List, 0, 0, &CREATURE}},
};
const Shape MAP{Shape::Object, 0, 0, nullptr, &MAP_FIELDS};
const Shape ZOOM_STEP = Number(0.01, MAX_PIXELS);
// Three numbers or nothing: [0.5, 1] is left out of MapZoom and reported as one entry, such as
// Maps.MapZoom[0].
const Shape ZOOM{Shape::List, 3, 3, &ZOOM_STEP};
const Shape SPEED = Number(0, MAX_PIXELS);
const Fields GATE_PICTURE_FIELDS{{"Closed", TEXT}, {"Opened", TEXT}};
const Fields OUTLINE_FIELDS{{"Point", TEXT}, {"Gate", TEXT}};
const Fields MAPS_FIELDS{
    {"PixelsPerUnit", Number(0.01, MAX_PIXELS)},
    {"Origin", TEXT},
    {"MapZoom", {Shape::List, 0, 0, &ZOOM}},
    {"MapHeroSpeed", {Shape::List, 0, 0, &SPEED}},
    {"HeroFigures", TEXTS},
    {"PointPicture", TEXT},
    {"GatePictures", {Shape::Object, 0, 0, nullptr, &GATE_PICTURE_FIELDS}},
    {"OutlinePictures", {Shape::Object, 0, 0, nullptr, &OUTLINE_FIELDS}},
    {"CursorPicture", TEXT},
    {"FigureRoadPointsNote", TEXT},
    {"OpenedPathSprites", TEXTS},
    {"ClosedPathSprites", TEXTS},
    {"OpenedPathBorders", TEXTS},
    {"ClosedPathBorders", TEXTS},
    {"List", {Shape::List, 0, 0, &MAP}},
};
const Shape MAPS_SHAPE{Shape::Object, 0, 0, nullptr, &MAPS_FIELDS};
const Fields CHAPTER_PATH_FIELDS{{"Num", NUM}, {"Picture", TEXT}, {"Position", POSITION}};
const Shape CHAPTER_PATH{Shape::Object, 0, 0, nullptr, &CHAPTER_PATH_FIELDS};
const Fields CHAPTER_MAP_FIELDS{{"Picture", TEXT},
                                {"ClosedPicture", TEXT},
                                {"ParticlePicture", TEXT},
                                {"Paths", {Shape::List, 0, 0, &CHAPTER_PATH}}};
const Shape CHAPTER_MAP_SHAPE{Shape::Object, 0, 0, nullptr, &CHAPTER_MAP_FIELDS};

}  // namespace

// Walks one object, takes the keys it knows and reports the rest.
class GameSettings::Reader {
 public:
  // The object is held by reference and must outlive the Reader, whose destructor still walks it.
  // An empty path stands for the root, so its keys are reported without a prefix.
  Reader(GameSettings& settings, const json& object, std::string path)
      : _settings(settings), _object(object), _path(std::move(path)) {}
  // Unknown keys are found here, at the end of the Reader's scope, so each supported key must have
  // gone through Find or Known by then, even if its value is not used.
  ~Reader() {
    // On an array, items() would yield the indexes as keys, and each would be reported as unknown.
    if (!_object.is_object()) return;
    for (const auto& [key, value] : _object.items()) {
      if (!_known.contains(key)) _settings.Report("В настройках сцены неизвестный ключ " + Where(key));
    }
  }
  // A copy would run the destructor's check a second time and report each unknown key twice.
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  // The value under key, or null when absent; marks the key as known.
  const json* Find(const std::string& key) {
    // Marked before the lookup, so a key whose value turns out wrong gives one report from Wrong
    // and not a second one as unknown.
    _known.insert(key);
    if (!_object.is_object()) return nullptr;
    auto found = _object.find(key);
    // A key holding JSON null is present, not absent: the caller gets a pointer to the null value,
    // and the typed readers report it as wrong.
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

  // The typed readers share one rule: out is written only once the value has passed, so an absent
  // or refused value leaves the default in place.
  void Bool(const std::string& key, bool& out) {
    if (const json* value = Find(key)) {
      if (value->is_boolean()) {
        out = value->get<bool>();
      } else {
        Wrong(key);
      }
    }
  }
  // A number within [min, max]; the bounds default to what the type holds.
  template <typename Number>
  void Num(const std::string& key, Number& out, double min = std::numeric_limits<Number>::lowest(),
           double max = std::numeric_limits<Number>::max()) {
    if (const json* value = Find(key)) {
      // The range is checked before the cast, since converting a double that does not fit the
      // target type is undefined. With the default bounds a std::uint32_t takes 0 to 4294967295
      // and refuses -1.
      if (InRange(*value, std::is_integral_v<Number>, min, max)) {
        out = static_cast<Number>(value->get<double>());
      } else {
        Wrong(key);
      }
    }
  }
  static bool InRange(const json& value, bool integral, double min, double max) {
    // The JSON library stores 3.0 as floating point, so an integer setting refuses it just as it
    // refuses 3.5.
    if (!value.is_number() || (integral && !value.is_number_integer())) return false;
    const double number = value.get<double>();
    return std::isfinite(number) && number >= min && number <= max;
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
  // Lists here are all or nothing. One bad entry keeps the whole default, because dropping it
  // would shift the numbers by which the later entries are looked up. An empty array is valid and
  // clears the list.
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
  // Needs exactly four integer channels: [68, 126, 13, 255] passes, [68, 126, 13] does not. The
  // channels are gathered first, so out stays untouched on failure.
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
  // A section the screens read as JSON, checked against its shape: what is
  // of the wrong kind or out of range is reported and left out, so a reader
  // of the copy finds each key either absent or as the shape says.
  void Shaped(const std::string& key, json& out, const Shape& shape) {
    // Check fills a separate value, so a section of the wrong kind leaves the default in out. If
    // only parts inside it fail, out is still replaced, by a copy without those parts.
    if (const json* value = Find(key)) {
      json checked;
      if (Check(*value, shape, Where(key), checked)) {
        out = std::move(checked);
      } else {
        Wrong(key);
      }
    }
  }
  // Whether value has the shape; `checked` gets the part of it that does.
  bool Check(const json& value, const Shape& shape, const std::string& path, json& checked) {
    // Recurses along the shape. False means that this value is unusable and the caller must report
    // or drop it; faults deeper down have been reported already. A text in the Num of a map point,
    // say, is reported as Maps.List[0].Points[1].Num, and the point stays without its Num.
    switch (shape.Kind) {
      case Shape::Integer:
      case Shape::Number:
        if (!InRange(value, shape.Kind == Shape::Integer, shape.Min, shape.Max)) return false;
        checked = value;
        return true;
      case Shape::Text:
        if (!value.is_string()) return false;
        checked = value;
        return true;
      case Shape::List: {
        if (!value.is_array()) return false;
        // Lengths are compared as double because Min and Max also serve as number ranges.
        if (shape.Min > 0 &&
            (static_cast<double>(value.size()) < shape.Min || static_cast<double>(value.size()) > shape.Max)) {
          return false;
        }
        checked = json::array();
        for (std::size_t i = 0; i < value.size(); ++i) {
          // The index is that of the file, not of the copy. If the second of three entries is bad,
          // the report names [1] and the copy holds two entries, the third having moved to index
          // 1.
          const std::string where = path + "[" + std::to_string(i) + "]";
          json entry;
          if (Check(value[i], *shape.Entry, where, entry)) {
            checked.push_back(std::move(entry));
          } else if (shape.Min > 0) {
            // A fixed-size list (a position, a zoom range) is whole or nothing.
            return false;
          } else {
            _settings.Report("В настройках сцены неверное значение ключа " + where);
          }
        }
        return true;
      }
      case Shape::Object: {
        if (!value.is_object()) return false;
        checked = json::object();
        // Lives until the end of this case, where its destructor reports the keys that the field
        // list does not name.
        Reader reader(_settings, value, path);
        for (const auto& [name, field] : *shape.Fields) {
          const json* found = reader.Find(name);
          // A missing field is no fault; the copy lacks it too, and the screen reading the copy
          // has to allow for that.
          if (found == nullptr) continue;
          json entry;
          if (Check(*found, field, reader.Where(name), entry)) {
            checked[name] = std::move(entry);
          } else {
            reader.Wrong(name);
          }
        }
        return true;
      }
    }
    return false;
  }
  void Wrong(const std::string& key) { _settings.Report("В настройках сцены неверное значение ключа " + Where(key)); }
  // Joins the path with dots, so "List" under "Maps" becomes "Maps.List".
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
  // With exceptions turned off, broken JSON comes back as a discarded value, which the next test
  // treats like a root of the wrong kind. An empty text ends up there too.
  const json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    settings.Report("Настройки сцены не читаются: ожидался объект JSON");
    return settings;
  }
  // Declared after root and settings because it refers to both and is destroyed before them.
  Reader top(settings, root, "");
  settings.ReadController(top);
  top.Bool("HasAssetBundle", settings.HasAssetBundle);
  top.String("BundleURL", settings.BundleURL);
  top.Num("BundleVersion", settings.BundleVersion);
  if (const json* showcase = top.Section("Showcase")) {
    // Each section's Reader ends with its block, so the section's unknown keys are reported before
    // the next section is read.
    Reader reader(settings, *showcase, "Showcase");
    reader.String("Video", settings.Showcase.Video);
    // A delay of 0.5 is below the minimum of 1, so it is reported and the default of 60 seconds
    // stays.
    reader.Num("WaitDelay", settings.Showcase.WaitDelay, MIN_IDLE_SECONDS, MAX_SECONDS);
  }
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
    reader.Num("MainMenuTrackNum", settings.MainMenu.MainMenuTrackNum, 0, MAX_NUMBER);
    reader.Num("ChangeFonSeconds", settings.MainMenu.ChangeFonSeconds, 0, MAX_SECONDS);
  }
  settings.ReadFonts(top);
  // Accepted without being read, so that a note beside the fonts is not reported as unknown.
  top.Known("FontsNote");
  top.Strings("Music", settings.Music);
  top.Strings("Sounds", settings.Sounds);
  top.Shaped("WeatherEffects", settings.WeatherEffects, WEATHER_SHAPE);
  top.Shaped("BackgroundAnimations", settings.BackgroundAnimations, ANIMATIONS_SHAPE);
  if (const json* pieces = top.Section("Interface")) {
    Reader reader(settings, *pieces, "Interface");
    // The roles are open-ended, so the keys come from the file itself and none of them can be
    // unknown.
    for (const auto& [role, value] : pieces->items()) {
      // Tested before Interface[role] is evaluated, because that expression creates the entry: a
      // bad value would otherwise leave an empty picture name under its role.
      if (value.is_string()) {
        reader.String(role, settings.Interface[role]);
      } else {
        // Marks the role as known, so the destructor does not report it again after Wrong.
        reader.Find(role);
        reader.Wrong(role);
      }
    }
  }
  top.Shaped("Maps", settings.Maps, MAPS_SHAPE);
  top.Shaped("ChapterMap", settings.ChapterMap, CHAPTER_MAP_SHAPE);
  return settings;
}

void GameSettings::ReadController(Reader& top) {
  const json* section = top.Section("GameController");
  if (section == nullptr) return;
  Reader reader(*this, *section, "GameController");
  reader.Bool("HealthRecoveryOnReset", Controller.HealthRecoveryOnReset);
  reader.Bool("ItemsAndSkillsOnInterface", Controller.ItemsAndSkillsOnInterface);
  // Compared as JSON, so a value that is not a text equals neither name and ends in Wrong, with
  // the default map type kept.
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
  reader.Num("RoadRandomEventChance", Controller.RoadRandomEventChance, 0, 100);
  // At least one save slot: 0 is refused like 11, and the default count stays.
  reader.Num("SavesCount", Controller.SavesCount, 1, MAX_SAVES);
  reader.Bool("HasTitleHint", Controller.HasTitleHint);
}

void GameSettings::ReadFonts(Reader& top) {
  // Find instead of Section, since the fonts are an array and Section would report anything but an
  // object.
  const json* fonts = top.Find("Fonts");
  if (fonts == nullptr) return;
  if (!fonts->is_array()) return top.Wrong("Fonts");
  std::vector<FontFile> read;
  for (std::size_t i = 0; i < fonts->size(); ++i) {
    const std::string where = "Fonts[" + std::to_string(i) + "]";
    // A bad entry is skipped and the rest still count, unlike in Strings. A wrong field inside an
    // object costs only that field, which stays empty.
    if (!(*fonts)[i].is_object()) {
      Report("В настройках сцены неверное значение ключа " + where);
      continue;
    }
    Reader reader(*this, (*fonts)[i], where);
    FontFile font;
    reader.String("Key", font.Key);
    reader.String("Name", font.Name);
    reader.String("Package", font.Package);
    reader.String("File", font.File);
    reader.String("Fallback", font.Fallback);
    read.push_back(std::move(font));
  }
  // Replaces the list in one go, so an empty array, or one with only bad entries, leaves no fonts.
  Fonts = std::move(read);
}

GameSettings GameSettings::Load(const std::filesystem::path& path) {
  // Opened in binary mode so that the bytes reach the JSON parser without line-end translation.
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
  return std::filesystem::path(engine::Resources::DefaultBuiltInFolder()) / "game.json";
}

// Copies the values once; a later change to these settings reaches the canvas only through another
// call.
void GameSettings::ApplyTo(GameCanvas& canvas) const {
  canvas.HasAssetBundle = HasAssetBundle;
  canvas.CardNormalColor = CardNormalColor;
  canvas.CardOpenedColor = CardOpenedColor;
  canvas.CardDeathColor = CardDeathColor;
  canvas.MainMenuTrackNum = MainMenu.MainMenuTrackNum;
}

}  // namespace quenwick
