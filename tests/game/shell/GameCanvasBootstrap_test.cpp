// The root canvas of the shipped scene as it wakes: it registers with the
// rules, hides the screens, measures the screen, looks pictures up, and
// follows the input family the player uses.
#include <map>

#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "engine/resources/Resources.h"
#include "engine/ui/CanvasScaler.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/SelectOnInput.h"
#include "game/shell/UIManager.h"
#include "support/SceneFixture.h"
#include "support/ScriptedRandom.h"

namespace quenwick::testing {
namespace {

// The shipped scene on its main menu, over a one-event story.
class GameCanvasBootstrapTest : public SceneTest {
 protected:
  // Written before any scene opens, because OpenMenu hands the story's path to the setup.
  void SetUp() override { story.Hero().Event(1).Answer(1, 1).Result(1, 1, 11, 1).Write(); }
  // Bundle is static and outlives the scene, so a bundle set by one test would otherwise still
  // answer picture lookups in the next.
  void TearDown() override {
    SceneTest::TearDown();
    GameCanvas::Bundle.reset();
  }

  // Overwrites Content and NewGame whatever the caller passed. The other fields, such as
  // FirstFrame, ScreenSize and BeforeStart, are left for the test to choose.
  GameCanvas& OpenMenu(SceneSetup setup = {}) {
    setup.Content = story.Path();
    setup.NewGame = false;
    Open(setup);
    return *game->Canvas;
  }
  engine::CanvasScaler& Scaler() { return *game->Root->GetBehaviour<engine::CanvasScaler>(); }
  engine::InputDevices& Devices() { return input.Devices; }

