/*
 * Opens the scene on the endings story and supplies the steps and readings the ending tests are
 * written in. SetUp lets two seconds pass, then requires event 1 with control unblocked as the
 * starting point. The steps feed input or set state, RunFor plays the frames that follow, and the
 * readings look straight at the live scene.
 */
#include "EndingsTest.h"

#include <algorithm>
#include <filesystem>

#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/event/UIScript.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/UIManager.h"

namespace quenwick::testing {

void EndingsTest::SetUp() {
  SceneSetup setup;
  setup.Content = std::filesystem::path(QUENWICK_TEST_DIR) / "story";
  // Checked before the scene starts, so a story that failed to load is reported with its own error
  // text.
  setup.BeforeStart = [](GameScene& scene) { ASSERT_TRUE(scene.ContentError.empty()) << scene.ContentError; };
  setup.Settle = 2.0;
  SceneTest::Open(setup);
  ASSERT_EQ(GameManager::GameState, States::Game);
  ASSERT_EQ(GameManager::CurrentEventNum, 1);
  ASSERT_FALSE(GameManager::ControlBlocked);
}

void EndingsTest::Click() { MouseClick(); }

void EndingsTest::PickTheChaptersLastAnswer() {
  Tap("Return");
  RunFor(1.5);
  ASSERT_EQ(GameManager::ChapterEndNum, 3);
  ASSERT_EQ(SaveLoadScript::Nodes->NewMapPath, 2);
  ASSERT_TRUE(game->Event.UI->NextEventBtn->ActiveSelf());
}

// The number is set before the press. No frame runs here, so callers follow with RunFor before
// they measure a fade.
void EndingsTest::StartFinal(int num) {
  GameManager::GameFinalNum = num;
  game->Event.UI->NextEventButton(false);
}

float EndingsTest::PanelAlpha() { return EndingNode()->GetBehaviour<engine::FadeGroup>()->Alpha; }
float EndingsTest::TextAlpha() { return Ending().TextBG->Alpha; }
float EndingsTest::InfoAlpha() { return Ending().FinalInfoBG->Alpha; }
float EndingsTest::CreditsAlpha() { return Ending().CreditsBG->Alpha; }
float EndingsTest::DarknessAlpha() { return game->Canvas->Fades.Darkness->GetBehaviour<engine::FadeGroup>()->Alpha; }
const std::string& EndingsTest::Page() { return Ending().FinalText->Content; }
const std::string& EndingsTest::InfoText() { return Ending().FinalInfoText->Content; }

// A null image and an image without a picture both give "(none)", so a comparison fails with
// readable text instead of dereferencing null.
std::string EndingsTest::Picture(const engine::Image* image) const {
  return image != nullptr && image->Picture ? image->Picture->Name() : std::string("(none)");
}

bool EndingsTest::EventScreenOpen() const { return game->Event.Screen->ActiveSelf(); }

bool EndingsTest::EventScreenInStack() const {
  const auto& open = UIManager::_allInterfaces;
  return std::find(open.begin(), open.end(), game->Event.Screen) != open.end();
}

}  // namespace quenwick::testing
