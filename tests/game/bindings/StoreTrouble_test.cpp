// What the player is told when the store of saves itself is in trouble, and
// when one save carries a progress record that does not read: on the shipped
// scene, with the game's own store in a folder of the test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "engine/render/TextMeasurer.h"
#include "engine/render/TtfFonts.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/saves/SaveSlotScript.h"
#include "game/shell/GameCanvas.h"
#include "support/LogCapture.h"
#include "support/SceneFixture.h"
#include "support/ScreenChecks.h"

namespace quenwick::testing {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  return parts;
}

class StoreTroubleTest : public SceneTest {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("quenwick-store-trouble-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    data = root / "saves";
  }
  void TearDown() override {
    SceneTest::TearDown();
    engine::TextMeasurer::SetCurrent(nullptr);
    fonts.reset();
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }

  void OpenMenu() {
    SceneSetup setup;
    setup.NewGame = false;
    setup.Saves = SaveStore::Folder;
    Open(setup);
  }

  // What the notice line over everything says, or nothing when it is down.
  std::string Notice() const {
    engine::Node* notice = game->Canvas->Fades.SaveDamagedText;
    if (notice == nullptr || !notice->ActiveInHierarchy()) return {};
    return notice->GetBehaviour<engine::Text>()->Content;
  }

  // The notice as the player sees it: on top at its middle, whole, every
  // letter in the face it is drawn in, in both languages.
  void ExpectNoticeDrawn(const std::string& language) {
    if (!fonts) {
      fonts = std::make_unique<engine::TtfFonts>();
      engine::TextMeasurer::SetCurrent(fonts.get());
    }
    engine::Node* notice = game->Canvas->Fades.SaveDamagedText;
    auto* text = notice->GetBehaviour<engine::Text>();
    Draw();
    EXPECT_FALSE(DrawnBy(*notice).empty()) << language;
    const engine::Node* top = TopmostDrawnAt(*scene, ScreenCentre(*notice));
    EXPECT_EQ(top, notice) << language << ": covered by " << NameOf(top);
    EXPECT_FALSE(CutOff(*text)) << language << ": " << text->Content;
    EXPECT_TRUE(MissingGlyphs(*fonts, {text->Font, engine::TtfFonts::FALLBACK_FONT}, text->Content).empty())
        << language << ": " << text->Content;
  }

  void SavesReady() override {
    SaveLoadScript::DeviceLanguage = [this] { return deviceLanguage; };
  }

  std::vector<fs::path> FilesIn(const fs::path& folder) const {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
  }

  fs::path root;
  std::string deviceLanguage = "en";
  std::unique_ptr<engine::TtfFonts> fonts;
};

// A store file that is no database (cut short, overwritten, garbage) is moved
// aside and a fresh one made; the player reads where the old file went, once,
// in the language the fresh profile takes from the device.
TEST_F(StoreTroubleTest, ADamagedStoreFileIsKeptWhereTheNoticeSaysAndToldOnce) {
  struct Case {
    const char* Device;
    const char* Opening;
  };
  for (const Case& c :
       {Case{"en", "The file of your saves was damaged"}, Case{"ru", "Файл с вашими сохранениями повреждён"}}) {
    SCOPED_TRACE(c.Device);
    deviceLanguage = c.Device;
    const std::string garbage(3000, '\x5a');
    fs::remove_all(data);
    fs::create_directories(data);
    std::ofstream(data / engine::KeyValueStore::FILE_NAME, std::ios::binary) << garbage;

    LogCapture log;
    OpenMenu();
    const std::string notice = Notice();
    EXPECT_TRUE(notice.starts_with(c.Opening)) << notice;

    std::vector<fs::path> aside;
    for (const fs::path& file : FilesIn(data)) {
      if (file.filename().string().starts_with(std::string(engine::KeyValueStore::FILE_NAME) + ".damaged-"))
        aside.push_back(file);
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadAll(aside[0]), garbage) << "the damaged file is kept as it was";
    EXPECT_NE(notice.find(aside[0].string()), std::string::npos) << "the notice names where it is: " << notice;
    const std::vector<std::string> errors = log.Errors();
    EXPECT_NE(std::find(errors.begin(), errors.end(),
                        "Файл сохранений был повреждён: он отложен как " + aside[0].string() + ", начат новый"),
              errors.end());
    ExpectNoticeDrawn(c.Device);

    // Told once: the store has no more news, and a sound store says nothing.
    RunFor(12.0);
    ASSERT_TRUE(Notice().empty()) << "the notice goes once read";
    SaveLoadScript::TellStoreTrouble();
    EXPECT_TRUE(Notice().empty());
    Restart(false);
    EXPECT_TRUE(Notice().empty()) << "the next start finds the fresh store sound";
    Close();
  }
}

