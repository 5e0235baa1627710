/*
 * Runs the loading screen as two routines that share a set of flags. Start launches Supervise,
 * which starts one Download at a time, waits until _isDownloading falls and then asks ProbeFound
 * whether to finish or go round again. Update polls the transfers and writes the progress line,
 * while Download waits frame by frame for their results.
 */
#include "game/shell/LoadingAssetBundlePanelScript.h"

#include <charconv>

#include "core/l10n/Localize.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"

namespace quenwick {

namespace {

constexpr double NO_CONNECTION_WAIT_SECONDS = 2.0;
constexpr double BUSY_CHECK_SECONDS = 0.1;
constexpr double FAILURE_SHOWN_SECONDS = 3.0;

}  // namespace

std::string LoadingAssetBundlePanelScript::GetSizeFromBytes(std::uint64_t bytes) {
  if (bytes < (1ULL << 10)) return std::to_string(bytes) + "B";
  if (bytes < (1ULL << 20)) return std::to_string(bytes >> 10) + "KB";
  if (bytes < (1ULL << 30)) return std::to_string(bytes >> 20) + "MB";
  if (bytes < (1ULL << 40)) return std::to_string(bytes >> 30) + "GB";
  return "0";
}

void LoadingAssetBundlePanelScript::SetText(const std::string& text) {
  if (LoadingText != nullptr) LoadingText->Content = text;
}

void LoadingAssetBundlePanelScript::SetProgressText(const std::string& text) {
  if (ProgressText != nullptr) ProgressText->Content = text;
}

std::string LoadingAssetBundlePanelScript::Text(const std::string& key) const {
  return Localized ? Localized(key) : Localize::getLocalization(key);
}

void LoadingAssetBundlePanelScript::Start() {
  SetText(Text("DATA_LOADING"));
  StartRoutine(Supervise());
}

void LoadingAssetBundlePanelScript::Update() {
  if (_webRequestSize) _webRequestSize->Poll();
  if (_webRequest) _webRequest->Poll();
  if (_isDownloading && _startDownload && _webRequest && !_isDownloadError) {
    SetProgressText(GetSizeFromBytes(_webRequest->DownloadedBytes()) + " / " + _bundleSize);
  }
}

engine::Routine LoadingAssetBundlePanelScript::Supervise() {
  while (true) {
    // The first pass tries the download even when offline, since _isDownloaded is still false and
    // the cache may hold the bundle. Only after a failed attempt does a lost connection lead to
    // the waiting text.
    if (_isDownloaded && !_bundleLoaded && !(HasConnection && HasConnection())) {
      SetText(Text("DATA_NO_INTERNET"));
      co_await engine::WaitSeconds{NO_CONNECTION_WAIT_SECONDS};
    } else {
      SetText(Text("DATA_LOADING"));
      if (!_isDownloading) {
        _isDownloading = true;
        StartRoutine(Download());
      }
    }
    while (_isDownloading) co_await engine::WaitSeconds{BUSY_CHECK_SECONDS};
    if (ProbeFound && ProbeFound()) break;
  }
  if (Finish) Finish();
}

engine::Routine LoadingAssetBundlePanelScript::Download() {
  if (_bundleSizeLong == 0) {
    _webRequestSize = engine::WebRequest::Head(BundleURL);
    while (!_webRequestSize->IsDone()) co_await engine::NextFrame{};
    if (_webRequestSize->GetResult() == engine::WebRequest::Result::Success) {
      std::uint64_t size = 0;
      if (auto length = _webRequestSize->ResponseHeader("Content-Length")) {
        const char* first = length->data();
        const char* last = first + length->size();
        // A value with trailing characters is refused, so "12x" gives 0. A number too large for 64
        // bits leaves size at its initial 0. With 0 stored, the next attempt asks the server for
        // the size again.
        if (std::from_chars(first, last, size).ptr != last) size = 0;
      }
      _bundleSizeLong = size;
      _bundleSize = GetSizeFromBytes(size);
    }
    _webRequestSize.reset();
  }
  _startDownload = true;
  _webRequest = engine::CachedDownload::Request(BundleURL, BundleVersion, &engine::Resources::CheckArchive);
  while (!_webRequest->IsDone()) co_await engine::NextFrame{};
  const bool ok = _webRequest->GetResult() == engine::WebRequest::Result::Success;
  if (ok) {
    _bundleLoaded = true;
    if (UseBundle) UseBundle(_webRequest->File());
  }
  if (!ok && HasConnection && HasConnection()) {
    // Keeps Update from overwriting the error text while it is shown. A failure without a
    // connection skips this pause, as Supervise then shows its own message.
    _isDownloadError = true;
    SetProgressText(std::string(engine::WebRequest::ResultName(_webRequest->GetResult())) + " - " +
                    _webRequest->Error());
    co_await engine::WaitSeconds{FAILURE_SHOWN_SECONDS};
    _isDownloadError = false;
  }
  _webRequest.reset();
  _startDownload = false;
  // Releases Supervise. _isDownloaded follows with no suspension between, so both changes are seen
  // together; it marks an ended attempt, successful or not.
  _isDownloading = false;
  _isDownloaded = true;
}

}  // namespace quenwick
