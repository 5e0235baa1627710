#pragma once

#include <string>

#include "core/state/EventScreenHost.h"

namespace quenwick {

// What the game's rules and save manager ask of the screens. Core declares it,
// the root canvas implements it with engine widgets, tests with recording fakes.
// Every call has a do-nothing default so a fake overrides only what it checks.
class GameHost {
 public:
  virtual ~GameHost() = default;

  // The event screen, which takes the rules' calls on it itself; null while
  // there is none.
  virtual EventScreenHost* EventScreen() { return nullptr; }

  // Interface stack: the screens a run start or resume switches between.
  enum class Screen { EventScreen, MapPanel };
  virtual void OpenInterface(Screen /*screen*/) {}
  virtual void CloseInterface(Screen /*screen*/) {}
  // Chapter map: the button that takes the player back to the running event.
  virtual void SetReturnBtn(bool /*active*/) {}
  // Moving-points map: a road event is waiting to interrupt the walk.
  virtual void SetRoadRandomEvent(bool /*pending*/) {}

  // Music player of the root canvas.
  virtual void NewMusicTrack(int /*track*/, float /*volume*/, bool /*loop*/) {}
  virtual void ReplayMusicTrack() {}
  virtual void RemoveMusic(float /*time*/) {}
  // The playing track's number, or -1 when none has been started.
  virtual int CurrentMusicTrack() { return -1; }
  virtual bool MusicPlaying() { return false; }
  virtual bool MusicLooping() { return false; }
  virtual void SetMusicLooping(bool /*loop*/) {}
  virtual bool MusicFadeOutPending() { return false; }

  // Root canvas: sound and the save indicator.
  virtual void PlaySound(int /*num*/, float /*volume*/) {}
  virtual void ShowSaveIndicator() {}

  // Save manager: the profile's music volume at start, and a stored save that
  // did not read (text is the localised message with the slot number).
  virtual void SetBackgroundMusicVolume(float /*volume*/) {}
  virtual void ShowSaveDamaged(int /*slot*/, const std::string& /*text*/) {}
};

}  // namespace quenwick
