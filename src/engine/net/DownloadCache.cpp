/*
 * Keeps downloaded bundles on disk under names built from address and version, and reports whether
 * a usable network interface exists. A request first tries the kept file; failing that, it
 * downloads to a partial file that Poll drives forward, checks and renames into place. Poll has to
 * be called until IsDone, since nothing else moves the transfer on.
 */
#include "engine/net/DownloadCache.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace quenwick::engine {

namespace fs = std::filesystem;

namespace {

// A stable name for an address: the same on every run and every build.
std::string Fingerprint(const std::string& text) {
  // Unsigned overflow wraps, so the result is the same everywhere. Changing either constant would
  // rename every kept file.
  std::uint64_t hash = 1469598103934665603ULL;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ULL;
  }
  static const char* digits = "0123456789abcdef";
  std::string out(16, '0');
  // Filled from the right, four bits at a time, so the name is always 16 digits: 0x2f ends as
  // fourteen zeros and "2f".
  for (int i = 15; i >= 0; --i) {
    out[static_cast<std::size_t>(i)] = digits[hash & 0xF];
    hash >>= 4;
  }
  return out;
}

}  // namespace

std::string DownloadCache::Folder() {
  if (!Override.empty()) return Override;
  const char* cache = std::getenv("XDG_CACHE_HOME");
  // A relative path is ignored, as it would depend on the working directory.
  if (cache != nullptr && cache[0] == '/') return (fs::path(cache) / "quenwick").string();
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return (fs::path(home) / ".cache" / "quenwick").string();
  return (fs::temp_directory_path() / "quenwick-cache").string();
}

std::string DownloadCache::PathFor(const std::string& url, std::uint32_t version) {
  return (fs::path(Folder()) / (Fingerprint(url) + "-v" + std::to_string(version) + ".bundle")).string();
}

std::unique_ptr<CachedDownload> CachedDownload::Request(const std::string& url, std::uint32_t version, Check check) {
  std::unique_ptr<CachedDownload> download(new CachedDownload());
  download->_check = std::move(check);
  download->_file = DownloadCache::PathFor(url, version);
  std::error_code error;
  // A failure here is not reported at once; it shows up when the partial file cannot be opened.
  fs::create_directories(DownloadCache::Folder(), error);
  if (fs::is_regular_file(download->_file, error)) {
    std::optional<std::string> fault = download->_check ? download->_check(download->_file) : std::nullopt;
    if (!fault) {
      download->_fromCache = true;
      download->_result = WebRequest::Result::Success;
      return download;
    }
    // A kept file that no longer passes is fetched again.
    fs::remove(download->_file, error);
  }
  download->_part = download->_file + ".part";
  download->_request = WebRequest::Download(url, download->_part);
  // Polling at once carries a request that failed to start straight into this object's result.
  download->Poll();
  return download;
}

void CachedDownload::Poll() {
  if (IsDone() || !_request) return;
  _request->Poll();
  if (!_request->IsDone()) return;
  if (_request->GetResult() != WebRequest::Result::Success) {
    Fail(_request->GetResult(), _request->Error());
    return;
  }
  if (_check) {
    if (std::optional<std::string> fault = _check(_part)) {
      Fail(WebRequest::Result::DataProcessingError, *fault);
      return;
    }
  }
  std::error_code error;
  fs::rename(_part, _file, error);
  if (error) {
    Fail(WebRequest::Result::DataProcessingError, "cannot keep the download: " + error.message());
    return;
  }
  // Older versions of the same address are of no more use.
  const std::string stem = fs::path(_file).filename().string();
  // Hex digits hold no "-v", so the first match ends the fingerprint: "0123456789abcdef-v3.bundle"
  // gives "0123456789abcdef-v", which also matches that address's "-v2.bundle".
  const std::string prefix = stem.substr(0, stem.find("-v") + 2);
  for (const auto& entry : fs::directory_iterator(DownloadCache::Folder(), error)) {
    const std::string name = entry.path().filename().string();
    if (name != stem && name.rfind(prefix, 0) == 0) fs::remove(entry.path(), error);
  }
  _result = WebRequest::Result::Success;
}

void CachedDownload::Fail(WebRequest::Result result, std::string error) {
  _result = result;
  _error = std::move(error);
  // A failed removal is ignored so that the first error stays the one reported.
  std::error_code ignored;
  if (!_part.empty()) fs::remove(_part, ignored);
}

bool NetworkReachable() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool reachable = false;
  for (ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
    // Interfaces without an address are listed with a null pointer here.
    if (entry->ifa_addr == nullptr) continue;
    const bool up = (entry->ifa_flags & IFF_UP) != 0 && (entry->ifa_flags & IFF_RUNNING) != 0;
    const bool loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
    const int family = entry->ifa_addr->sa_family;
    if (up && !loopback && (family == AF_INET || family == AF_INET6)) {
      reachable = true;
      break;
    }
  }
  freeifaddrs(list);
  return reachable;
}

}  // namespace quenwick::engine
