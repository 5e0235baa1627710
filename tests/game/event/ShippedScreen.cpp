/*
 * Brings the game scene up for a test, drives it and reports what it shows. SetUp reads Window and
 * ContentFolder, so a derived fixture sets them first. Pick and Next act and then run frames, so
 * the screen can be read once they return.
 */
#include "ShippedScreen.h"

#include "engine/app/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace quenwick::testing {

void ShippedScreenTest::SetUp() {
  // Set before the scene opens, since texts are measured while it settles.
  engine::TextMeasurer::SetCurrent(&fonts);
  frameSeconds = engine::Time::FIXED_DELTA_TIME;
  SceneSetup setup;
  setup.Content = ContentFolder;
  setup.Saves = SaveStore::Folder;
  setup.ScreenSize = Window;
  setup.Settle = 3.0;
  Open(setup);
}

void ShippedScreenTest::TearDown() {
  SceneTest::TearDown();
  // The measurer points at a member of this fixture, so it is cleared before that member dies, but
  // after the scene is torn down.
  engine::TextMeasurer::SetCurrent(nullptr);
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
  scene->Layout(Window);
  engine::DrawList list;
  scene->BuildDrawList(list);
  return list;
}

std::vector<std::string> ShownPieces(engine::Node* root, const engine::Node* skip) {
  std::vector<std::string> pieces;
  auto walk = [&](auto&& self, engine::Node* node) -> void {
    // An inactive or skipped node drops its whole subtree, not just its own entry.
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
