// The event screen's services answered by the real root canvas and interface stack.
#include "../shell/ShellFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/event/BugPanel.h"
#include "game/shell/ScreenServices.h"

namespace quenwick::testing {
namespace {

class NamedPictures : public PictureLookup {
 public:
  engine::Sprite Find(const std::string& name) override {
    return name == "Card" ? engine::Picture::Solid(name, 2, 2, 0xffffffff) : nullptr;
  }
};

class CanvasServicesTest : public ShellFixture {};

TEST_F(CanvasServicesTest, PicturesColoursPadFlagAndTheInterfaceStack) {
  configure = [](GameCanvas& c) {
    c.Resources = std::make_shared<NamedPictures>();
    c.CardOpenedColor = {10, 20, 30, 255};
    c.RichTextFonts = {"Serif"};
  };
  Wake();
  ScreenServices& services = canvas->Services;
  EXPECT_NE(services.GetSprite("Card"), nullptr);
  EXPECT_EQ(services.GetSprite("Missing"), nullptr);
  EXPECT_FLOAT_EQ(services.CardOpenedColor().G, 20.0f / 255.0f);
  EXPECT_EQ(services.RichTextFonts(), (std::vector<std::string>{"Serif"}));
  EXPECT_FALSE(services.IsGamepadInterface());
  SelectOnInput::IsGamepadInterface = true;
  EXPECT_TRUE(services.IsGamepadInterface());

  engine::Node* bug = Panel("Bug");
  bug->SetActive(false);
  services.OpenInterface(bug);
  EXPECT_TRUE(bug->ActiveSelf());
  EXPECT_TRUE(UIManager::CheckIsHighInterface(bug));
  services.CloseInterface(bug);
  EXPECT_FALSE(bug->ActiveSelf());
}

}  // namespace
}  // namespace quenwick::testing
