#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/video/VideoDecoder.h"

namespace quenwick::engine {

class Image;

// Plays a video file of the game's resources onto an image, timed on the
// loop's clock in unscaled time, so a game frozen by a time scale of 0 still
// sees it move. A routine sleeps until the next picture is due (so a loop
// that dozes when nothing moves wakes for it) and then decodes only the
// pictures that came due (a few at most after a long frame: the rest of the
// lag is let go rather than caught up); the renderers make the texture on
// the main thread from the picture it hands the image. It plays while its
// node is shown, and stops when the node is hidden.
class VideoPlayer : public Behaviour {
 public:
  // The file's path in the resources ("video/showcase.webm").
  std::string Clip;
  bool IsLooping = true;
  Image* Target = nullptr;
  // Told once why the clip cannot be played; playback has stopped by then.
  std::function<void(const std::string& reason)> ErrorReceived;

  // From the first frame, opening the clip the first time. False (after
  // ErrorReceived) when it cannot be played; a clip that failed once is not
  // read again.
  bool Play();
  // Lets the picture go; the next Play starts from the beginning.
  void Stop();
  bool IsPlaying() const { return _playing; }
  // Seconds played since Play, loops included.
  double Time() const { return _clock; }
  // Pictures handed to the target since Play.
  long FramesShown() const { return _framesShown; }
  // Times the clip started over since Play.
  int Loops() const { return _loops; }
  // The stream's size in pixels once opened; 0 before.
  int Width() const { return _decoder ? _decoder->Width() : 0; }
  int Height() const { return _decoder ? _decoder->Height() : 0; }

  // Moves playback on by `seconds`; the playing routine does it with the
  // unscaled time gone by.
  void Advance(double seconds);

 protected:
  void OnDisable() override { Stop(); }

 private:
  Routine Playback();
  // The next picture of the clip into the pending one, starting over at the end when looping.
  bool DecodeAhead();
  void Fail(const std::string& reason);

  std::unique_ptr<VideoDecoder> _decoder;
  RoutineHandle _playback;
  bool _playing = false;
  bool _failed = false;
  bool _hasPending = false;
  double _pendingTime = 0.0;
  double _clock = 0.0;
  double _loopStart = 0.0;
  double _lastFrameTime = 0.0;
  long _framesShown = 0;
  int _loops = 0;
};

}  // namespace quenwick::engine