  StoryFolder story;
};

TEST_F(GameCanvasBootstrapTest, RegistersItselfShowsThePointerAndHidesTheScreens) {
  SceneSetup setup;
  // Holds the scene before its first frame. Otherwise the main menu would already be open and the
  // hidden state checked below could not be seen.
  setup.FirstFrame = false;
  GameCanvas& canvas = OpenMenu(setup);
  EXPECT_EQ(GameManager::CanvasGame, &canvas);
  // The game opens in the pointer interface.
  EXPECT_TRUE(GameCanvas::GetCursorVisible());
  EXPECT_NE(canvas.GetNewInput(), nullptr);
  EXPECT_FALSE(SelectOnInput::IsGamepadInterface);
  EXPECT_FALSE(game->Event.Screen->ActiveSelf());
  EXPECT_FALSE(canvas.MenuPanel->ActiveSelf());
  EXPECT_FALSE(canvas.SettingsPanel->ActiveSelf());
  // On the first frame the main menu opens (no bundle to download).
  EXPECT_FALSE(canvas.MainMenuPanel->ActiveSelf());
  Frame();
  EXPECT_TRUE(canvas.MainMenuPanel->ActiveSelf());
  EXPECT_TRUE(UIManager::CheckIsHighInterface(canvas.MainMenuPanel));
}

// The expected ratios come from comparing the screen's aspect with the 1920x1080 reference.
// 1440x1000 gives 1.44 / 1.7778 = 0.81 on both axes, and the inverse is 1 / 0.81 = 1.2345679.
// 2520x1080 gives 2.3333 / 1.7778 = 1.3125, but only on x, while y stays 1. Match is 0 when the
// canvas fits by width and 1 when it fits by height.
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
  // The metrics are static fields worked out as the scene opens, so each row opens a scene of its
  // own and closes it before the next.
  for (const auto& row : cases) {
    SceneSetup setup;
    setup.ScreenSize = {static_cast<float>(row.Width), static_cast<float>(row.Height)};
    OpenMenu(setup);
    EXPECT_EQ(GameManager::ScreenWidth, row.Width);
    EXPECT_EQ(GameManager::ScreenHeight, row.Height);
    EXPECT_FLOAT_EQ(Scaler().MatchWidthOrHeight, row.Match) << row.Width << "x" << row.Height;
    EXPECT_FLOAT_EQ(GameManager::ScreenRatioX, row.RatioX) << row.Width << "x" << row.Height;
    EXPECT_FLOAT_EQ(GameManager::ScreenRatioY, row.RatioY) << row.Width << "x" << row.Height;
    EXPECT_FLOAT_EQ(GameManager::ScreenRatioXInverted, row.RatioXInverted) << row.Width << "x" << row.Height;
    EXPECT_FLOAT_EQ(GameManager::ScreenRatioYInverted, row.RatioYInverted) << row.Width << "x" << row.Height;
    // ScreenSize holds the aspect ratio, not a length: 1024x768 gives 1.3333. The casts keep the
    // division from being done in integers.
    EXPECT_FLOAT_EQ(GameManager::ScreenSize, static_cast<float>(row.Width) / static_cast<float>(row.Height));
    Close();
  }
}

TEST_F(GameCanvasBootstrapTest, StoredScreenSizeWinsOverTheDisplay) {
  // The store has to be in place and filled before OpenMenu, since the stored size is picked up
  // while the scene opens.
  PrepareSaves(SaveStore::Memory);
  // Planted straight into the map, which does not count as a write, so WritesOf can still be
  // expected to be 0 at the end.
  counting->Ints["ScreenWidth"] = 1024;
  counting->Ints["ScreenHeight"] = 768;
  OpenMenu();
  EXPECT_EQ(GameManager::ScreenWidth, 1024);
  EXPECT_EQ(GameManager::ScreenHeight, 768);
  // A match of 0 is the 4:3 result, so the scaler follows the stored size too and not just the two
  // static fields.
  EXPECT_FLOAT_EQ(Scaler().MatchWidthOrHeight, 0.0f);
  // Lets some frames pass, so that a write made after opening would be caught as well.
  RunFor(0.5);
  EXPECT_EQ(counting->WritesOf("ScreenWidth"), 0) << "the game never writes the screen size";
  EXPECT_EQ(counting->WritesOf("ScreenHeight"), 0);
  EXPECT_EQ(counting->Ints["ScreenWidth"], 1024);
}

// Stands in for either picture source. It keeps the names in the order they were asked, which lets
// a test prove both the lookup order and that a cached name is not asked again.
class FakePictures : public PictureLookup {
 public:
  std::map<std::string, engine::Sprite> Pictures;
  std::vector<std::string> Asked;
  engine::Sprite Find(const std::string& name) override {
    // Logged before the search, so misses are recorded as well as hits.
    Asked.push_back(name);
    auto found = Pictures.find(name);
    return found == Pictures.end() ? nullptr : found->second;
  }
};

// The pixels do not matter here. Tests tell pictures apart by Name, which may differ from the key
// they are stored under, as with "bundle Card_stub" under "Card_stub".
engine::Sprite Picture(const std::string& name) { return engine::Picture::Solid(name, 1, 1, 0xffffffffu); }

TEST_F(GameCanvasBootstrapTest, GetSpriteLooksUpLanguageFirstBuiltInBeforeBundleAndCaches) {
  GameCanvas& canvas = OpenMenu();
  auto builtIn = std::make_shared<FakePictures>();
  auto bundle = std::make_shared<FakePictures>();
  // Replaced only after the scene has opened, when the canvas has already cached pictures from the
  // real source. Those entries have to be dropped before the fake can be trusted to answer.
  canvas.Resources = builtIn;
  // What the menu looked up so far came from the shipped pictures.
  canvas.ForgetSprites();
  // The language becomes a suffix on the name, so "Fon_1" is looked for as "Fon_1_ru_RU" before
  // the plain name.
  SaveLoadScript::NodesData->Language = "ru_RU";
  builtIn->Pictures["Fon_1"] = Picture("Fon_1");
  builtIn->Pictures["Fon_1_ru_RU"] = Picture("Fon_1_ru_RU");
  builtIn->Pictures["Card_stub"] = Picture("Card_stub");
  bundle->Pictures["Card_stub"] = Picture("bundle Card_stub");
  bundle->Pictures["ITEM_3_ru_RU"] = Picture("bundle ITEM_3_ru_RU");
  bundle->Pictures["ITEM_3"] = Picture("bundle ITEM_3");

  EXPECT_EQ(canvas.GetSprite("Fon_1")->Name(), "Fon_1_ru_RU");
  // Neither source has a Russian Card_stub and both have the plain one, so this shows the built-in
  // picture winning over the bundle's.
  EXPECT_EQ(canvas.GetSprite("Card_stub")->Name(), "Card_stub");

  // Before the bundle arrives a bundle picture is missing, and stays so.
  EXPECT_EQ(canvas.GetSprite("ITEM_3"), nullptr);
  GameCanvas::Bundle = bundle;
  // The bundle now holds this picture under both names, yet the earlier miss was cached and still
  // answers. Only ForgetSprites would make the canvas look again.
  EXPECT_EQ(canvas.GetSprite("ITEM_3"), nullptr);
  EXPECT_EQ(canvas.GetSprite("ITEM_3_x"), nullptr);
  // Just two entries: the second ask for ITEM_3 never reached the bundle, and the new name was
  // tried with the language suffix first.
  EXPECT_EQ(bundle->Asked, (std::vector<std::string>{"ITEM_3_x_ru_RU", "ITEM_3_x"}));
  // Added after the bundle was attached but before anyone asked for the name, so no cached miss
  // stands in the way.
  bundle->Pictures["SKILL_1"] = Picture("bundle SKILL_1");
  EXPECT_EQ(canvas.GetSprite("SKILL_1")->Name(), "bundle SKILL_1");

  // Every name went to storage once; a second ask, found or missing, is a cache hit.
  builtIn->Asked.clear();
  bundle->Asked.clear();
  // The cache is keyed by the plain name without the language. After a switch to en_US the Russian
  // picture still comes back, so a language change needs ForgetSprites to take effect.
  SaveLoadScript::NodesData->Language = "en_US";
  EXPECT_EQ(canvas.GetSprite("Fon_1")->Name(), "Fon_1_ru_RU");
  EXPECT_EQ(canvas.GetSprite("ITEM_3_x"), nullptr);
  EXPECT_TRUE(builtIn->Asked.empty());
  EXPECT_TRUE(bundle->Asked.empty());
}

TEST_F(GameCanvasBootstrapTest, ShuffleIsFisherYatesOnTheGameRandomSource) {
  GameCanvas& canvas = OpenMenu();
  // One scripted draw for each step of a four-item list, n = 4, 3 and 2. The last remaining item
  // needs none.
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
  canvas.Services.ShuffleAnswers(list);
  // Traced from 1 2 3 4: swapping 0 and 3 gives 4 2 3 1, k=2 leaves it alone, and swapping 0 and 1
  // gives 2 4 3 1.
  EXPECT_EQ(numbers(list), (std::vector<int>{2, 4, 3, 1}));
  EXPECT_EQ(random->Draws, 3);

  auto empty = answers({});
  auto one = answers({7});
  // The script is used up by now, so lists of zero and one answer must return before asking for a
  // number.
  canvas.Services.ShuffleAnswers(empty);
  canvas.Services.ShuffleAnswers(one);
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(numbers(one), std::vector<int>{7});
  EXPECT_EQ(random->Draws, 3) << "nothing to shuffle draws nothing";
}

TEST_F(GameCanvasBootstrapTest, PadPressShowsPadHintsAndTouchHidesThem) {
  engine::Node* padHint = nullptr;
  engine::Node* keyHint = nullptr;
  SceneSetup setup;
  // The hints have to be on the canvas before it starts, because opening in the pointer interface
  // is what hides them.
  setup.BeforeStart = [&](GameScene& built) {
    padHint = built.Root->AddChild("PadHint");
    keyHint = built.Root->AddChild("KeyHint");
    // The empty entry checks that showing and hiding the hints passes over a null node.
    built.Canvas->GamepadButtons = {padHint, nullptr};
    built.Canvas->KeyboardButtons = {keyHint};
  };
  OpenMenu(setup);
  EXPECT_FALSE(padHint->ActiveSelf());
  EXPECT_FALSE(keyHint->ActiveSelf());

  RunFor(0.02);
  EXPECT_FALSE(SelectOnInput::IsGamepadInterface) << "a connected pad nobody touches changes nothing";
  // Connecting alone is not use: the interface must stay as it was until a button or stick moves.
  Devices().ConnectFedGamepad();
  RunFor(0.02);
  EXPECT_FALSE(SelectOnInput::IsGamepadInterface);

  Devices().FeedGamepadButton(SDL_CONTROLLER_BUTTON_A, true);
  RunFor(0.02);
  EXPECT_TRUE(SelectOnInput::IsGamepadInterface);
  EXPECT_TRUE(padHint->ActiveSelf());
  EXPECT_FALSE(keyHint->ActiveSelf()) << "keyboard hints stay hidden";
  // Released before the touch, so that the switch back is down to the finger and not to a pad that
  // is still held.
  Devices().FeedGamepadButton(SDL_CONTROLLER_BUTTON_A, false);

  Devices().Touchscreen.Connected = true;
  Devices().FeedTouch(0, true, {100, 100});
  RunFor(0.02);
  EXPECT_FALSE(SelectOnInput::IsGamepadInterface);
  EXPECT_FALSE(padHint->ActiveSelf());
  // The finger is lifted first, so the stick is the only input left to cause the next switch.
  Devices().FeedTouch(0, false, {100, 100});

  // A stick pushed counts as much as a button.
  Devices().FeedGamepadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.5f);
  RunFor(0.02);
  EXPECT_TRUE(SelectOnInput::IsGamepadInterface);
}