// A store that cannot be opened at all (its folder cannot be made here, as a
// read-only or full disk would have it) would hide every save without a word.
TEST_F(StoreTroubleTest, AStoreThatCannotOpenIsToldOnceAndTheGamePlaysOn) {
  std::ofstream(root / "file") << "not a folder";
  data = root / "file" / "saves";
  OpenMenu();
  const std::string notice = Notice();
  EXPECT_TRUE(notice.starts_with("Your saves cannot be opened (")) << notice;
  EXPECT_NE(notice.find((data / engine::KeyValueStore::FILE_NAME).string()), std::string::npos) << notice;
  ExpectNoticeDrawn("en_US");
  EXPECT_FALSE(game->Menus.Continue->GetNode()->ActiveSelf());

  // The game plays on; its failing saves do not bring the notice back.
  RunFor(12.0);
  ASSERT_TRUE(Notice().empty());
  game->Menus.Play->Press();
  RunFor(3.0);
  EXPECT_EQ(GameManager::GameState, States::Game);
  SaveLoadScript::SaveGame(SaveLoadScript::Nodes, false);
  EXPECT_FALSE(Notice().starts_with("Your saves cannot be opened")) << Notice();
}

// A save whose record of the event under way does not read is a damaged save:
// it is not loaded (the path would start over), its text is kept aside and
// the player reads the damaged-save message.
TEST_F(StoreTroubleTest, ASaveWithADamagedProgressRecordIsADamagedSave) {
  SceneSetup setup;
  setup.NewGame = true;
  setup.Saves = SaveStore::Folder;
  setup.Settle = 3.0;
  Open(setup);
  ASSERT_EQ(GameManager::GameState, States::Game);
  SaveLoadScript::SaveGame(SaveLoadScript::Nodes, false);
  const std::optional<std::string> saved = store->GetString(SaveLoadScript::SlotKey(0));
  ASSERT_TRUE(saved);
  std::vector<std::string> sections = Split(*saved, '$');
  ASSERT_GT(sections.size(), 27u);
  ASSERT_EQ(Split(sections[27], ';').size(), 8u) << "the run is saved inside its first event: " << sections[27];
  sections[27] = "17;x;0";
  std::string damaged;
  for (const std::string& section : sections) damaged += section + "$";
  ASSERT_TRUE(store->SetString(SaveLoadScript::SlotKey(1), damaged));

  Restart(false);
  ASSERT_TRUE(game->Menus.Continue->GetNode()->ActiveSelf());
  auto live = SaveLoadScript::Nodes;
  const auto liveItems = *live->Items;
  LogCapture log;
  game->Menus.Continue->Press();
  ASSERT_EQ(OpenInterfaces(), (std::vector<std::string>{"MainMenu", "SaveGamePanel"}));
  EXPECT_TRUE(game->SavePanels.Slots[1]->IsDamaged()) << "the slot list shows it damaged";
  game->SavePanels.SlotButtons[1]->Press();
  RunFor(0.5);
  EXPECT_EQ(Notice(), SaveLoadScript::SaveDamagedText(1));
  EXPECT_EQ(GameManager::GameState, States::Menu) << "nothing was loaded";
  EXPECT_EQ(SaveLoadScript::Nodes, live);
  EXPECT_EQ(*SaveLoadScript::Nodes->Items, liveItems);
  EXPECT_EQ(store->GetString(SaveLoadScript::SlotKey(1)), damaged) << "the slot keeps its text";
  const std::vector<std::string> errors = log.Errors();
  EXPECT_NE(std::find_if(errors.begin(), errors.end(),
                         [](const std::string& e) { return e.find("запись прогресса события повреждена") != e.npos; }),
            errors.end());
  // The copy aside holds the damaged text whole.
  bool kept = false;
  for (const std::string& line : errors) {
    const std::string prefix = "Повреждённое сохранение \"Game1\" скопировано в \"";
    if (!line.starts_with(prefix)) continue;
    const std::string key = line.substr(prefix.size(), line.size() - prefix.size() - 1);
    EXPECT_EQ(store->GetString(key), damaged);
    kept = true;
  }
  EXPECT_TRUE(kept);
}

}  // namespace
}  // namespace quenwick::testing
