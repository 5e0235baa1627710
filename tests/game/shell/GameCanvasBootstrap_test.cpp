#include <map>

#include "core/save/SaveFakes.h"
#include "engine/resources/Resources.h"
#include "game/shell/ShellFixture.h"
#include "support/ScriptedRandom.h"

namespace quenwick::testing {
namespace {

using GameCanvasBootstrapTest = ShellFixture;

TEST_F(GameCanvasBootstrapTest, RegistersItselfShowsThePointerAndHidesTheScreens) {
  GameCanvas& game = Wake();
  EXPECT_EQ(GameManager::CanvasGame, &game);
  // The game opens in the pointer interface.
  EXPECT_TRUE(GameCanvas::GetCursorVisible());
  EXPECT_NE(game.GetNewInput(), nullptr);
  EXPECT_FALSE(SelectOnInput::IsGamepadInterface);
  EXPECT_FALSE(eventPanel->ActiveSelf());
  EXPECT_FALSE(game.MenuPanel->ActiveSelf());
  EXPECT_FALSE(game.SettingsPanel->ActiveSelf());
  // Before the first frame the main menu opens (no bundle to download).
  EXPECT_FALSE(game.MainMenuPanel->ActiveSelf());
  RunFor(0.02);
  EXPECT_TRUE(game.MainMenuPanel->ActiveSelf());
  EXPECT_TRUE(UIManager::CheckIsHighInterface(game.MainMenuPanel));
}

TEST_F(GameCanvasBootstrapTest, ScreenMetricsAndTheScalerMatch) {
  const struct {
    int Width, Height;
    float Match;
    float RatioX, RatioY, RatioXInverted, RatioYInverted;
  } cases[] = {
      // 4:3 fits by width and is narrower than the reference.
      {1024, 768, 0.0f, 0.75f, 0.75f, 1.3333334f, 1.3333334f},
      {1920, 1080, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
      // Exactly 1.44 already fits by height.
      {1440, 1000, 1.0f, 0.81f, 0.81f, 1.2345679f, 1.2345679f},
      // 21:9 is wider: only the x ratios leave 1.
      {2520, 1080, 1.0f, 1.3125f, 1.0f, 0.7619048f, 1.0f},
  };
  for (const auto& row : cases) {
    display = {row.Width, row.Height};
    GameCanvas& game = Wake(false);
    EXPECT_EQ(GameManager::ScreenWidth, row.Width);
    EXPECT_EQ(GameManager::ScreenHeight, row.Height);
    EXPECT_FLOAT_EQ(scaler->MatchWidthOrHeight, row.Match) << row.Width << "x" << row.Height;
    EXPECT_FLOAT_EQ(GameManager::ScreenRatioX, row.RatioX) << row.Width << "x" << row.Height;
    EXPECT_FLOAT_EQ(GameManager::ScreenRatioY, row.RatioY) << row.Width << "x" << row.Height;
    EXPECT_FLOAT_EQ(GameManager::ScreenRatioXInverted, row.RatioXInverted) << row.Width << "x" << row.Height;
    EXPECT_FLOAT_EQ(GameManager::ScreenRatioYInverted, row.RatioYInverted) << row.Width << "x" << row.Height;
    EXPECT_FLOAT_EQ(GameManager::ScreenSize, static_cast<float>(row.Width) / static_cast<float>(row.Height));
    root->Destroy();
    scene.ProcessDestroyed();
    root = scene.CreateRoot("Canvas");
    root->SetActive(false);
    (void)game;
  }
}

TEST_F(GameCanvasBootstrapTest, StoredScreenSizeWinsOverTheDisplay) {
  auto store = std::make_shared<MemoryPrefsStore>();
  store->Values["ScreenWidth"] = int32_t{1024};
  store->Values["ScreenHeight"] = int32_t{768};
  SaveLoadScript::Store = store;
  Wake(false);
  EXPECT_EQ(GameManager::ScreenWidth, 1024);
  EXPECT_EQ(GameManager::ScreenHeight, 768);
  EXPECT_FLOAT_EQ(scaler->MatchWidthOrHeight, 0.0f);
  EXPECT_TRUE(store->WrittenKeys.empty()) << "the game never writes the screen size";
}

class FakePictures : public PictureLookup {
 public:
  std::map<std::string, engine::Sprite> Pictures;
  std::vector<std::string> Asked;
  engine::Sprite Find(const std::string& name) override {
    Asked.push_back(name);
    auto found = Pictures.find(name);
    return found == Pictures.end() ? nullptr : found->second;
  }
};

engine::Sprite Picture(const std::string& name) { return engine::Picture::Solid(name, 1, 1, 0xffffffffu); }

TEST_F(GameCanvasBootstrapTest, GetSpriteLooksUpLanguageFirstBuiltInBeforeBundleAndCaches) {
  GameCanvas& game = Wake(false);
  auto builtIn = std::make_shared<FakePictures>();
  auto bundle = std::make_shared<FakePictures>();
  game.Resources = builtIn;
  SaveLoadScript::NodesData->Language = "ru_RU";
  builtIn->Pictures["Fon_1"] = Picture("Fon_1");
  builtIn->Pictures["Fon_1_ru_RU"] = Picture("Fon_1_ru_RU");
  builtIn->Pictures["Card_stub"] = Picture("Card_stub");
  bundle->Pictures["Card_stub"] = Picture("bundle Card_stub");
  bundle->Pictures["ITEM_3_ru_RU"] = Picture("bundle ITEM_3_ru_RU");
  bundle->Pictures["ITEM_3"] = Picture("bundle ITEM_3");

  EXPECT_EQ(game.GetSprite("Fon_1")->Name(), "Fon_1_ru_RU");
  EXPECT_EQ(game.GetSprite("Card_stub")->Name(), "Card_stub");

  // Before the bundle arrives a bundle picture is missing, and stays so.
  EXPECT_EQ(game.GetSprite("ITEM_3"), nullptr);
  GameCanvas::Bundle = bundle;
  EXPECT_EQ(game.GetSprite("ITEM_3"), nullptr);
  EXPECT_EQ(game.GetSprite("ITEM_3_x"), nullptr);
  EXPECT_EQ(bundle->Asked, (std::vector<std::string>{"ITEM_3_x_ru_RU", "ITEM_3_x"}));
  bundle->Pictures["SKILL_1"] = Picture("bundle SKILL_1");
  EXPECT_EQ(game.GetSprite("SKILL_1")->Name(), "bundle SKILL_1");

  // Every name went to storage once; a second ask, found or missing, is a cache hit.
  builtIn->Asked.clear();
  bundle->Asked.clear();
  SaveLoadScript::NodesData->Language = "en_US";
  EXPECT_EQ(game.GetSprite("Fon_1")->Name(), "Fon_1_ru_RU");
  EXPECT_EQ(game.GetSprite("ITEM_3_x"), nullptr);
  EXPECT_TRUE(builtIn->Asked.empty());
  EXPECT_TRUE(bundle->Asked.empty());
}

TEST_F(GameCanvasBootstrapTest, ShuffleIsFisherYatesOnTheGameRandomSource) {
  GameCanvas& game = Wake(false);
  auto random = std::make_shared<ScriptedRandom>(std::initializer_list<int32_t>{0, 2, 0});
  RandomSource::Install(random);
  auto answers = [](std::initializer_list<int> nums) {
    std::vector<std::shared_ptr<GameEventsAnswers>> list;
    for (int num : nums) list.push_back(std::make_shared<GameEventsAnswers>(num, "", false, "", ""));
    return list;
  };
  auto numbers = [](const std::vector<std::shared_ptr<GameEventsAnswers>>& list) {
    std::vector<int> nums;
    for (const auto& answer : list) nums.push_back(answer->AnswerNum);
    return nums;
  };
  auto list = answers({1, 2, 3, 4});
  // n=4: k=0 swaps 0,3; n=3: k=2 stays; n=2: k=0 swaps 0,1.
  game.Services.ShuffleAnswers(list);
  EXPECT_EQ(numbers(list), (std::vector<int>{2, 4, 3, 1}));
  EXPECT_EQ(random->Draws, 3);

  auto empty = answers({});
  auto one = answers({7});
  game.Services.ShuffleAnswers(empty);
  game.Services.ShuffleAnswers(one);
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(numbers(one), std::vector<int>{7});
  EXPECT_EQ(random->Draws, 3) << "nothing to shuffle draws nothing";
}

TEST_F(GameCanvasBootstrapTest, PadPressShowsPadHintsAndTouchHidesThem) {
  engine::Node* padHint = Panel("PadHint");
  engine::Node* keyHint = Panel("KeyHint");
  configure = [&](GameCanvas& game) {
    game.GamepadButtons = {padHint, nullptr};
    game.KeyboardButtons = {keyHint};
  };
  Wake(false);
  EXPECT_FALSE(padHint->ActiveSelf());
  EXPECT_FALSE(keyHint->ActiveSelf());

  RunFor(0.02);
  EXPECT_FALSE(SelectOnInput::IsGamepadInterface) << "a connected pad nobody touches changes nothing";
  devices.ConnectFedGamepad();
  RunFor(0.02);
  EXPECT_FALSE(SelectOnInput::IsGamepadInterface);

  devices.FeedGamepadButton(SDL_CONTROLLER_BUTTON_A, true);
  RunFor(0.02);
  EXPECT_TRUE(SelectOnInput::IsGamepadInterface);
  EXPECT_TRUE(padHint->ActiveSelf());
  EXPECT_FALSE(keyHint->ActiveSelf()) << "keyboard hints stay hidden";
  devices.FeedGamepadButton(SDL_CONTROLLER_BUTTON_A, false);

  devices.Touchscreen.Connected = true;
  devices.FeedTouch(0, true, {100, 100});
  RunFor(0.02);
  EXPECT_FALSE(SelectOnInput::IsGamepadInterface);
  EXPECT_FALSE(padHint->ActiveSelf());
  devices.FeedTouch(0, false, {100, 100});

  // A stick pushed counts as much as a button.
  devices.FeedGamepadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.5f);
  RunFor(0.02);
  EXPECT_TRUE(SelectOnInput::IsGamepadInterface);
}

// The pointer shows while the mouse or a finger drives the game and hides
// while a pad does; moving or clicking the mouse hands the game back to it.
TEST_F(GameCanvasBootstrapTest, ThePointerShowsInThePointerInterfaceAndTheMouseLeavesThePadInterface) {
  Wake(false);
  EXPECT_TRUE(GameCanvas::GetCursorVisible()) << "the game opens in the pointer interface";
  devices.ConnectFedGamepad();
  devices.FeedGamepadButton(SDL_CONTROLLER_BUTTON_A, true);
  RunFor(0.02);
  ASSERT_TRUE(SelectOnInput::IsGamepadInterface);
  EXPECT_FALSE(GameCanvas::GetCursorVisible());
  devices.FeedGamepadButton(SDL_CONTROLLER_BUTTON_A, false);
  RunFor(0.04);
  EXPECT_TRUE(SelectOnInput::IsGamepadInterface) << "a mouse lying still changes nothing";

  devices.FeedMousePosition({300, 200});
  RunFor(0.02);
  EXPECT_FALSE(SelectOnInput::IsGamepadInterface);
  EXPECT_TRUE(GameCanvas::GetCursorVisible());

  devices.FeedGamepadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.5f);
  RunFor(0.02);
  devices.FeedGamepadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.0f);
  RunFor(0.02);
  ASSERT_TRUE(SelectOnInput::IsGamepadInterface);
  EXPECT_FALSE(GameCanvas::GetCursorVisible());
  // A click where the pointer already is counts as much as a movement.
  devices.FeedMouseButton(engine::MouseButton::Left, true);
  RunFor(0.02);
  devices.FeedMouseButton(engine::MouseButton::Left, false);
  EXPECT_FALSE(SelectOnInput::IsGamepadInterface);
  EXPECT_TRUE(GameCanvas::GetCursorVisible());
}