// The pointer shows while the mouse or a finger drives the game and hides
// while a pad does; moving or clicking the mouse hands the game back to it.
TEST_F(GameCanvasBootstrapTest, ThePointerShowsInThePointerInterfaceAndTheMouseLeavesThePadInterface) {
  OpenMenu();
  EXPECT_TRUE(GameCanvas::GetCursorVisible()) << "the game opens in the pointer interface";
  Devices().ConnectFedGamepad();
  Devices().FeedGamepadButton(SDL_CONTROLLER_BUTTON_A, true);
  RunFor(0.02);
  ASSERT_TRUE(SelectOnInput::IsGamepadInterface);
  EXPECT_FALSE(GameCanvas::GetCursorVisible());
  Devices().FeedGamepadButton(SDL_CONTROLLER_BUTTON_A, false);
  // With the pad released and the mouse unmoved there is no new input, and the interface stays
  // with the family used last.
  RunFor(0.04);
  EXPECT_TRUE(SelectOnInput::IsGamepadInterface) << "a mouse lying still changes nothing";

  Devices().FeedMousePosition({300, 200});
  RunFor(0.02);
  EXPECT_FALSE(SelectOnInput::IsGamepadInterface);
  EXPECT_TRUE(GameCanvas::GetCursorVisible());

  Devices().FeedGamepadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.5f);
  RunFor(0.02);
  // Centred again before the click. The pad interface outlasts the push, and the click is then the
  // only input in its frame.
  Devices().FeedGamepadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.0f);
  RunFor(0.02);
  ASSERT_TRUE(SelectOnInput::IsGamepadInterface);
  EXPECT_FALSE(GameCanvas::GetCursorVisible());
  // A click where the pointer already is counts as much as a movement.
  Devices().FeedMouseButton(engine::MouseButton::Left, true);
  RunFor(0.02);
  Devices().FeedMouseButton(engine::MouseButton::Left, false);
  EXPECT_FALSE(SelectOnInput::IsGamepadInterface);
  EXPECT_TRUE(GameCanvas::GetCursorVisible());
}

