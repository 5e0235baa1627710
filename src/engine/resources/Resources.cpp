/*
 * Finds files by name through PhysFS's mounted search path and hands them out as bytes, text or
 * pictures. Mounting starts PhysFS when needed; until then lookups find nothing. File contents are
 * read by ReadBytes, behind the path check in Exists, and the picture, font and clip loaders add a
 * folder and an extension to a bare name. LoadPicture also keeps two static tables, live pictures
 * and refused names, which are emptied when a place is mounted or unmounted, because a name may
 * then lead to another file.
 */
#include "engine/resources/Resources.h"

#include <SDL.h>
#include <SDL_image.h>
#include <physfs.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

namespace quenwick::engine {

namespace {

// Weak pointers let a picture go with its last holder. The expired entry stays until the name is
// loaded again or the cache is cleared.
std::map<std::string, std::weak_ptr<const Picture>>& PictureCache() {
  static std::map<std::string, std::weak_ptr<const Picture>> cache;
  return cache;
}

// Pictures found but refused (too large, not a PNG): asked for again, each
// frame perhaps, they are neither read nor reported again until the search
// path changes.
std::set<std::string>& RefusedPictures() {
  static std::set<std::string> refused;
  return refused;
}

// Reading the PhysFS error code also resets it, so call this once per failure.
const char* LastError() { return PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode()); }

// PhysFS refuses these itself; checking first keeps its error out of the log
// for names that were never going to be found.
bool SafePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
  std::size_t start = 0;
  // The loop runs at start == size too, so a trailing slash is caught: for "pictures/" start
  // reaches 9, the last part is empty and the path is refused.
  while (start <= path.size()) {
    const std::size_t end = path.find('/', start);
    const std::string_view part = path.substr(start, end == std::string_view::npos ? path.npos : end - start);
    if (part == ".." || part == "." || part.empty()) return false;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return true;
}

// Stricter than SafePath: "a/b" is a fine path but not a name, so a name cannot reach into a
// subfolder.
bool SafeName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos && SafePath(name);
}

// Width and height from a PNG's header, read without decoding it.
std::optional<std::pair<int, int>> PngSize(const std::vector<std::uint8_t>& bytes) {
  static constexpr std::uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // 24 bytes reach just past the height: signature at 0, chunk type at 12, width at 16, height at
  // 20.
  if (bytes.size() < 24 || !std::equal(std::begin(SIGNATURE), std::end(SIGNATURE), bytes.begin())) {
    return std::nullopt;
  }
  if (!std::equal(bytes.begin() + 12, bytes.begin() + 16, "IHDR")) return std::nullopt;
  // PNG numbers are big-endian: 00 00 07 80 gives 1920. Each byte is widened to unsigned before
  // the shift, so a high first byte cannot overflow a signed int.
  auto big = [&bytes](std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) << 24 | static_cast<std::uint32_t>(bytes[at + 1]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 8 | static_cast<std::uint32_t>(bytes[at + 3]);
  };
  const std::uint32_t width = big(16), height = big(20);
  // Past this no side can be an int, let alone a picture.
  constexpr std::uint32_t LARGEST = 1u << 30;
  if (width == 0 || height == 0 || width > LARGEST || height > LARGEST) return std::nullopt;
  return std::pair{static_cast<int>(width), static_cast<int>(height)};
}

bool Mount(const std::string& place, bool append) {
  if (!Resources::Init()) return false;
  // An appended place only supplies files that the earlier ones lack; one put in front hides
  // theirs.
  if (PHYSFS_mount(place.c_str(), nullptr, append ? 1 : 0) == 0) {
    spdlog::error("cannot use resources from {}: {}", place, LastError());
    return false;
  }
  // The new place may hide a cached picture or supply a good file for a refused name. A failed
  // mount leaves both tables alone.
  Resources::ClearCache();
  return true;
}

}  // namespace

bool Resources::Init() {
  if (PHYSFS_isInit() != 0) return true;
  if (PHYSFS_init(nullptr) == 0) {
    spdlog::error("cannot start the resource search path: {}", LastError());
    return false;
  }
  return true;
}

void Resources::Shutdown() {
  ClearCache();
  if (PHYSFS_isInit() != 0) PHYSFS_deinit();
}

std::filesystem::path Resources::ProgramFolder() {
  std::filesystem::path folder;
  // SDL allocates this string and leaves it to the caller to free.
  if (char* base = SDL_GetBasePath()) {
    folder = base;
    SDL_free(base);
  }
  return folder;
}

