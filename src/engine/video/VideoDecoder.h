#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Picture.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVIOContext;
struct AVPacket;
struct SwsContext;

namespace quenwick::engine {

// Reads the first video stream of a file held in memory one frame at a time,
// and turns a frame into a picture the renderers draw. Nothing here waits on
// a disk or another thread: each call does a bounded amount of work, so a
// damaged file costs a failed call, never a stuck frame.
class VideoDecoder {
 public:
  // Null, with the reason in `error`, when the bytes hold no video stream a
  // decoder of this build reads.
  static std::unique_ptr<VideoDecoder> Open(std::vector<std::uint8_t> bytes, std::string& error);
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  int Width() const { return _width; }
  int Height() const { return _height; }
  // The stream's nominal frame length in seconds (1/25 when it does not say).
  double FrameSeconds() const { return _frameSeconds; }

  // Decodes the next frame. False at the end of the stream, or when no frame
  // comes out of a bounded number of packets (Error() then says why).
  bool Next();
  // When the last decoded frame is shown, in seconds from the stream's first frame.
  double FrameTime() const { return _frameTime; }
  // The last decoded frame in RGBA at the stream's size; null before the
  // first frame or when it cannot be converted.
  Sprite FramePicture(const std::string& name) const;
  // Back before the first frame; false (and Error()) when the stream cannot seek.
  bool Rewind();
  // Frames decoded since the stream was opened or last rewound.
  long FramesDecoded() const { return _framesDecoded; }
  const std::string& Error() const { return _error; }

 private:
  VideoDecoder() = default;
  bool Setup(std::string& error);
  bool Receive();

  struct Memory {
    std::vector<std::uint8_t> Bytes;
    std::int64_t Position = 0;
  };
  static int ReadPacket(void* opaque, std::uint8_t* buffer, int size);
  static std::int64_t Seek(void* opaque, std::int64_t offset, int whence);

  Memory _memory;
  AVIOContext* _io = nullptr;
  AVFormatContext* _format = nullptr;
  AVCodecContext* _codec = nullptr;
  AVPacket* _packet = nullptr;
  AVFrame* _frame = nullptr;
  AVFrame* _incoming = nullptr;
  mutable SwsContext* _scaler = nullptr;
  int _stream = -1;
  int _width = 0;
  int _height = 0;
  double _timeBase = 0.0;
  double _frameSeconds = 1.0 / 25.0;
  std::int64_t _firstPts = 0;
  bool _havePts = false;
  bool _haveFrame = false;
  bool _draining = false;
  double _frameTime = 0.0;
  long _framesDecoded = 0;
  std::string _error;
};

}  // namespace quenwick::engine
