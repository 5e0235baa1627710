#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/net/WebRequest.h"

namespace quenwick::engine {

// Finished downloads kept by address and version under the user's cache
// folder, so a file is fetched once per version. A download is written beside
// its final place and moved there only once it is whole and checked, so an
// interrupted one never passes for a finished one.
class DownloadCache {
 public:
  // $XDG_CACHE_HOME/quenwick, or ~/.cache/quenwick; Override wins when set.
  static std::string Folder();
  static inline std::string Override;
  // Where the file of this address and version is kept.
  static std::string PathFor(const std::string& url, std::uint32_t version);
};

// A file fetched through the cache: taken from it when it is there (and still
// passes the check), downloaded and checked otherwise. Check returns an error
// text for a file that must not be kept, or nothing for a good one.
class CachedDownload {
 public:
  using Check = std::function<std::optional<std::string>(const std::string& file)>;
  static std::unique_ptr<CachedDownload> Request(const std::string& url, std::uint32_t version, Check check);

  void Poll();
  bool IsDone() const { return _result != WebRequest::Result::InProgress; }
  WebRequest::Result GetResult() const { return _result; }
  const std::string& Error() const { return _error; }
  std::uint64_t DownloadedBytes() const { return _request ? _request->DownloadedBytes() : 0; }
  // The finished file, once the result is Success.
  const std::string& File() const { return _file; }
  bool FromCache() const { return _fromCache; }

 private:
  void Fail(WebRequest::Result result, std::string error);

  std::unique_ptr<WebRequest> _request;
  Check _check;
  std::string _file;
  std::string _part;
  WebRequest::Result _result = WebRequest::Result::InProgress;
  std::string _error;
  bool _fromCache = false;
};

// Whether the device has a network it could reach a server over: an
// interface that is up with an address, other than the loopback.
bool NetworkReachable();

}  // namespace quenwick::engine