// The pointer's picture is the painted quill: 32x32, its ink and gold drawn,
// its click point (the top left) on the nib.
TEST(PointerPicture, TheShippedPointerIsAPainted32PixelQuill) {
  // This test opens no scene, so it mounts the built-in pictures itself and shuts the resources
  // down at the end.
  ASSERT_TRUE(engine::Resources::MountBuiltIn(engine::Resources::DefaultBuiltInFolder()));
  const engine::Sprite picture = engine::Resources::LoadPicture("UI_cursor");
  ASSERT_NE(picture, nullptr);
  // RGBA32 puts red, green, blue and alpha in bytes 0 to 3 on any byte order, which the checks on
  // p rely on. The converted surface is a new one that has to be freed here.
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(picture->Surface(), SDL_PIXELFORMAT_RGBA32, 0);
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->w, 32);
  EXPECT_EQ(surface->h, 32);
  int opaque = 0, gold = 0, ink = 0;
  bool nib = false;
  for (int y = 0; y < surface->h; ++y) {
    for (int x = 0; x < surface->w; ++x) {
      // Rows are stepped by pitch, since a surface row may be longer than width times 4 bytes.
      const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
      // Faint edge pixels count for nothing, neither for the colours nor for the nib.
      if (p[3] < 200) continue;
      ++opaque;
      if (p[0] > 170 && p[1] > 130 && p[2] < 110) ++gold;
      if (p[0] < 70 && p[1] < 50 && p[2] < 40) ++ink;
      // The nib counts as present if one solid pixel lies in the top left 4x4 corner, where the
      // click point is.
      if (x <= 3 && y <= 3) nib = true;
    }
  }
  SDL_FreeSurface(surface);
  engine::Resources::Shutdown();
  // Integer division gives 204, so at least 205 of the 1024 pixels must be solid.
  EXPECT_GT(opaque, 32 * 32 / 5);
  EXPECT_GT(gold, 4);
  EXPECT_GT(ink, 20);
  EXPECT_TRUE(nib) << "the click point is on the picture";
}

