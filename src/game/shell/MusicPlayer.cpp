/*
 * Plays one music voice at a time, apart from cross-fades, and any number of sound effects.
 * NewMusicTrack starts a silent voice and a routine that fades it in; once a track that does not
 * loop has faded in, a waiter follows it to its end and asks NextMusicTrack for another. Voices
 * are shared pointers, so a running fade keeps its voice alive after _music has moved on. Upkeep
 * must run regularly, because it drops finished sounds and carries out late changes of looping.
 */
#include "game/shell/MusicPlayer.h"

#include <algorithm>
#include <cmath>

#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "engine/app/Ramp.h"
#include "engine/app/Time.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"

namespace quenwick {

namespace {
constexpr double MUSIC_FADE_SECONDS = 2.0;
// The mixer lets a track go a buffer or so after its last sample: past its
// end it is looked at this often, and this often while its end is unknown.
constexpr double MUSIC_END_LOOK_SECONDS = 0.05;
constexpr double MUSIC_LOOK_SECONDS = 0.5;

double Now() { return engine::Time::UnscaledTimeSinceStart(); }

// The volume ramps keep their last step's value. The step function is held by
// the ramp's own frame: no temporary of the awaiting expression outlives a
// suspension.
engine::Routine MusicRamp(double duration, std::function<void(float)> apply) {
  engine::Routine ramp =
      engine::Ramp(duration, engine::RampDirection::Rising, std::move(apply), engine::RampEnd::KeepLastStep);
  co_await std::move(ramp);
}
}  // namespace

// Fades call this at every step instead of once at their start, so a change of the track or
// profile volume is followed while the fade runs. Without a profile the music counts as full
// volume.
float MusicPlayer::MusicTarget() const {
  const float musicVolume = SaveLoadScript::NodesData ? SaveLoadScript::NodesData->MusicVolume : 1.0f;
  return GameManager::TrackVolume * musicVolume;
}

// The voice starts silent and its fade raises it. StartedAt is taken right after Play, because the
// end of the track is later worked out from it. The caller must have checked the track number and
// Audio.
std::shared_ptr<MusicPlayer::MusicVoice> MusicPlayer::NewVoice(int track, bool loop) {
  auto voice = std::make_shared<MusicVoice>();
  voice->Source = std::make_shared<engine::AudioSource>(*Audio);
  voice->Source->SetClip(Tracks[track]);
  voice->Source->SetVolume(0.0f);
  voice->Source->SetLoop(loop);
  voice->Source->Play();
  voice->PlayingLooped = loop;
  voice->StartedAt = Now();
  return voice;
}

void MusicPlayer::NewMusicTrack(int num, float volume, bool loop) {
  // With fewer than two playlist entries there is nothing to move on to, so the track loops
  // whatever the caller asked.
  const bool effectiveLoop = loop || GameManager::MusicTracks.size() < 2;
  const bool playing = Playing();
  // Asking again for the track already playing in the same way leaves it undisturbed, and the
  // given volume is then not taken over.
  if (playing && num == _trackNum && effectiveLoop == Looping()) return;
  if (num < 0 || num >= static_cast<int>(Tracks.size())) return;
  _trackNum = num;
  GameManager::TrackVolume = volume;
  if (Audio == nullptr) return;
  auto voice = NewVoice(_trackNum, effectiveLoop);
  if (playing) {
    // _music still names the old voice until the fade ends, so Playing and Looping answer for the
    // old track during those two seconds.
    _owner.StartRoutine(CrossFade(std::move(voice)));
  } else {
    if (_music) _music->Source->Stop();
    _music = voice;
    _owner.StartRoutine(StartMusic(std::move(voice)));
  }
}

engine::Routine MusicPlayer::StartMusic(std::shared_ptr<MusicVoice> voice) {
  engine::Routine ramp =
      MusicRamp(MUSIC_FADE_SECONDS, [this, voice](float f) { voice->Source->SetVolume(f * MusicTarget()); });
  co_await std::move(ramp);
  if (!voice->Source->loop()) RemoveMusic(0.0f);
}

// Lowers the old voice from its present volume while the new one rises. With from 0.8, a target of
// 0.5 and f at 0.25, the old voice is at 0.6 and the new one at 0.125.
engine::Routine MusicPlayer::CrossFade(std::shared_ptr<MusicVoice> voice) {
  std::shared_ptr<MusicVoice> old = _music;
  const float from = old ? old->Source->volume() : 0.0f;
  engine::Routine ramp = MusicRamp(MUSIC_FADE_SECONDS, [this, voice, old, from](float f) {
    if (old) old->Source->SetVolume(from * (1.0f - f));
    voice->Source->SetVolume(f * MusicTarget());
  });
  co_await std::move(ramp);
  if (old) old->Source->Stop();
  _music = voice;
  if (!voice->Source->loop()) RemoveMusic(0.0f);
}

// Does nothing while the current track loops. With the playlist 4, 7, 9, track 7 leads to 9, track
// 9 wraps to 4, and track 5, which is not listed, also leads to 4.
void MusicPlayer::NextMusicTrack() {
  if (Looping() || GameManager::MusicTracks.empty()) return;
  const auto& tracks = GameManager::MusicTracks;
  const auto at = std::find(tracks.begin(), tracks.end(), _trackNum);
  const std::size_t next = at == tracks.end() ? 0 : static_cast<std::size_t>(at - tracks.begin()) + 1;
  NewMusicTrack(next < tracks.size() ? tracks[next] : tracks.front(), 1.0f, false);
}

void MusicPlayer::RemoveMusic(float time) {
  if (time > 0.0f) {
    // The handle is kept so that ReplayMusicTrack can stop this fade.
    _removeMusicTime = _owner.StartRoutine(FadeOutMusic(time));
    _removeMusicTimeSet = true;
    return;
  }
  // One waiter at a time: a second would advance the playlist twice.
  if (_musicRemoving) return;
  _musicRemoving = true;
  _owner.StartRoutine(WaitForMusicEnd());
}

engine::Routine MusicPlayer::FadeOutMusic(float time) {
  std::shared_ptr<MusicVoice> voice = _music;
  if (!voice) co_return;
  const float from = voice->Source->volume();
  engine::Routine ramp = MusicRamp(time, [voice, from](float f) { voice->Source->SetVolume(from * (1.0f - f)); });
  co_await std::move(ramp);
  // Without this, Upkeep would take the stopped source for a finished single play and start it
  // again as a loop.
  voice->LoopWhenEnded = false;
  voice->Source->Stop();
}

engine::Routine MusicPlayer::WaitForMusicEnd() {
  // Timed waits rather than every frame, so an idle game sleeps while a track plays out.
  while (Playing()) {
    const std::optional<double> left = UntilMusicEnds();
    // With 30 seconds left it sleeps for 30, with 0.01 left for 0.05, and with no known end it
    // looks again after 0.5.
    co_await engine::WaitUnscaledSeconds{left ? std::max(*left, MUSIC_END_LOOK_SECONDS) : MUSIC_LOOK_SECONDS};
  }
  // Lets the next track start its own waiter through RemoveMusic; left set, the flag would end the
  // playlist after that track.
  _musicRemoving = false;
  NextMusicTrack();
}

void MusicPlayer::ReplayMusicTrack() {
  // The fade-out is stopped first, since two ramps would otherwise both set the volume of the same
  // source.
  _removeMusicTime.Stop();
  _owner.StartRoutine(ReturnMusic());
}

// Only the volume is brought back, from wherever the fade-out left it: from 0.2 towards a target
// of 0.8, half way gives 0.5. A source that has already stopped is not started again.
engine::Routine MusicPlayer::ReturnMusic() {
  std::shared_ptr<MusicVoice> voice = _music;
  if (!voice) co_return;
  const float from = voice->Source->volume();
  engine::Routine ramp = MusicRamp(MUSIC_FADE_SECONDS, [this, voice, from](float f) {
    voice->Source->SetVolume(from + f * (MusicTarget() - from));
  });
  co_await std::move(ramp);
}

void MusicPlayer::SetMusicLooping(bool loop) {
  if (!_music) return;
  MusicVoice& voice = *_music;
  voice.Source->SetLoop(loop);
  // Both plans are dropped before a new one is made, so at most one is pending and switching back
  // before the end cancels the change.
  voice.PassEnd.reset();
  voice.LoopWhenEnded = false;
  if (!voice.Source->isPlaying()) return;
  if (!loop && voice.PlayingLooped) {
    const double length = voice.Source->clip() ? voice.Source->clip()->Length() : 0.0;
    if (length > 0.0) {
      // Finds the end of the pass now playing. Started at 10 with a length of 30, at time 75 the
      // third pass is running, so PassEnd becomes 10 + 3 * 30 = 100.
      const double passes = std::floor((Now() - voice.StartedAt) / length) + 1.0;
      voice.PassEnd = voice.StartedAt + passes * length;
    }
  } else if (loop && !voice.PlayingLooped) {
    voice.LoopWhenEnded = true;
  }
}

void MusicPlayer::Upkeep() {
  std::erase_if(_sounds, [](const std::unique_ptr<engine::AudioSource>& sound) { return !sound->isPlaying(); });
  if (!_music) return;
  MusicVoice& voice = *_music;
  if (voice.PassEnd && Now() >= *voice.PassEnd) {
    voice.PassEnd.reset();
    voice.Source->Stop();
  }
  if (voice.LoopWhenEnded && !voice.Source->isPlaying()) {
    voice.LoopWhenEnded = false;
    voice.Source->Play();
    voice.PlayingLooped = true;
    voice.StartedAt = Now();
  }
  // With no change of looping pending, the scene is not asked to wake.
  if (!voice.PassEnd && !voice.LoopWhenEnded) return;
  engine::Scene* scene = _owner.GetScene();
  const std::optional<double> left = UntilMusicEnds();
  if (scene != nullptr) scene->WakeWithin(left ? std::max(*left, MUSIC_END_LOOK_SECONDS) : MUSIC_LOOK_SECONDS);
}

std::optional<double> MusicPlayer::UntilMusicEnds() const {
  if (!Playing()) return std::nullopt;
  const MusicVoice& voice = *_music;
  // A planned PassEnd comes before the clip's length. A single play started at 100 with a length
  // of 180 ends at 280, so at 250 the answer is 30.
  std::optional<double> end = voice.PassEnd;
  if (!end && !voice.PlayingLooped) {
    const double length = voice.Source->clip() ? voice.Source->clip()->Length() : 0.0;
    if (length > 0.0) end = voice.StartedAt + length;
  }
  if (!end) return std::nullopt;
  return std::max(*end - Now(), 0.0);
}

void MusicPlayer::PlaySound(int num, float volume) {
  const float soundVolume = SaveLoadScript::NodesData ? SaveLoadScript::NodesData->SoundVolume : 0.0f;
  // Written as a negation so that a NaN volume is refused too. Without a profile no sound is
  // played.
  if (!(soundVolume > 0.0f)) return;
  if (num < 0 || num >= static_cast<int>(Sounds.size()) || !Sounds[num] || Audio == nullptr) return;
  auto sound = std::make_unique<engine::AudioSource>(*Audio);
  sound->SetClip(Sounds[num]);
  sound->SetVolume(soundVolume * volume);
  sound->Play();
  _sounds.push_back(std::move(sound));
}

void MusicPlayer::SetMusicVolume(float value) {
  if (SaveLoadScript::NodesData) SaveLoadScript::NodesData->MusicVolume = value;
  if (_music) _music->Source->SetVolume(value * GameManager::TrackVolume);
}

void MusicPlayer::SetSoundVolume(float value) {
  const float old = SaveLoadScript::NodesData ? SaveLoadScript::NodesData->SoundVolume : 0.0f;
  for (auto& sound : _sounds) {
    // From silence there is no ratio to keep: the sounds take the new volume.
    sound->SetVolume(old > 0.0f ? sound->volume() / old * value : value);
  }
  if (SaveLoadScript::NodesData) SaveLoadScript::NodesData->SoundVolume = value;
}

void MusicPlayer::SetBackgroundMusicVolume(float volume) {
  // Neither stored volume changes, so the next step of a ramp towards MusicTarget or a call of
  // SetMusicVolume replaces this value.
  if (_music) _music->Source->SetVolume(volume);
}

}  // namespace quenwick