std::string Resources::DefaultBuiltInFolder() {
  const std::filesystem::path program = ProgramFolder();
  const std::filesystem::path beside = program / "assets";
  const std::filesystem::path installed = (program / QUENWICK_DATA_FROM_BINARY).lexically_normal();
  std::error_code error;
  for (const std::filesystem::path& candidate : {beside, installed}) {
    // With no program folder, "assets" would be tested against the working directory, so the test
    // is skipped. The error_code overload makes a folder that cannot be examined count as absent
    // instead of throwing.
    if (!program.empty() && std::filesystem::is_directory(candidate, error)) return candidate.string();
  }
  // Mounting a folder that is not there fails with its name in the log.
  return beside.string();
}

// The same call as MountLast, so which of the two is searched first depends on the order they are
// mounted in.
bool Resources::MountBuiltIn(const std::string& folder) { return Mount(folder, true); }
bool Resources::MountFirst(const std::string& folder) { return Mount(folder, false); }
bool Resources::MountLast(const std::string& archive) { return Mount(archive, true); }

namespace {

// One walk's state, shared by every level of the recursion: Entries counts across all folders, and
// a non-empty Escaping means the walk was stopped.
struct ArchiveWalk {
  std::string Escaping;
  int Entries = 0;
};

PHYSFS_EnumerateCallbackResult WalkArchive(void* data, const char* dir, const char* name) {
  auto* walk = static_cast<ArchiveWalk*>(data);
  const std::string entry(name);
  const std::string full = std::string(dir) + "/" + entry;
  if (entry == ".." || entry == ".") {
    walk->Escaping = full;
    return PHYSFS_ENUM_STOP;
  }
  // A zip from outside could hold any number of entries; a bundle of
  // pictures never needs more than this.
  if (++walk->Entries > 100000) {
    walk->Escaping = "more than 100000 entries";
    return PHYSFS_ENUM_STOP;
  }
  PHYSFS_Stat stat;
  if (PHYSFS_stat(full.c_str(), &stat) != 0 && stat.filetype == PHYSFS_FILETYPE_DIRECTORY) {
    PHYSFS_enumerate(full.c_str(), &WalkArchive, data);
    // The nested enumeration's own result is not looked at; Escaping carries the stop up through
    // each level.
    if (!walk->Escaping.empty()) return PHYSFS_ENUM_STOP;
  }
  return PHYSFS_ENUM_OK;
}

}  // namespace

std::optional<std::string> Resources::CheckArchive(const std::string& archive) {
  if (!Init()) return std::string("the resource system could not start");
  static const char* const MOUNT_POINT = "/.archive-check";
  // Discards an error left by an earlier call, which would otherwise be taken for one from this
  // mount.
  PHYSFS_getLastErrorCode();
  if (PHYSFS_mount(archive.c_str(), MOUNT_POINT, 1) == 0) return std::string("not a zip archive: ") + LastError();
  // The archive reader drops names that start at the root and says so.
  const PHYSFS_ErrorCode code = PHYSFS_getLastErrorCode();
  // The mount's error code is taken before the walk, whose own PhysFS calls could replace it.
  ArchiveWalk walk;
  PHYSFS_enumerate(MOUNT_POINT, &WalkArchive, &walk);
  PHYSFS_unmount(archive.c_str());
  if (code == PHYSFS_ERR_BAD_FILENAME) return std::string("an entry of the archive names a place outside it");
  if (!walk.Escaping.empty()) {
    // Cuts the mount point and its slash, so "/.archive-check/a/.." is shown as "a/..".
    const std::string shown = walk.Escaping.rfind(MOUNT_POINT, 0) == 0
                                  ? walk.Escaping.substr(std::string(MOUNT_POINT).size() + 1)
                                  : walk.Escaping;
    return "an entry of the archive names a place outside it: " + shown;
  }
  return std::nullopt;
}

bool Resources::Unmount(const std::string& folderOrArchive) {
  if (PHYSFS_isInit() == 0) return false;
  ClearCache();
  return PHYSFS_unmount(folderOrArchive.c_str()) != 0;
}

bool Resources::Exists(std::string_view path) {
  if (PHYSFS_isInit() == 0 || !SafePath(path)) return false;
  // PhysFS wants a terminated string, which a string_view does not promise.
  const std::string text(path);
  PHYSFS_Stat stat;
  // Folders do not count, so WhereIs and ReadBytes turn them down as well.
  return PHYSFS_stat(text.c_str(), &stat) != 0 && stat.filetype == PHYSFS_FILETYPE_REGULAR;
}

std::optional<std::string> Resources::WhereIs(std::string_view path) {
  if (!Exists(path)) return std::nullopt;
  const std::string text(path);
  const char* dir = PHYSFS_getRealDir(text.c_str());
  if (dir == nullptr) return std::nullopt;
  return std::string(dir);
}

