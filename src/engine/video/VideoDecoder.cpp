#include "engine/video/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>

namespace quenwick::engine {

namespace {

constexpr int IO_BUFFER_BYTES = 32 * 1024;
// Packets read for one frame before the stream counts as broken: far more
// than any real stream needs between two pictures, few enough that a file of
// garbage costs a blink, not a stall.
constexpr int PACKETS_PER_FRAME = 256;
constexpr int MAX_SIDE = 4096;

std::string ErrorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

}  // namespace

int VideoDecoder::ReadPacket(void* opaque, std::uint8_t* buffer, int size) {
  auto& memory = *static_cast<Memory*>(opaque);
  const auto total = static_cast<std::int64_t>(memory.Bytes.size());
  const std::int64_t left = total - memory.Position;
  if (left <= 0 || size <= 0) return AVERROR_EOF;
  const int count = static_cast<int>(std::min<std::int64_t>(left, size));
  std::memcpy(buffer, memory.Bytes.data() + memory.Position, static_cast<std::size_t>(count));
  memory.Position += count;
  return count;
}

std::int64_t VideoDecoder::Seek(void* opaque, std::int64_t offset, int whence) {
  auto& memory = *static_cast<Memory*>(opaque);
  const auto total = static_cast<std::int64_t>(memory.Bytes.size());
  if ((whence & AVSEEK_SIZE) != 0) return total;
  std::int64_t target = 0;
  switch (whence & ~AVSEEK_FORCE) {
    case SEEK_SET:
      target = offset;
      break;
    case SEEK_CUR:
      target = memory.Position + offset;
      break;
    case SEEK_END:
      target = total + offset;
      break;
    default:
      return -1;
  }
  if (target < 0 || target > total) return -1;
  memory.Position = target;
  return target;
}

std::unique_ptr<VideoDecoder> VideoDecoder::Open(std::vector<std::uint8_t> bytes, std::string& error) {
  // The decoder reports what went wrong itself; the library's own lines on
  // stderr would only repeat it without saying which file.
  av_log_set_level(AV_LOG_QUIET);
  std::unique_ptr<VideoDecoder> decoder(new VideoDecoder());
  decoder->_memory.Bytes = std::move(bytes);
  if (!decoder->Setup(error)) return nullptr;
  return decoder;
}

bool VideoDecoder::Setup(std::string& error) {
  if (_memory.Bytes.empty()) {
    error = "the file is empty";
    return false;
  }
  auto* buffer = static_cast<unsigned char*>(av_malloc(IO_BUFFER_BYTES));
  if (buffer == nullptr) {
    error = "out of memory";
    return false;
  }
  _io = avio_alloc_context(buffer, IO_BUFFER_BYTES, 0, &_memory, &ReadPacket, nullptr, &Seek);
  if (_io == nullptr) {
    av_free(buffer);
    error = "out of memory";
    return false;
  }
  _format = avformat_alloc_context();
  if (_format == nullptr) {
    error = "out of memory";
    return false;
  }
  _format->pb = _io;
  _format->flags |= AVFMT_FLAG_CUSTOM_IO;
  if (const int opened = avformat_open_input(&_format, nullptr, nullptr, nullptr); opened < 0) {
    // A failed open frees the context itself.
    _format = nullptr;
    error = "not a video file (" + ErrorText(opened) + ")";
    return false;
  }
  if (const int found = avformat_find_stream_info(_format, nullptr); found < 0) {
    error = "the streams cannot be read (" + ErrorText(found) + ")";
    return false;
  }
  const AVCodec* codec = nullptr;
  _stream = av_find_best_stream(_format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  if (_stream < 0 || codec == nullptr) {
    error = _stream == AVERROR_DECODER_NOT_FOUND ? "no decoder for its video stream" : "no video stream";
    return false;
  }
  AVStream* stream = _format->streams[_stream];
  _codec = avcodec_alloc_context3(codec);
  if (_codec == nullptr || avcodec_parameters_to_context(_codec, stream->codecpar) < 0) {
    error = "the video stream's parameters cannot be read";
    return false;
  }
  // One thread: the frame's own. A frame of a small showcase video decodes
  // in well under a millisecond, and a worker would hold frames back.
  _codec->thread_count = 1;
  if (const int opened = avcodec_open2(_codec, codec, nullptr); opened < 0) {
    error = "the decoder does not start (" + ErrorText(opened) + ")";
    return false;
  }
  _width = _codec->width;
  _height = _codec->height;
  if (_width <= 0 || _height <= 0 || _width > MAX_SIDE || _height > MAX_SIDE) {
    error = "the video has no usable size";
    return false;
  }
  _timeBase = av_q2d(stream->time_base);
  const AVRational rate = av_guess_frame_rate(_format, stream, nullptr);
  if (rate.num > 0 && rate.den > 0) {
    const double seconds = av_q2d(av_inv_q(rate));
    if (seconds > 0.0 && seconds <= 1.0) _frameSeconds = seconds;
  }
  _packet = av_packet_alloc();
  _frame = av_frame_alloc();
  _incoming = av_frame_alloc();
  if (_packet == nullptr || _frame == nullptr || _incoming == nullptr) {
    error = "out of memory";
    return false;
  }
  return true;
}

VideoDecoder::~VideoDecoder() {
  sws_freeContext(_scaler);
  av_frame_free(&_frame);
  av_frame_free(&_incoming);
  av_packet_free(&_packet);
  avcodec_free_context(&_codec);
  avformat_close_input(&_format);
  if (_io != nullptr) {
    av_freep(&_io->buffer);
    avio_context_free(&_io);
  }
}

bool VideoDecoder::Receive() {
  // Into a frame of its own, so the last picture stays when no new one comes.
  const int got = avcodec_receive_frame(_codec, _incoming);
  if (got != 0) return false;
  av_frame_unref(_frame);
  av_frame_move_ref(_frame, _incoming);
  const double previous = _frameTime;
  const std::int64_t pts = _frame->best_effort_timestamp;
  if (pts == AV_NOPTS_VALUE) {
    _frameTime = _framesDecoded == 0 ? 0.0 : previous + _frameSeconds;
  } else {
    if (!_havePts) {
      _firstPts = pts;
      _havePts = true;
    }
    _frameTime = static_cast<double>(pts - _firstPts) * _timeBase;
    // A stamp that goes back (a damaged stream) would hold the picture still.
    if (_framesDecoded > 0 && _frameTime <= previous) _frameTime = previous + _frameSeconds;
  }
  ++_framesDecoded;
  _haveFrame = true;
  return true;
}

bool VideoDecoder::Next() {
  if (_codec == nullptr) return false;
  for (int packets = 0; packets < PACKETS_PER_FRAME; ++packets) {
    if (Receive()) return true;
    if (_draining) return false;
    const int read = av_read_frame(_format, _packet);
    if (read < 0) {
      // The end of the file (or of what can be read of it): what the decoder
      // still holds comes out before the end is reported.
      _draining = true;
      avcodec_send_packet(_codec, nullptr);
      continue;
    }
    if (_packet->stream_index == _stream) {
      // A packet the decoder refuses is passed over; the next key frame
      // brings the picture back.
      avcodec_send_packet(_codec, _packet);
    }
    av_packet_unref(_packet);
  }
  _error = "no picture in " + std::to_string(PACKETS_PER_FRAME) + " packets";
  return false;
}

bool VideoDecoder::Rewind() {
  if (_codec == nullptr) return false;
  const std::int64_t start = _havePts ? _firstPts : 0;
  if (av_seek_frame(_format, _stream, start, AVSEEK_FLAG_BACKWARD) < 0 &&
      av_seek_frame(_format, -1, 0, AVSEEK_FLAG_BYTE) < 0) {
    _error = "the video cannot go back to its start";
    return false;
  }
  avcodec_flush_buffers(_codec);
  _draining = false;
  _haveFrame = false;
  _framesDecoded = 0;
  _frameTime = 0.0;
  return true;
}

Sprite VideoDecoder::FramePicture(const std::string& name) const {
  if (!_haveFrame || _frame->width <= 0 || _frame->height <= 0 || _frame->format < 0) return nullptr;
  // Scaled to the stream's announced size whatever a frame says, so the
  // picture (and the texture made from it) keeps one size.
  _scaler = sws_getCachedContext(_scaler, _frame->width, _frame->height, static_cast<AVPixelFormat>(_frame->format),
                                 _width, _height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (_scaler == nullptr) return nullptr;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return nullptr;
  std::uint8_t* planes[4] = {static_cast<std::uint8_t*>(surface->pixels), nullptr, nullptr, nullptr};
  int strides[4] = {surface->pitch, 0, 0, 0};
  if (sws_scale(_scaler, _frame->data, _frame->linesize, 0, _frame->height, planes, strides) <= 0) {
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::make_shared<Picture>(name, surface);
}

}  // namespace quenwick::engine
