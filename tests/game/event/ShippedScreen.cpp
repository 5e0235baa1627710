#include "ShippedScreen.h"

#include <unistd.h>

#include "core/rules/RandomSource.h"
#include "core/save/SaveLoadScript.h"
#include "engine/app/Time.h"
#include "engine/resources/Resources.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/event/BigCardScript.h"
#include "game/shell/GameCanvas.h"

namespace quenwick::testing {

namespace fs = std::filesystem;

void ShippedScreenTest::SetUp() {
  GameScene::ForgetState();
  RandomSource::Seed(7);
  ASSERT_TRUE(engine::Resources::MountBuiltIn(engine::Resources::DefaultBuiltInFolder()));
  engine::TextMeasurer::SetCurrent(&fonts);
  data = fs::temp_directory_path() / ("quenwick-shipped-screen-" + std::to_string(::getpid()));
  fs::remove_all(data);
  fs::create_directories(data);
  store = GamePrefsStore::InstallForSaves(data);
  SaveLoadScript::DeviceLanguage = [] { return std::string("en"); };
  GameSceneOptions options;
  options.Audio = &audio;
  options.NewGame = true;
  options.ContentFolder = ContentFolder;
  game = GameScene::Build(scene, options);
  game->Canvas->DisplaySize = [this] { return std::pair{static_cast<int>(Window.X), static_cast<int>(Window.Y)}; };
  game->Canvas->Devices = &input.Devices;
  loop.OnFrameStart([this] {
    input.Update();
    keys.ReleasePressed();
  });
  game->Start();
  RunFor(3.0);
}

void ShippedScreenTest::TearDown() {
  scene.Routines().StopAll();
  game.reset();
  store.reset();
  GameScene::ForgetState();
  RandomSource::Install(nullptr);
  engine::TextMeasurer::SetCurrent(nullptr);
  engine::Resources::Shutdown();
  fs::remove_all(data);
}

void ShippedScreenTest::RunFor(double seconds) {
  const int frames = static_cast<int>(seconds / engine::Time::FIXED_DELTA_TIME + 0.5);
  for (int i = 0; i < frames; ++i) {
    clock.Advance(engine::Time::FIXED_DELTA_TIME);
    scene.Layout(Window);
    loop.Tick();
  }
}

void ShippedScreenTest::Press(const char* key) {
  ASSERT_TRUE(keys.PressKey(key));
  RunFor(engine::Time::FIXED_DELTA_TIME * 2);
}

void ShippedScreenTest::PointAt(engine::Vec2 pixel) {
  input.Devices.FeedMousePosition({pixel.X, pixel.Y});
  events.PointerMove(pixel);
  RunFor(engine::Time::FIXED_DELTA_TIME);
}

void ShippedScreenTest::Click(engine::Vec2 pixel) {
  PointAt(pixel);
  input.Devices.FeedMouseButton(engine::MouseButton::Left, true);
  events.PointerDown(pixel);
  RunFor(engine::Time::FIXED_DELTA_TIME);
  input.Devices.FeedMouseButton(engine::MouseButton::Left, false);
  events.PointerUp(pixel);
  RunFor(engine::Time::FIXED_DELTA_TIME * 2);
}

CardScript* ShippedScreenTest::CardOf(int answerNum) {
  for (CardScript* card : game->Event.Cards) {
    if (card->GetNode()->ActiveSelf() && card->GetAnswer() != nullptr && card->GetAnswer()->AnswerNum == answerNum)
      return card;
  }
  return nullptr;
}

void ShippedScreenTest::Pick(CardScript* card) {
  ASSERT_NE(card, nullptr);
  card->AnswerButton();
  RunFor(1.5);
}

void ShippedScreenTest::Next() {
  Screen().NextEventButton(false);
  RunFor(3.0);
}

engine::DrawList ShippedScreenTest::Drawn() {
  scene.Layout(Window);
  engine::DrawList list;
  scene.BuildDrawList(list);
  return list;
}

std::vector<std::string> ShownPieces(engine::Node* root, const engine::Node* skip) {
  std::vector<std::string> pieces;
  auto walk = [&](auto&& self, engine::Node* node) -> void {
    if (node == nullptr || !node->ActiveSelf() || node == skip) return;
    if (auto* text = node->GetBehaviour<engine::TextGraphic>(); text != nullptr && !text->Content.empty()) {
      pieces.push_back(node->Name + ": " + text->Content);
    }
    if (auto* image = node->GetBehaviour<engine::Image>(); image != nullptr && image->Picture != nullptr) {
      pieces.push_back(node->Name + ": " + image->Picture->Name());
    }
    for (std::size_t i = 0; i < node->ChildCount(); ++i) self(self, node->Child(i));
  };
  walk(walk, root);
  return pieces;
}

}  // namespace quenwick::testing
