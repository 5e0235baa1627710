#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/app/Routine.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"

namespace quenwick {

namespace engine {
class Behaviour;
}  // namespace engine

// The music channel and the sound effects of the game. Every volume change is
// a ramp on the fixed step; the music ramps keep their last step's value
// rather than snapping to the end. Its routines run on the behaviour that owns
// it, so they stop with that behaviour.
class MusicPlayer {
 public:
  explicit MusicPlayer(engine::Behaviour& owner) : _owner(owner) {}

  // Where sources play, the clips by number (a missing clip is null).
  engine::AudioBackend* Audio = nullptr;
  std::vector<std::shared_ptr<engine::AudioClip>> Tracks;
  std::vector<std::shared_ptr<engine::AudioClip>> Sounds;

  void NewMusicTrack(int num, float volume, bool loop);
  // The playlist's next track after the current one, wrapping; a track not in
  // the list goes to the first.
  void NextMusicTrack();
  // A timed fade-out, or with no time: the playlist moves on when the track ends.
  void RemoveMusic(float time);
  void ReplayMusicTrack();
  void PlaySound(int num, float volume);
  // The settings' sliders: the profile's volume, applied at once.
  void SetMusicVolume(float value);
  void SetSoundVolume(float value);
  void SetBackgroundMusicVolume(float volume);
  void SetMusicLooping(bool loop);

  int CurrentTrack() const { return _trackNum; }
  bool Playing() const { return _music && _music->Source->isPlaying(); }
  bool Looping() const { return _music && _music->Source->loop(); }
  bool FadeOutPending() const { return _removeMusicTimeSet; }
  engine::AudioSource* Background() const { return _music ? _music->Source.get() : nullptr; }
  const std::vector<std::unique_ptr<engine::AudioSource>>& PlayingSounds() const { return _sounds; }

  // Once a frame: finished sounds go, and a change of looping is carried out
  // (the loop is asked to wake for it when it is due).
  void Upkeep();
  // Wall seconds until the track ends by itself at the end of its current
  // pass (0 once that end is past); none while it loops on, or silent.
  std::optional<double> UntilMusicEnds() const;

 private:
  // One voice is the music source with what the player knows of its current play.
  struct MusicVoice {
    std::shared_ptr<engine::AudioSource> Source;
    bool PlayingLooped = false;
    double StartedAt = 0.0;
    // The mixer fixes a source's looping when it starts, so a change of heart
    // while a track plays is carried out here: a loop ends after its pass, or
    // a single play starts again as a loop when it ends.
    std::optional<double> PassEnd;
    bool LoopWhenEnded = false;
  };
  std::shared_ptr<MusicVoice> NewVoice(int track, bool loop);
  float MusicTarget() const;
  engine::Routine StartMusic(std::shared_ptr<MusicVoice> voice);
  engine::Routine CrossFade(std::shared_ptr<MusicVoice> voice);
  engine::Routine FadeOutMusic(float time);
  engine::Routine WaitForMusicEnd();
  engine::Routine ReturnMusic();

  engine::Behaviour& _owner;
  std::shared_ptr<MusicVoice> _music;
  std::vector<std::unique_ptr<engine::AudioSource>> _sounds;
  int _trackNum = 0;
  bool _musicRemoving = false;
  engine::RoutineHandle _removeMusicTime;
  bool _removeMusicTimeSet = false;
};

}  // namespace quenwick
