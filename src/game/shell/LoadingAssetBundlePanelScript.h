#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/app/Routine.h"
#include "engine/net/DownloadCache.h"
#include "engine/net/WebRequest.h"
#include "engine/scene/Behaviour.h"

namespace quenwick {

namespace engine {
class TextGraphic;
}  // namespace engine

// The first screen of a build that fetches part of its pictures: it asks the
// server for the bundle's size, downloads it (or takes it from the download
// cache) showing how far it has come, hands it to the picture lookup and
// opens the main menu once the probe picture is found. Without a network it
// says so and waits for one. It never blocks: the transfers move on a little
// each frame.
class LoadingAssetBundlePanelScript : public engine::Behaviour {
 public:
  static constexpr const char* PROBE_PICTURE = "Card_stub";

  engine::TextGraphic* LoadingText = nullptr;
  engine::TextGraphic* ProgressText = nullptr;
  std::string BundleURL;
  std::uint32_t BundleVersion = 1;

  // What the screen asks of the game, given by the scene assembly.
  std::function<bool()> HasConnection = engine::NetworkReachable;
  // Mounts a checked bundle after the built-in pictures and makes it the
  // lookup's bundle; null on a failed download.
  std::function<void(const std::string& archive)> UseBundle;
  // The probe picture looked up afresh (a miss before the bundle came is not
  // remembered against it).
  std::function<bool()> ProbeFound;
  // Opens the main menu and closes this screen.
  std::function<void()> Finish;
  std::function<std::string(const std::string& key)> Localized;

  // 1023 -> "1023B", 1024 -> "1KB", 1572864 -> "1MB"; from 2^40 on "0".
  static std::string GetSizeFromBytes(std::uint64_t bytes);
  void SetText(const std::string& text);
  void SetProgressText(const std::string& text);

  bool IsDownloading() const { return _isDownloading; }
  bool IsDownloaded() const { return _isDownloaded; }
  const std::string& BundleSize() const { return _bundleSize; }

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Routine Supervise();
  engine::Routine Download();
  std::string Text(const std::string& key) const;

  std::unique_ptr<engine::WebRequest> _webRequestSize;
  std::unique_ptr<engine::CachedDownload> _webRequest;
  std::string _bundleSize = "0";
  std::uint64_t _bundleSizeLong = 0;
  bool _bundleLoaded = false;
  bool _isDownloading = false;
  bool _isDownloaded = false;
  bool _isDownloadError = false;
  bool _startDownload = false;
};

}  // namespace quenwick