std::optional<std::vector<std::uint8_t>> Resources::ReadBytes(std::string_view path) {
  // A missing file returns quietly; errors are logged only for a file that was found but could not
  // be read. This lets callers try several extensions.
  if (!Exists(path)) return std::nullopt;
  const std::string text(path);
  PHYSFS_File* file = PHYSFS_openRead(text.c_str());
  if (file == nullptr) {
    spdlog::error("cannot open {}: {}", text, LastError());
    return std::nullopt;
  }
  const PHYSFS_sint64 length = PHYSFS_fileLength(file);
  std::vector<std::uint8_t> bytes(length > 0 ? static_cast<std::size_t>(length) : 0);
  const PHYSFS_sint64 read = bytes.empty() ? 0 : PHYSFS_readBytes(file, bytes.data(), bytes.size());
  PHYSFS_close(file);
  // A short read is a failure, never a partial result. An empty file passes, with 0 equal to 0.
  if (read != static_cast<PHYSFS_sint64>(bytes.size())) {
    spdlog::error("cannot read {}: {}", text, LastError());
    return std::nullopt;
  }
  return bytes;
}

std::optional<std::string> Resources::ReadText(std::string_view path) {
  auto bytes = ReadBytes(path);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

Sprite Resources::LoadPicture(const std::string& name) {
  if (!SafeName(name)) return nullptr;
  auto& cache = PictureCache();
  if (auto found = cache.find(name); found != cache.end()) {
    // An expired entry falls through and the file is read again.
    if (auto alive = found->second.lock()) return alive;
  }
  if (RefusedPictures().contains(name)) return nullptr;
  auto read = ReadBytes("pictures/" + name + ".png");
  // An absent picture is not put among the refused, so each request looks for it anew.
  if (!read) return nullptr;
  const auto size = PngSize(*read);
  if (!size) {
    spdlog::error("picture {} is not a readable PNG", name);
    RefusedPictures().insert(name);
    return nullptr;
  }
  // A story's or a bundle's picture is refused before a byte is decoded when
  // it is larger than any screen of the game shows: its pixels (and the
  // renderer's copy) could take gigabytes from a small file.
  const auto [width, height] = *size;
  // Both limits matter: 8192x8192 passes the side test, but its 67108864 pixels exceed the
  // 33554432 allowed. The product is taken in 64 bits.
  if (width > MAX_PICTURE_SIDE || height > MAX_PICTURE_SIDE ||
      static_cast<std::int64_t>(width) * height > MAX_PICTURE_PIXELS) {
    spdlog::error(
        "picture {} is {}x{} pixels, larger than the game shows (at most {} a side, {} in all); it is left out", name,
        width, height, MAX_PICTURE_SIDE, MAX_PICTURE_PIXELS);
    RefusedPictures().insert(name);
    return nullptr;
  }
  // The file's bytes are kept until the first draw decodes them: a later
  // mount cannot change what this picture shows.
  auto bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(*read));
  auto picture = std::make_shared<const Picture>(name, size->first, size->second, [name, bytes]() -> SDL_Surface* {
    // The stream reads the bytes in place, so the lambda shares their ownership to keep them
    // alive.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    SDL_Surface* surface = stream != nullptr ? IMG_LoadPNG_RW(stream) : nullptr;
    // IMG_LoadPNG_RW leaves the stream open, whether it succeeds or fails.
    if (stream != nullptr) SDL_RWclose(stream);
    if (surface == nullptr) spdlog::error("picture {} is not a readable PNG: {}", name, IMG_GetError());
    return surface;
  });
  cache[name] = picture;
  return picture;
}

std::optional<std::vector<std::uint8_t>> Resources::LoadFont(const std::string& name) {
  if (!SafeName(name)) return std::nullopt;
  // Each extension is tried over the whole search path, so a .ttf in a later place wins over an
  // .otf in an earlier one.
  for (const char* extension : {".ttf", ".otf"}) {
    if (auto bytes = ReadBytes("fonts/" + name + extension)) return bytes;
  }
  return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> Resources::LoadClip(const std::string& name) {
  if (!SafeName(name)) return std::nullopt;
  // As with fonts, an .ogg anywhere on the path is taken before a .wav.
  for (const char* extension : {".ogg", ".wav"}) {
    if (auto bytes = ReadBytes("audio/" + name + extension)) return bytes;
  }
  return std::nullopt;
}

// Pictures still held elsewhere stay valid, but the next load of their name builds a new one.
void Resources::ClearCache() {
  PictureCache().clear();
  RefusedPictures().clear();
}

}  // namespace quenwick::engine
