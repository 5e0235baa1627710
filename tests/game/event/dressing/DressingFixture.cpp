/*
 * Builds the event screen alone from its assembly functions and drives it on a manual clock. The
 * static game state is reset and refilled before the screen is assembled, and reset again once the
 * scene is gone, so one test leaves nothing for the next. A test then adds events and pictures,
 * lays an event out, and advances frames to watch the result.
 */
#include "DressingFixture.h"

#include <fstream>
#include <sstream>

#include "engine/app/Time.h"
#include "game/scene/WeatherAssembly.h"

namespace quenwick::testing {

namespace {

// A file that cannot be opened reads as an empty string; parsing that as JSON throws.
std::string ReadSource(const std::string& relative) {
  std::ifstream in(std::string(QUENWICK_SOURCE_DIR) + "/" + relative, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// A name outside Sprites gives null, even if it was cached earlier. Others get one solid picture
// on first request and the same pointer afterwards.
engine::Sprite DressingServices::GetSprite(const std::string& name) {
  if (!Sprites.contains(name)) return nullptr;
  auto& cached = _cache[name];
  if (!cached) cached = engine::Picture::Solid(name, 4, 4, 0xffffffff);
  return cached;
}

nlohmann::json DressingFixture::ShippedSettings() { return nlohmann::json::parse(ReadSource("assets/game.json")); }

std::shared_ptr<const engine::AnimatorController> DressingFixture::ShippedController(const std::string& name) {
  // Static, so one library serves every test in the process. Its paths are relative to assets.
  static engine::AnimatorControllerLibrary library(
      [](const std::string& path) -> std::optional<std::string> { return ReadSource("assets/" + path); });
  return library.Get(name);
}

void DressingFixture::SetUp() {
  engine::Time::ResetForTests();
  GameManager::ResetForTests();
  SaveLoadScript::ResetForTests();
  CardScript::PressedCardNum = 0;
  GameManager::GameEventsText = std::make_shared<ContentMap<GameEvents>>();
  GameManager::LocalizeText = std::make_shared<LocalizeTextMap>();
  GameManager::CharacteristicsText = std::make_shared<ContentMap<Characteristics>>();
  GameManager::MapType = MapTypes::MovingPointsMap;
  SaveLoadScript::Nodes = std::make_shared<NodesV2>();
  SaveLoadScript::NodesData = std::make_shared<NodesDataV1>();
  SaveLoadScript::NodesData->Language = "en_US";
  SaveLoadScript::NodesData->WeatherEffects = true;
  SaveLoadScript::NodesData->FonAnimations = true;
  RandomSource::Install(std::make_shared<SeededRandom>(7));

  Look.Picture = [this](const std::string& name) { return Services.GetSprite(name); };
  // The shipped card turns, background and fog animations; the rest is not
  // what these tests look at.
  Look.Controller = [](const std::string& name) -> std::shared_ptr<const engine::AnimatorController> {
    if (name == "Card" || name == "Background" || name == "WeatherFog") return ShippedController(name);
    return nullptr;
  };
  // Named before the assembly below, because Look.Picture answers null for names not in this set.
  Services.Sprites = {"Weather_rain", "Weather_fog", "Weather_firefly", "Weather_snow"};

  Scene = std::make_unique<engine::Scene>();
  engine::Node* canvas = Scene->CreateRoot("Canvas");
  Parts = BuildEventScreen(canvas, Look, Services);
  UI = Parts.UI;
  Services.Weather = BuildWeatherEffects(Parts.Screen, Look, ShippedSettings().at("WeatherEffects"));
  Loop = std::make_unique<engine::MainLoop>(*Scene, Clock);
}

void DressingFixture::TearDown() {
  // The loop was built on *Scene, so it goes first.
  Loop.reset();
  Scene.reset();
  RandomSource::Install(nullptr);
  GameManager::ResetForTests();
  SaveLoadScript::ResetForTests();
  CardScript::PressedCardNum = 0;
}

// Answer ids are num * 10 + a: event 2 with three answers gets 21, 22 and 23. Up to ten answers,
// ids of different events stay apart; an eleventh of event 1 would be 21 as well.
void DressingFixture::Event(int num, int location, const std::string& effects, int animation, int answers) {
  auto event = std::make_shared<GameEvents>(num, location, effects, animation, 0, 0, "", "");
  (*GameManager::GameEventsText)[num] = event;
  const std::string key = "EVENT_" + std::to_string(num);
  (*GameManager::LocalizeText)[key]["en_US"] = "Event " + std::to_string(num);
  for (int a = 1; a <= answers; ++a) {
    auto answer = std::make_shared<GameEventsAnswers>(num * 10 + a, "Card", false, "", "");
    answer->GameEventsAnswerResultsText.push_back(std::make_shared<GameEventsAnswerResults>(num * 10 + a, 0, "", ""));
    event->GameEventsAnswersText[num * 10 + a] = answer;
    (*GameManager::LocalizeText)[key + "_ANSWER_" + std::to_string(num * 10 + a)]["en_US"] = "Answer";
  }
}

void DressingFixture::Layered(int location) {
  const std::string name = "Fon_" + std::to_string(location);
  for (const char* suffix : {"_3", "_2", "_1"}) Services.Sprites.insert(name + suffix);
}

void DressingFixture::Open(int eventNum) {
  Parts.Screen->SetActive(true);
  Run(1.0 / 60.0);
  GameManager::CurrentEventNum = eventNum;
  UI->SetEvent(true, false);
}

void DressingFixture::Next(int eventNum) {
  // Saved first, as the next line overwrites the current number.
  GameManager::PreviousEventNum = GameManager::CurrentEventNum;
  GameManager::CurrentEventNum = eventNum;
  UI->SetEvent(false, false);
}

void DressingFixture::Run(double seconds) {
  const double step = 1.0 / 60.0;
  // Rounds up to whole frames: 0.1 is six, 0.01 is one. The small slack keeps rounding in the sum
  // from adding a frame.
  for (double done = 0.0; done < seconds - 1e-9; done += step) {
    Clock.Advance(step);
    Loop->Tick();
  }
}

std::string DressingFixture::PictureName(const engine::Image* image) {
  return image != nullptr && image->Picture != nullptr ? image->Picture->Name() : "";
}

}  // namespace quenwick::testing