// The pointer's picture is the painted quill: 32x32, its ink and gold drawn,
// its click point (the top left) on the nib.
TEST(PointerPicture, TheShippedPointerIsAPainted32PixelQuill) {
  ASSERT_TRUE(engine::Resources::MountBuiltIn(engine::Resources::DefaultBuiltInFolder()));
  const engine::Sprite picture = engine::Resources::LoadPicture("UI_cursor");
  ASSERT_NE(picture, nullptr);
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(picture->Surface(), SDL_PIXELFORMAT_RGBA32, 0);
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->w, 32);
  EXPECT_EQ(surface->h, 32);
  int opaque = 0, gold = 0, ink = 0;
  bool nib = false;
  for (int y = 0; y < surface->h; ++y) {
    for (int x = 0; x < surface->w; ++x) {
      const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
      if (p[3] < 200) continue;
      ++opaque;
      if (p[0] > 170 && p[1] > 130 && p[2] < 110) ++gold;
      if (p[0] < 70 && p[1] < 50 && p[2] < 40) ++ink;
      if (x <= 3 && y <= 3) nib = true;
    }
  }
  SDL_FreeSurface(surface);
  engine::Resources::Shutdown();
  EXPECT_GT(opaque, 32 * 32 / 5);
  EXPECT_GT(gold, 4);
  EXPECT_GT(ink, 20);
  EXPECT_TRUE(nib) << "the click point is on the picture";
}

TEST_F(GameCanvasBootstrapTest, AccessorsOfListsAndMaps) {
  GameCanvas& game = Wake();
  engine::Sprite up = Picture("Up");
  game.IconsCharacteristicsAdd = {up};
  EXPECT_EQ(game.GetIconsCharacteristicsAdd(0), up);
  EXPECT_EQ(game.GetIconsCharacteristicsAdd(1), nullptr);
  EXPECT_EQ(game.GetIconsCharacteristicsAdd(-1), nullptr);
  EXPECT_EQ(game.GetIconsCharacteristicsRemove(0), nullptr);
  GameManager::MapType = MapTypes::MovingPointsMap;
  EXPECT_EQ(game.GetMapPanel(), game.MapMovingPointsPanel);
  GameManager::MapType = MapTypes::ChapterMap;
  EXPECT_EQ(game.GetMapPanel(), game.MapChaptersPanel);
  EXPECT_EQ(game.CardOpenedColor, (CardColor{68, 126, 13, 255}));
  GameCanvas::SetCursorVisible(true);
  EXPECT_TRUE(GameCanvas::GetCursorVisible());
}

}  // namespace
}  // namespace quenwick::testing
