/*
 * Loads the story's files from the source tree into the static dictionaries of GameManager, and
 * works out from those dictionaries which text keys, picture names, effect keys and condition keys
 * the content refers to. LoadShippedStory has to run first, because the collecting functions
 * dereference the dictionaries and take just the scene data and the art directory from the story
 * passed in. The files are parsed once per process, and later loads put the kept handles back.
 * Needs maps a name to a reason, so a name asked for several times appears once, with the reason
 * written last.
 */
#include "ShippedStory.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#include "core/content/ContentFiles.h"
#include "core/content/LangSystem.h"
#include "core/state/GameManager.h"

namespace quenwick::story_test {

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string instead of an error, which for game.json then surfaces as a parse exception.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every effect list of the content, with where it sits.
template <class Visit>
void ForEachEffectList(Visit visit) {
  // Events come first, with their answers and results nested inside, and paths come last. When two
  // lists ask for the same key, NeedEffectKeys therefore keeps the label visited last, so a path's
  // label replaces an event's.
  for (const auto& [eventNum, event] : *GameManager::GameEventsText) {
    visit(event->Stats, "event " + std::to_string(eventNum));
    for (const auto& [answerNum, answer] : event->GameEventsAnswersText) {
      visit(answer->Stats, "answer " + std::to_string(answerNum));
      for (const auto& result : answer->GameEventsAnswerResultsText) {
        visit(result->Stats, "result " + std::to_string(result->ResultNum));
      }
    }
  }
  for (const auto& [pathNum, path] : *GameManager::PathsText) {
    visit(path->Stats, "path " + std::to_string(pathNum));
  }
}

// Conditions also sit on the game final info blocks, which the effect walk above does not visit.
// No label is passed, since ConditionKeysUsed collects bare keys.
template <class Visit>
void ForEachConditionList(Visit visit) {
  for (const auto& [eventNum, event] : *GameManager::GameEventsText) {
    visit(event->Conditions);
    for (const auto& [answerNum, answer] : event->GameEventsAnswersText) {
      visit(answer->Conditions);
      for (const auto& result : answer->GameEventsAnswerResultsText) visit(result->Conditions);
    }
  }
  for (const auto& [pathNum, path] : *GameManager::PathsText) visit(path->Conditions);
  for (const auto& [blockNum, block] : *GameManager::GameFinalInfoText) visit(block->Conditions);
}

// Looks at the key alone, so a key with a text in just one language counts as present.
bool HasKey(const std::string& key) { return GameManager::LocalizeText->contains(key); }

void NeedEventKeys(Needs& needs) {
  for (const auto& [eventNum, event] : *GameManager::GameEventsText) {
    const std::string eventKey = "EVENT_" + std::to_string(eventNum);
    const bool bigCard = !HasKey(eventKey);
    // Drawn events are never laid out as a big card, so they must have a text.
    if (event->EventType != 0) needs[eventKey] = "drawn event (type " + std::to_string(event->EventType) + ")";
    // A hero number of 0 or below means the event has no speaker and asks for no name.
    if (event->Hero > 0) needs["HERO_" + std::to_string(event->Hero)] = "speaker of " + eventKey;
    // A big card shows no answer faces, so its answers ask for no texts. The two checks above
    // still hold for it.
    if (bigCard) continue;
    for (const auto& [answerNum, answer] : event->GameEventsAnswersText) {
      needs[eventKey + "_ANSWER_" + std::to_string(answerNum)] = "answer card of " + eventKey;
    }
  }
}

// Several effects pack two or three numbers into one value, and the same decimal split has to be
// used here as the content was written with, or the wrong keys are asked for.
void NeedEffectKeys(Needs& needs) {
  ForEachEffectList([&needs](const EffectList& effects, const std::string& where) {
    for (const StatScript& effect : effects) {
      // Splits at the thousands: 12003 gives high 12 and low 3, which for a hero description asks
      // for HERO_12_DESCRIPTION_3.
      const int32_t high = effect.Value / 1000;
      const int32_t low = effect.Value - 1000 * high;
      switch (effect.Key) {
        case GameManager::STAT_HERO_DESCRIPTION_ADD:
          needs["HERO_" + std::to_string(high) + "_DESCRIPTION_" + std::to_string(low)] = where;
          break;
        case GameManager::STAT_HERO_CHANGE:
          // The low part alone names the hero here, so 5007 asks for HERO_7.
          needs["HERO_" + std::to_string(low)] = "stand-in named by " + where;
          break;
        case GameManager::STAT_HERO_IS_KNOWN:
          // This value splits at the hundreds: 1201 is about hero 12. Both the known and the
          // unknown name are asked for, whichever state the effect sets.
          needs["HERO_" + std::to_string(effect.Value / 100)] = where;
          needs["HERO_UNKNOWN_" + std::to_string(effect.Value / 100)] = where;
          break;
        case GameManager::STAT_DEATH_TEXT_NUMS: {
          // The value holds a characteristic, a first and a last text number. 30205 gives c 3 and
          // rest 205, so the loop runs from 2 to 5 and asks for DEATH_TEXT_3_2 up to
          // DEATH_TEXT_3_5. A first number above the last asks for nothing.
          const int32_t c = std::abs(effect.Value / 10000);
          const int32_t rest = effect.Value - 10000 * (effect.Value / 10000);
          for (int32_t n = rest / 100; n <= rest % 100; ++n) {
            needs["DEATH_TEXT_" + std::to_string(c) + "_" + std::to_string(n)] = where;
          }
          break;
        }
        case GameManager::STAT_CHAPTER_END:
          needs["CHAPTER_END_" + std::to_string(effect.Value) + "_1"] = where;
          break;
        case GameManager::STAT_GAME_FINAL:
          needs["GAME_FINAL_" + std::to_string(effect.Value) + "_1"] = where;
          break;
        default:
          break;
      }
    }
  });
}

// Asks by dictionary entry, whether or not an event ever hands the thing out, because the book can
// list it.
void NeedBookKeys(Needs& needs) {
  for (int32_t item : *GameManager::ItemsText) {
    needs["ITEM_" + std::to_string(item)] = "item";
    needs["ITEM_" + std::to_string(item) + "_DESCRIPTION"] = "book, items tab";
  }
  for (const auto& [skill, times] : *GameManager::SkillsText) {
    needs["SKILL_" + std::to_string(skill)] = "skill";
    needs["SKILL_" + std::to_string(skill) + "_DESCRIPTION"] = "book, skills tab";
  }
  for (const auto& [title, times] : *GameManager::TitlesText) {
    for (const char* suffix : {"", "_DESCRIPTION", "_HINT"}) {
      needs["TITLE_" + std::to_string(title) + suffix] = "book, titles tab";
    }
  }
  for (const auto& [hero, known] : *GameManager::CharactersText) {
    needs["HERO_" + std::to_string(hero)] = "character";
    // A value of 1 means known from the start, so no unknown name is needed here. NeedEffectKeys
    // may still ask for one when an effect changes the hero's state.
    if (known != 1) needs["HERO_UNKNOWN_" + std::to_string(hero)] = "character unknown at the start";
  }
  for (const auto& [c, characteristic] : *GameManager::CharacteristicsText) {
    // Text 1 is the least a death characteristic needs. Higher numbers are asked for by the effect
    // that names their range.
    if (characteristic->IsDeath == 1) needs["DEATH_TEXT_" + std::to_string(c) + "_1"] = "death characteristic";
  }
  for (const auto& [path, record] : *GameManager::PathsText) needs["PATH_" + std::to_string(path)] = "path";
  for (const auto& [end, picture] : *GameManager::ChapterEndsText) {
    needs["CHAPTER_END_" + std::to_string(end) + "_1"] = "chapter end";
  }
  for (int32_t final : *GameManager::GameFinalsText) {
    needs["GAME_FINAL_" + std::to_string(final) + "_1"] = "game final";
    needs["ENDING_" + std::to_string(final)] = "book, endings tab";
  }
  for (const auto& [block, info] : *GameManager::GameFinalInfoText) {
    needs["GAME_FINAL_INFO_" + std::to_string(block)] = "game final info";
    // ImageNum is read as a hero number, so the block needs that hero's name as well as its own
    // text.
    needs["HERO_" + std::to_string(info->ImageNum)] = "picture of a game final info block";
  }
}

// Reads the parsed game.json instead of the dictionaries. Fields are taken with at, so a missing
// one throws instead of quietly asking for fewer keys.
void NeedSceneKeys(const nlohmann::json& game, Needs& needs) {
  // Named by the screens themselves.
  for (const char* key : {"ITEM_ADD",        "ITEM_REMOVE",  "SKILL_ADD",    "SKILL_REMOVE", "TITLE_ADD",
                          "NO_TITLE",        "CLOSED_TITLE", "HINT",         "HINT_NO",      "CHARACTERS",
                          "ITEMS",           "SKILLS",       "TITLES",       "FINALS",       "NO_CHARACTERS",
                          "NO_ITEMS",        "NO_SKILLS",    "SAVE",         "LOAD",         "EMPTY",
                          "CHAPTER",         "FLAG_BEGIN",   "FLAG_PROCESS", "FLAG_END",     "SAVE_CONFIRM",
                          "LOAD_CONFIRM",    "SAVE_DAMAGED", "OPENED_PATHS", "CLOSED_PATHS", "DATA_LOADING",
                          "DATA_NO_INTERNET"}) {
    needs[key] = "screen text";
  }
  for (int32_t bug = 1; bug <= 5; ++bug) needs["BUG_TYPE_" + std::to_string(bug)] = "bug panel";
  for (const auto& font : game.at("Fonts")) needs[font.at("Key").get<std::string>()] = "settings, font row";
  for (const auto& map : game.at("Maps").at("List")) {
    needs["OPENED_PATHS_MAP_" + std::to_string(map.at("Num").get<int>())] = "opened paths panel";
    for (const auto& gate : map.at("Gates")) needs["GATE_" + std::to_string(gate.at("Num").get<int>())] = "map gate";
    for (const auto& point : map.at("Points")) {
      // A point carries a path number, so this is the same key NeedBookKeys builds from the path
      // table. A point without a path record still asks for its name.
      needs["PATH_" + std::to_string(point.at("Num").get<int>())] = "map point";
    }
  }
}

// Compares the whole file name, so Fon_1 is not found through Fon_12.svg or Fon_1_3.svg. The
// search covers subdirectories and stops at the first hit.
bool HasSvg(const fs::path& artDir, const std::string& name) {
  for (const auto& entry : fs::recursive_directory_iterator(artDir)) {
    if (entry.path().filename() == name + ".svg") return true;
  }
  return false;
}

// The content dictionaries of one load. Records never change after loading,
// so later tests put the same handles back instead of reading the files again.
struct LoadedContent {
  // The initializers copy the handles GameManager holds at the moment of construction, so an
  // instance must be made right after a load. A dictionary added to GameManager needs both a field
  // here and a line in Install, or it is lost from the second load on.
  decltype(GameManager::CharacteristicsText) Characteristics = GameManager::CharacteristicsText;
  decltype(GameManager::LocalizeText) Localize = GameManager::LocalizeText;
  decltype(GameManager::GameEventsText) Events = GameManager::GameEventsText;
  decltype(GameManager::TitlesText) Titles = GameManager::TitlesText;
  decltype(GameManager::ItemsText) Items = GameManager::ItemsText;
  decltype(GameManager::SkillsText) Skills = GameManager::SkillsText;
  decltype(GameManager::PathsText) Paths = GameManager::PathsText;
  decltype(GameManager::StatusesText) Statuses = GameManager::StatusesText;
  decltype(GameManager::GameFinalInfoText) FinalInfo = GameManager::GameFinalInfoText;
  decltype(GameManager::CharactersText) Characters = GameManager::CharactersText;
  decltype(GameManager::ChapterEndsText) ChapterEnds = GameManager::ChapterEndsText;
  decltype(GameManager::GameFinalsText) Finals = GameManager::GameFinalsText;
  decltype(GameManager::CardsText) Cards = GameManager::CardsText;

