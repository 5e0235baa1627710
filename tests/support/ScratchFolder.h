#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace quenwick::testing {

// A file's whole content, bytes as they are; empty when it does not read.
inline std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream stream(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// An empty folder under the system's temporary folder that no other test of
// this run, or of a run beside it, uses; it goes with the object.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& kind) : _path(Fresh(kind)) {}
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return _path; }

  // A new empty folder named after `kind`, left for the caller to remove.
  static std::filesystem::path Fresh(const std::string& kind) {
    static std::atomic<int> count{0};
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("quenwick-" + kind + "-" + std::to_string(::getpid()) + "-" + std::to_string(count++));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path;
  }

 private:
  std::filesystem::path _path;
};

}  // namespace quenwick::testing
