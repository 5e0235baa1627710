// The event screen's services answered by the shipped scene's root canvas and interface stack.
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/ScreenServices.h"
#include "game/shell/SelectOnInput.h"
#include "game/shell/UIManager.h"
#include "support/SceneFixture.h"

namespace quenwick::testing {
namespace {

// Knows a single name and returns null for the rest, so one lookup can be seen to succeed and
// another to fail without any picture files.
class NamedPictures : public PictureLookup {
 public:
  engine::Sprite Find(const std::string& name) override {
    return name == "Card" ? engine::Picture::Solid(name, 2, 2, 0xffffffff) : nullptr;
  }
};

class CanvasServicesTest : public SceneTest {};

TEST_F(CanvasServicesTest, PicturesColoursPadFlagAndTheInterfaceStack) {
  StoryFolder story;
  story.Hero().Event(1).Answer(1, 1).Result(1, 1, 11, 1);
  OpenStory(story);
  GameCanvas& canvas = *game->Canvas;
  canvas.Resources = std::make_shared<NamedPictures>();
  // Comes after the new lookup is set, so that no sprite found through the earlier one can answer
  // the checks below.
  canvas.ForgetSprites();
  canvas.CardOpenedColor = {10, 20, 30, 255};
  canvas.RichTextFonts = {"Serif"};
  ScreenServices& services = canvas.Services;
  EXPECT_NE(services.GetSprite("Card"), nullptr);
  EXPECT_EQ(services.GetSprite("Missing"), nullptr);
  // The canvas holds colour channels as 0 to 255 and the service gives them as fractions: green 20
  // becomes 20/255, about 0.078.
  EXPECT_FLOAT_EQ(services.CardOpenedColor().G, 20.0f / 255.0f);
  EXPECT_EQ(services.RichTextFonts(), (std::vector<std::string>{"Serif"}));
  EXPECT_FALSE(services.IsGamepadInterface());
  // Set after the services were first asked, so the second answer shows the flag is read on each
  // call.
  SelectOnInput::IsGamepadInterface = true;
  EXPECT_TRUE(services.IsGamepadInterface());

  // The bug panel the screen opens over itself when the story is at fault.
  engine::Node* bug = game->Event.BugNode;
  ASSERT_NE(bug, nullptr);
  ASSERT_FALSE(bug->ActiveSelf());
  services.OpenInterface(bug);
  EXPECT_TRUE(bug->ActiveSelf());
  // Opening must do both: activate the node and make it the interface UIManager reports as high.
  EXPECT_TRUE(UIManager::CheckIsHighInterface(bug));
  services.CloseInterface(bug);
  EXPECT_FALSE(bug->ActiveSelf());
}

}  // namespace
}  // namespace quenwick::testing