  // Copies instead of moving, since the same snapshot serves each later load.
  void Install() const {
    GameManager::CharacteristicsText = Characteristics;
    GameManager::LocalizeText = Localize;
    GameManager::GameEventsText = Events;
    GameManager::TitlesText = Titles;
    GameManager::ItemsText = Items;
    GameManager::SkillsText = Skills;
    GameManager::PathsText = Paths;
    GameManager::StatusesText = Statuses;
    GameManager::GameFinalInfoText = FinalInfo;
    GameManager::CharactersText = Characters;
    GameManager::ChapterEndsText = ChapterEnds;
    GameManager::GameFinalsText = Finals;
    GameManager::CardsText = Cards;
  }
};

}  // namespace

ShippedStory LoadShippedStory() {
  // Both statics are filled at the end of the first successful load. If that load throws, loaded
  // stays empty and the next call reads the files again.
  static std::optional<ShippedStory> loaded;
  static std::optional<LoadedContent> content;
  if (loaded) {
    // The dictionaries go back before the story is returned, because the story alone does not hold
    // the content. The caller gets a copy and can change it without touching the kept one.
    content->Install();
    return *loaded;
  }
  ShippedStory story;
  const fs::path source = QUENWICK_SOURCE_DIR;
  story.ContentDir = source / "assets" / "content";
  story.ArtDir = source / "assets" / "art";
  story.BuiltPicturesDir = fs::path(QUENWICK_BINARY_DIR) / "assets" / "pictures";
  story.Game = nlohmann::json::parse(ReadFile(source / "assets" / "game.json"));

  std::vector<TextResource> files;
  // The iterator gives the files in no fixed order and does not enter subdirectories. The loader
  // sees the bare file name, without its directory.
  for (const auto& entry : fs::directory_iterator(story.ContentDir)) {
    files.push_back({entry.path().filename().string(), ReadFile(entry.path())});
  }
  LangSystem loader;
  AssignContentFiles(std::move(files), loader);
  // The game's own interface texts come with every story.
  for (const auto& entry : fs::directory_iterator(source / "assets" / "interface")) {
    loader.InterfaceLocalizationFiles.push_back({entry.path().filename().string(), ReadFile(entry.path())});
  }
  // Runs once the content and the interface files are both on the loader. The faults are copied
  // out because the loader ends with this function.
  loader.Load();
  story.Faults = loader.Faults;
  // Takes the snapshot from what Load has just put into GameManager. It comes before loaded is
  // set, since a set loaded promises the early return that content is there.
  content.emplace();
  loaded = story;
  return story;
}

