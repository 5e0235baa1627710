#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "engine/scene/Behaviour.h"

namespace quenwick {

class GameScene;

namespace engine {
class Text;
}

// Live reload for a story writer: the game, started on a story folder, looks
// at the folder's tables and pictures now and then as it plays. When they
// change (and have held still for one look, since an editor may save in
// several writes) the story is checked as lint checks it. A story with an
// error is not loaded: the old one plays on and the first error stays on
// screen until it is mended. A sound story is loaded in place of the old one
// and the event on the table is dealt again from where it began, the run's
// state as it stood then; elsewhere (the map, a menu, an ending) the next
// event comes from the new tables.
class StoryWatch : public engine::Behaviour {
 public:
  StoryWatch(std::filesystem::path folder, GameScene& game);

  // Seconds of real time between two looks at the folder.
  double Interval = 0.5;

  enum class Outcome {
    Unchanged,
    // Something changed since the last look: it is acted on once it holds still.
    Settling,
    Reloaded,
    // The story has an error, or its scene settings changed: the old one plays on.
    Refused,
  };
  // Looks at the folder now.
  Outcome Look();
  // What the banner says, empty while it is hidden.
  const std::string& Notice() const { return _notice; }

 protected:
  void Start() override;
  void Update() override;

 private:
  struct Stamp {
    std::filesystem::file_time_type Time;
    std::uintmax_t Size = 0;
    bool operator==(const Stamp&) const = default;
  };
  using Stamps = std::map<std::string, Stamp>;
  Stamps Scan() const;
  Outcome Reload(const Stamps& now);
  void FitParameters();
  void Relay();
  void ShowNotice(const std::string& text);

  std::filesystem::path _folder;
  GameScene& _game;
  // What the loaded story was read from, what the last look found, and
  // what was last checked (a refused story is not checked again unchanged).
  Stamps _loaded, _seen, _tried;
  std::string _notice;
  engine::Node* _banner = nullptr;
  engine::Text* _bannerText = nullptr;
  double _untilLook = 0;
};

// Puts a StoryWatch on the game's scene for this story folder.
StoryWatch* WatchStory(GameScene& game, const std::filesystem::path& folder);

}  // namespace quenwick
