#include "engine/video/VideoPlayer.h"

#include "engine/app/Time.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"

namespace quenwick::engine {

namespace {

// Pictures decoded in one frame at most. A frame of a third of a second (the
// longest the loop lets through) at 25 pictures a second would need eight;
// showing the fourth and letting the rest of the lag go keeps that frame short.
constexpr int DECODES_PER_FRAME = 4;

}  // namespace

bool VideoPlayer::Play() {
  if (_failed) return false;
  if (!_decoder) {
    auto bytes = Resources::ReadBytes(Clip);
    if (!bytes) {
      Fail("the file is not found");
      return false;
    }
    std::string error;
    _decoder = VideoDecoder::Open(std::move(*bytes), error);
    if (!_decoder) {
      Fail(error);
      return false;
    }
  } else if (_decoder->FramesDecoded() > 0 && !_decoder->Rewind()) {
    Fail(_decoder->Error());
    return false;
  }
  _playing = true;
  _hasPending = false;
  _clock = 0.0;
  _loopStart = 0.0;
  _lastFrameTime = 0.0;
  _framesShown = 0;
  _loops = 0;
  // Playing again starts over; the routine of the last play must not run on.
  _playback.Stop();
  // The first picture at once, so the frame that starts playing shows it.
  Advance(0.0);
  if (_playing) _playback = StartRoutine(Playback());
  return _playing;
}

void VideoPlayer::Stop() {
  _playing = false;
  _hasPending = false;
  _playback.Stop();
  if (Target != nullptr) Target->Picture = nullptr;
}

Routine VideoPlayer::Playback() {
  double last = Time::UnscaledTimeSinceStart();
  while (_playing) {
    const double until = _hasPending ? _pendingTime - _clock : 0.0;
    if (until > 0.0) {
      co_await WaitUnscaledSeconds{until};
    } else {
      co_await NextFrame{};
    }
    const double now = Time::UnscaledTimeSinceStart();
    Advance(now - last);
    last = now;
  }
}

void VideoPlayer::Advance(double seconds) {
  if (!_playing || !_decoder) return;
  _clock += seconds;
  Sprite shown;
  int decoded = 0;
  while (true) {
    if (!_hasPending) {
      if (decoded == DECODES_PER_FRAME) break;
      if (!DecodeAhead()) {
        // At the end of a clip that does not loop, what came due still shows.
        if (_failed) return;
        break;
      }
      ++decoded;
    }
    if (_pendingTime > _clock) break;
    // Due: it is converted now, before the next decode overwrites it.
    shown = _decoder->FramePicture(Clip);
    _hasPending = false;
    if (!shown) {
      // The target would show a flat fill instead of a picture.
      Fail("a picture of the video cannot be converted");
      return;
    }
  }
  // Out of budget with pictures still due: the clock waits for the video.
  if (!_hasPending && decoded == DECODES_PER_FRAME && _lastFrameTime + _loopStart < _clock) {
    _clock = _lastFrameTime + _loopStart;
  }
  if (shown) {
    if (Target != nullptr) Target->Picture = std::move(shown);
    ++_framesShown;
  }
}

bool VideoPlayer::DecodeAhead() {
  if (_decoder->Next()) {
    _lastFrameTime = _decoder->FrameTime();
    _pendingTime = _loopStart + _lastFrameTime;
    _hasPending = true;
    return true;
  }
  if (!_decoder->Error().empty()) {
    Fail(_decoder->Error());
    return false;
  }
  if (_decoder->FramesDecoded() == 0) {
    Fail("the video has no pictures");
    return false;
  }
  if (!IsLooping) {
    // The last picture stays up.
    _playing = false;
    return false;
  }
  _loopStart += _lastFrameTime + _decoder->FrameSeconds();
  ++_loops;
  if (!_decoder->Rewind()) {
    Fail(_decoder->Error());
    return false;
  }
  if (!_decoder->Next()) {
    Fail(_decoder->Error().empty() ? "the video does not start over" : _decoder->Error());
    return false;
  }
  _lastFrameTime = _decoder->FrameTime();
  _pendingTime = _loopStart + _lastFrameTime;
  _hasPending = true;
  return true;
}

void VideoPlayer::Fail(const std::string& reason) {
  _failed = true;
  Stop();
  _decoder.reset();
  if (ErrorReceived) ErrorReceived(reason);
}

}  // namespace quenwick::engine