TEST_F(GameCanvasBootstrapTest, AccessorsOfListsAndMaps) {
  GameCanvas& canvas = OpenMenu();
  // The shipped scene loads one up and one down arrow a characteristic icon.
  ASSERT_EQ(canvas.IconsCharacteristicsAdd.size(), 4u);
  EXPECT_NE(canvas.GetIconsCharacteristicsAdd(3), nullptr);
  EXPECT_EQ(canvas.GetIconsCharacteristicsRemove(3), canvas.IconsCharacteristicsRemove[3]);
  // Index 3 is the last of four. One past the end and a negative index both give null instead of
  // reading outside the list.
  EXPECT_EQ(canvas.GetIconsCharacteristicsAdd(4), nullptr);
  EXPECT_EQ(canvas.GetIconsCharacteristicsRemove(-1), nullptr);
  engine::Sprite up = Picture("Up");
  // Shorter lists show that the bounds follow the current size of each list and not a fixed four:
  // index 1 is now out of range, and so is 0 on the emptied one.
  canvas.IconsCharacteristicsAdd = {up};
  canvas.IconsCharacteristicsRemove.clear();
  EXPECT_EQ(canvas.GetIconsCharacteristicsAdd(0), up);
  EXPECT_EQ(canvas.GetIconsCharacteristicsAdd(1), nullptr);
  EXPECT_EQ(canvas.GetIconsCharacteristicsAdd(-1), nullptr);
  EXPECT_EQ(canvas.GetIconsCharacteristicsRemove(0), nullptr);
  GameManager::MapType = MapTypes::MovingPointsMap;
  // Checked first, because two null pointers would also compare equal in the line below.
  ASSERT_NE(canvas.MapMovingPointsPanel, nullptr);
  EXPECT_EQ(canvas.GetMapPanel(), canvas.MapMovingPointsPanel);
  GameManager::MapType = MapTypes::ChapterMap;
  ASSERT_NE(canvas.MapChaptersPanel, nullptr);
  EXPECT_EQ(canvas.GetMapPanel(), canvas.MapChaptersPanel);
  EXPECT_EQ(canvas.CardOpenedColor, (CardColor{68, 126, 13, 255}));
  GameCanvas::SetCursorVisible(true);
  EXPECT_TRUE(GameCanvas::GetCursorVisible());
}

}  // namespace
}  // namespace quenwick::testing
