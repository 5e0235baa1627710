#include "app/StoryWatch.h"

#include <spdlog/spdlog.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/Lint.h"
#include "core/log/Log.h"
#include "core/rules/GameController.h"
#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "engine/app/Time.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/bindings/LangSystemBehaviour.h"
#include "game/scene/GameScene.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/UIManager.h"

namespace quenwick {

namespace fs = std::filesystem;
using GM = GameManager;

namespace {

constexpr const char* SETTINGS_FILE = "game.json";

// What the game reads from a story folder while it plays: the tables, the
// pictures, and the scene settings (which only a new start takes in).
bool Watched(const fs::path& relative) {
  const std::string extension = relative.extension().string();
  if (relative == SETTINGS_FILE) return true;
  if (relative.has_parent_path()) return *relative.begin() == "pictures" && extension == ".png";
  return extension == ".txt";
}

}  // namespace

StoryWatch::StoryWatch(fs::path folder, GameScene& game) : _folder(std::move(folder)), _game(game) {}

void StoryWatch::Start() {
  _loaded = _seen = _tried = Scan();
  // The banner over everything, along the top between the top bar's
  // controls (the menu and the hearts on the left, the book on the right),
  // hidden while the story is sound.
  _banner = GetNode()->AddChild("StoryWatchBanner");
  _banner->Rect.AnchorMin = {0, 0};
  _banner->Rect.AnchorMax = {1, 0};
  _banner->Rect.Pivot = {0.5f, 0};
  _banner->Rect.Size = {-640, 104};
  auto* back = _banner->AddBehaviour<engine::Image>();
  back->Tint = engine::Color::FromBytes(60, 12, 12, 230);
  back->RaycastTarget = false;
  engine::Node* line = _banner->AddChild("Text");
  line->Rect.Fill();
  line->Rect.Size = {-32, -12};
  _bannerText = line->AddBehaviour<engine::Text>();
  if (_game.Canvas != nullptr && _game.Canvas->Fonts.size() > 1) _bannerText->Font = _game.Canvas->Fonts[1];
  _bannerText->FontSize = _bannerText->MaxSize = 26;
  _bannerText->MinSize = 14;
  _bannerText->BestFit = true;
  _bannerText->Alignment = engine::TextAnchor::MiddleLeft;
  _bannerText->Tint = engine::Color::FromBytes(250, 235, 215);
  _bannerText->RaycastTarget = false;
  _banner->SetActive(false);
}

void StoryWatch::Update() {
  _untilLook -= engine::Time::UnscaledDeltaTime();
  if (_untilLook <= 0) {
    _untilLook = Interval;
    Look();
  }
  // An idle game still looks at the folder on time.
  if (engine::Scene* scene = GetScene()) scene->WakeWithin(_untilLook);
}

StoryWatch::Stamps StoryWatch::Scan() const {
  Stamps stamps;
  std::error_code error;
  for (auto entry = fs::recursive_directory_iterator(_folder, fs::directory_options::skip_permission_denied, error);
       !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
    if (!entry->is_regular_file(error)) continue;
    const fs::path relative = entry->path().lexically_relative(_folder);
    if (!Watched(relative)) continue;
    std::error_code statError;
    Stamp stamp{entry->last_write_time(statError), entry->file_size(statError)};
    if (!statError) stamps.emplace(relative.generic_string(), stamp);
  }
  return stamps;
}

StoryWatch::Outcome StoryWatch::Look() {
  Stamps now = Scan();
  if (now != _seen) {
    _seen = std::move(now);
    return Outcome::Settling;
  }
  // A story refused stays refused until it changes again.
  if (now == _tried) return Outcome::Unchanged;
  _tried = now;
  return Reload(now);
}

StoryWatch::Outcome StoryWatch::Reload(const Stamps& now) {
  auto stampOf = [](const Stamps& stamps, const char* name) {
    auto found = stamps.find(name);
    return found == stamps.end() ? std::optional<Stamp>() : std::optional<Stamp>(found->second);
  };
  const bool settingsChanged = stampOf(now, SETTINGS_FILE) != stampOf(_loaded, SETTINGS_FILE);
  Stamps without = now, loadedWithout = _loaded;
  without.erase(SETTINGS_FILE);
  loadedWithout.erase(SETTINGS_FILE);
  const std::string settingsNote =
      settingsChanged ? "game.json changed: its maps, sounds and pictures take effect when the game starts again." : "";
  if (without == loadedWithout) {
    ShowNotice(settingsNote);
    return Outcome::Refused;
  }

  LintedStory story;
  std::string error;
  if (!ReadStoryForLint(_folder, story, error)) {
    ShowNotice("The story was not reloaded: " + error);
    return Outcome::Refused;
  }
  const std::vector<StoryDiagnostic> faults = LintStory(story);
  int errors = 0;
  const StoryDiagnostic* first = nullptr;
  for (const StoryDiagnostic& fault : faults) {
    if (fault.Level != StoryDiagnostic::Severity::Error) continue;
    if (first == nullptr) first = &fault;
    ++errors;
  }
  if (first != nullptr) {
    std::string text = "The story was not reloaded (" + std::to_string(errors) + (errors == 1 ? " error" : " errors") +
                       "; the old one plays on): " + FormatDiagnostic(_folder, *first);
    ShowNotice(text);
    spdlog::error("Сюжет не перечитан: {}", FormatDiagnostic(_folder, *first));
    return Outcome::Refused;
  }

  // The new tables replace the old ones; what a screen still holds of the
  // old records stays whole until it lets go.
  Log::ForgetMissingContent();
  if (auto* loader = _game.Root->GetBehaviour<LangSystemBehaviour>()) {
    loader->Loader = story.Tables;
    loader->Loader.Load();
  } else {
    LangSystem tables = story.Tables;
    tables.Load();
  }
  engine::Resources::ClearCache();
  if (_game.Canvas != nullptr) _game.Canvas->ForgetSprites();
  FitParameters();
  _loaded = now;
  Relay();
  spdlog::info("Сюжет перечитан из {}", _folder.string());
  ShowNotice(settingsNote);
  return Outcome::Reloaded;
}

void StoryWatch::FitParameters() {
  const auto characteristics = GM::CharacteristicsText;
  if (!characteristics) return;
  auto fit = [&characteristics](std::vector<int32_t>& parameters) {
    const std::size_t count = characteristics->size();
    while (parameters.size() > count) parameters.pop_back();
    while (parameters.size() < count) {
      const auto found = characteristics->find(static_cast<int32_t>(parameters.size()) + 1);
      parameters.push_back(found != characteristics->end() && found->second ? found->second->StartValue : 0);
    }
  };
  fit(GM::Parameters);
  for (const auto& record : {SaveLoadScript::Nodes, SaveLoadScript::MapCheckpointNodes}) {
    if (record && record->Parameters) fit(*record->Parameters);
  }
}

void StoryWatch::Relay() {
  // Only the event on the table is dealt again, and only when nothing is
  // under way over it: a fade, a menu, the book or an ending.
  if (GM::GameState != States::Game || GM::ControlBlocked || !GM::GameProcess) return;
  if (UIManager::_allInterfaces.empty() || UIManager::_allInterfaces.back() != _game.Event.Screen) return;
  if (!SaveLoadScript::MapCheckpointNodes) return;
  // As a save of this very event loads: the run as it stood when the event began.
  auto record = std::make_shared<NodesV2>(*SaveLoadScript::MapCheckpointNodes);
  SaveLoadScript::Nodes = record;
  if (record->Parameters) GM::Parameters = *record->Parameters;
  GameController::LoadGame(true);
}

void StoryWatch::ShowNotice(const std::string& text) {
  _notice = text;
  if (_banner == nullptr) return;
  _bannerText->Content = text;
  _banner->SetActive(!text.empty());
  // Drawn last, over every screen.
  _banner->SetSiblingIndex(GetNode()->ChildCount() - 1);
}

StoryWatch* WatchStory(GameScene& game, const fs::path& folder) {
  return game.Root->AddBehaviour<StoryWatch>(folder, game);
}

}  // namespace quenwick
