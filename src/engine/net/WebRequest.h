#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace quenwick::engine {

// One transfer (FTP, HTTP or HTTPS) over libcurl's multi interface. Nothing
// blocks: Poll() moves the transfer on by what the network has ready and
// returns, so a screen calls it once a frame and the game keeps drawing.
class WebRequest {
 public:
  enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

  // Asks for the headers only (for FTP, the size the server reports).
  static std::unique_ptr<WebRequest> Head(const std::string& url);
  // Writes the body to a file, created or emptied first.
  static std::unique_ptr<WebRequest> Download(const std::string& url, const std::string& file);
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // Moves the transfer on; does nothing once it is done.
  void Poll();
  bool IsDone() const { return _result != Result::InProgress; }
  Result GetResult() const { return _result; }
  // What went wrong, in libcurl's words or the server's status.
  const std::string& Error() const { return _error; }
  // A response header by name, any case; the last one of that name wins.
  std::optional<std::string> ResponseHeader(const std::string& name) const;
  std::uint64_t DownloadedBytes() const { return _received; }

  // "ConnectionError", "ProtocolError", ...: the kind a failure line names.
  static const char* ResultName(Result result);

 private:
  WebRequest() = default;
  static std::unique_ptr<WebRequest> Start(const std::string& url, bool head, const std::string& file);
  static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);
  static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
  static std::size_t OnIgnoredBody(char* data, std::size_t size, std::size_t count, void* self);
  void Finish(int code);

  void* _multi = nullptr;
  void* _easy = nullptr;
  std::FILE* _file = nullptr;
  bool _writeFailed = false;
  Result _result = Result::InProgress;
  std::string _error;
  std::uint64_t _received = 0;
  std::unordered_map<std::string, std::string> _headers;
  char _errorBuffer[256] = {};
};

}  // namespace quenwick::engine