// The order of the passes decides which reason is kept: HERO_5 as a speaker in the first pass ends
// up as "character" if the character table also has it.
Needs KeysTheGameBuilds(const ShippedStory& story) {
  Needs needs;
  NeedEventKeys(needs);
  NeedEffectKeys(needs);
  NeedBookKeys(needs);
  NeedSceneKeys(story.Game, needs);
  return needs;
}

Needs PicturesTheGameNames(const ShippedStory& story) {
  Needs needs;
  // With Fon_7.svg in the art directory, background 7 asks for Fon_7; without it, for Fon_7_3. A
  // background with neither is therefore reported under its back layer's name.
  auto background = [&needs, &story](int32_t n, const std::string& why) {
    const std::string name = "Fon_" + std::to_string(n);
    // A background is one picture or three layers of which the back one is required.
    needs[HasSvg(story.ArtDir, name) ? name : name + "_3"] = why;
  };
  for (const auto& [eventNum, event] : *GameManager::GameEventsText) {
    if (event->Location > 0) background(event->Location, "event " + std::to_string(eventNum));
    for (const auto& [answerNum, answer] : event->GameEventsAnswersText) {
      needs[answer->AnswerImage] = "card face of answer " + std::to_string(answerNum);
      // A face without an entry in CardsText counts as not animated, and the contains check keeps
      // at from throwing on it. An animated card needs its plain picture and both numbered ones.
      if (GameManager::CardsText->contains(answer->AnswerImage) &&
          GameManager::CardsText->at(answer->AnswerImage)->AnimType > 0) {
        needs[answer->AnswerImage + "_1"] = "first frame or layer of an animated card";
        needs[answer->AnswerImage + "_2"] = "second frame or layer of an animated card";
      }
    }
  }
  for (const auto& [c, characteristic] : *GameManager::CharacteristicsText) {
    needs["AddParameter_" + std::to_string(c)] = "gain icon";
    needs["RemoveParameter_" + std::to_string(c)] = "loss icon";
    if (characteristic->IsDeath == 1) background(characteristic->DeathFon, "death background");
  }
  for (int32_t item : *GameManager::ItemsText) needs["ITEM_" + std::to_string(item)] = "item";
  for (const auto& [skill, times] : *GameManager::SkillsText) needs["SKILL_" + std::to_string(skill)] = "skill";
  for (const auto& [title, times] : *GameManager::TitlesText) needs["TITLE_" + std::to_string(title)] = "title";
  for (const auto& [hero, known] : *GameManager::CharactersText) needs["HERO_" + std::to_string(hero)] = "portrait";
  for (const auto& [end, picture] : *GameManager::ChapterEndsText) {
    // Several chapter ends can share a picture: end 2 with picture 5 needs ChapterEnd_5_1, and
    // with picture 0 it falls back to its own number, ChapterEnd_2_1.
    needs["ChapterEnd_" + std::to_string(picture > 0 ? picture : end) + "_1"] = "chapter end";
  }
  for (int32_t final : *GameManager::GameFinalsText) {
    needs["GameFinal_" + std::to_string(final) + "_1"] = "game final";
    needs["ENDING_" + std::to_string(final)] = "book, endings tab";
  }
  for (const char* name : {"Card_stub", "Card_0", "NO_TITLE", "UNKNOWN_TITLE"}) needs[name] = "screen picture";
  for (const auto& fon : story.Game.at("MainMenu").at("Fons")) background(fon.get<int>(), "main menu");
  const auto& maps = story.Game.at("Maps");
  for (const char* list : {"HeroFigures", "OpenedPathSprites", "ClosedPathSprites"}) {
    for (const auto& name : maps.at(list)) needs[name.get<std::string>()] = std::string("map ") + list;
  }
  needs[maps.at("PointPicture").get<std::string>()] = "map point";
  for (const auto& [state, name] : maps.at("GatePictures").items()) needs[name.get<std::string>()] = "map gate";
  for (const auto& map : maps.at("List")) {
    needs[map.at("Picture").get<std::string>()] = "map";
    for (const char* list : {"Buildings", "Creatures"}) {
      for (const auto& object : map.at(list)) needs[object.at("Picture").get<std::string>()] = "map object";
    }
  }
  // The interface table maps a role to a picture name. The role goes into the reason, so a failure
  // tells which entry to look at.
  for (const auto& [role, name] : story.Game.at("Interface").items()) needs[name.get<std::string>()] = "screen " + role;
  for (const auto& weather : story.Game.at("WeatherEffects")) {
    needs[weather.at("Picture").get<std::string>()] = "weather effect";
  }
  return needs;
}

std::set<int32_t> EffectOpcodesUsed() {
  std::set<int32_t> used;
  ForEachEffectList([&used](const EffectList& effects, const std::string&) {
    for (const StatScript& effect : effects) used.insert(effect.Key);
  });
  return used;
}

std::set<int32_t> ConditionKeysUsed() {
  std::set<int32_t> used;
  ForEachConditionList([&used](const ConditionList& conditions) {
    // Conditions are groups of key and value pairs. How the groups combine does not matter for
    // collecting keys, so they are flattened.
    for (const auto& group : conditions) {
      for (const StatScript& pair : group) used.insert(pair.Key);
    }
  });
  return used;
}

}  // namespace quenwick::story_test
