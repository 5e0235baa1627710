/*
 * Checks sound from the bytes up: reading a clip's length from its header, playing clips on a
 * backend, loading them by path through a cache, and decoding Ogg data piece by piece. An
 * AudioSource takes a channel from its backend, is given a clip and then plays and stops on that
 * channel. The null backend only keeps time on a clock function, so those tests pass time by
 * assigning a variable. The mixer tests play in real time and are skipped when no audio device
 * opens.
 */
#include "engine/audio/AudioSource.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <physfs.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/OggStream.h"
#include "support/LogCapture.h"

namespace quenwick::engine {
namespace {

// A mono 16-bit WAV of the given length, silent.
std::vector<uint8_t> MakeWav(uint32_t rate, double seconds) {
  // Two bytes a sample on one channel: 8000 Hz for 1.5 s is 12000 samples, or 24000 bytes.
  uint32_t dataSize = static_cast<uint32_t>(rate * seconds) * 2;
  std::vector<uint8_t> bytes;
  // Copies exactly four characters and no terminator, so the text must be at least four long; "fmt
  // " needs its trailing space.
  auto text = [&](const char* s) { bytes.insert(bytes.end(), s, s + 4); };
  auto u32 = [&](uint32_t v) {
    // WAV numbers are stored with the low byte first.
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) {
    bytes.push_back(static_cast<uint8_t>(v));
    bytes.push_back(static_cast<uint8_t>(v >> 8));
  };
  text("RIFF");
  // This size leaves out the first 8 bytes of the file: 36 bytes of header are still to come, then
  // the data.
  u32(36 + dataSize);
  text("WAVE");
  text("fmt ");
  // The format block is 16 bytes long: PCM, one channel, the sample rate, bytes per second, bytes
  // per sample and bits per sample.
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  text("data");
  u32(dataSize);
  bytes.resize(bytes.size() + dataSize, 0);
  return bytes;
}

// A file that does not open gives an empty vector and no error, so a wrong fixture path shows up
// later as bytes that hold no clip.
std::vector<uint8_t> ReadFixture(const char* name) {
  std::ifstream file(std::string(QUENWICK_TEST_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(ClipLengthTest, HeadersTellTheLength) {
  std::vector<uint8_t> wav = MakeWav(8000, 1.5);
  // The header still claims 24000 bytes of data while 8000 are left. At 16000 bytes a second that
  // is 0.5 s, so the probe has to go by the bytes present.
  std::vector<uint8_t> cutWav(wav.begin(), wav.begin() + 44 + 8000);  // half a second of data left
  // The "fmt " tag sits at offset 12, after "RIFF", the size and "WAVE". Overwriting it leaves the
  // data with no rate to measure it by.
  std::vector<uint8_t> noFormat = wav;
  // Byte by byte through at(): GCC's bounds analysis at -O3 takes a memcpy
  // into the copy for a write past an empty vector and fails the build.
  for (std::size_t i = 0; i < 4; ++i) noFormat.at(12 + i) = static_cast<uint8_t>("junk"[i]);
  const struct {
    const char* Name;
    std::vector<uint8_t> Bytes;
    std::optional<double> Length;
  } cases[] = {
      {"wav", wav, 1.5},
      {"wav cut short", cutWav, 0.5},
      {"wav without format", noFormat, std::nullopt},
      {"ogg", ReadFixture("tone.ogg"), 0.75},
      {"header only", std::vector<uint8_t>(wav.begin(), wav.begin() + 10), std::nullopt},
      {"text", {'h', 'e', 'l', 'l', 'o'}, std::nullopt},
      {"empty", {}, std::nullopt},
  };
  for (const auto& c : cases) {
    auto length = ProbeClipLength(c.Bytes);
    // ASSERT leaves the test on a mismatch, so *c.Length below is read only when the case has a
    // length.
    ASSERT_EQ(length.has_value(), c.Length.has_value()) << c.Name;
    if (length) {
      EXPECT_NEAR(*length, *c.Length, 1e-3) << c.Name;
    }
  }
}

class NullAudioTest : public ::testing::Test {
 protected:
  double now = 0.0;
  // The lambda reads the member at each call, so assigning to now moves the backend's clock.
  NullAudioBackend backend{[this] { return now; }};
};

TEST_F(NullAudioTest, AClipPlaysForItsLengthOnTheClock) {
  AudioSource source(backend);
  source.SetClip(backend.LoadClip("tone", ReadFixture("tone.ogg")));
  ASSERT_NE(source.clip(), nullptr);
  EXPECT_FALSE(source.isPlaying());
  now = 10.0;
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  // Started at 10.0, the 0.75 s tone ends at 10.75; the two looks fall just before and just after
  // that.
  now = 10.74;
  EXPECT_TRUE(source.isPlaying());
  now = 10.76;
  EXPECT_FALSE(source.isPlaying());
  // Playing again starts over.
  source.Play();
  // Restarted at 10.76, the tone runs to 11.51. Counted from the first start it would be long
  // over.
  now = 11.5;
  EXPECT_TRUE(source.isPlaying());
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(NullAudioTest, ALoopingClipPlaysUntilStopped) {
  AudioSource source(backend);
  source.SetClip(std::make_shared<AudioClip>("music", 2.0));
  source.SetLoop(true);
  source.Play();
  now = 1000.0;
  EXPECT_TRUE(source.isPlaying());
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(NullAudioTest, VolumeStaysBetweenZeroAndOne) {
  AudioSource source(backend);
  // NaN compares false with everything, so a clamp made of plain comparisons can let it through;
  // here it has to come out as 0.
  const struct {
    float Asked;
    float Kept;
  } cases[] = {{0.3f, 0.3f}, {1.5f, 1.0f}, {-0.2f, 0.0f}, {std::nanf(""), 0.0f}, {1.0f, 1.0f}};
  for (const auto& c : cases) {
    source.SetVolume(c.Asked);
    EXPECT_FLOAT_EQ(source.volume(), c.Kept) << c.Asked;
    // The channel must get the clamped value as well, not only the source's own field.
    EXPECT_FLOAT_EQ(backend.ChannelVolume(source.Channel()), c.Kept) << c.Asked;
  }
}

TEST_F(NullAudioTest, EachSourceHasItsOwnChannelAndFreedOnesAreReused) {
  std::vector<std::unique_ptr<AudioSource>> sources;
  for (int i = 0; i < 40; ++i) sources.push_back(std::make_unique<AudioSource>(backend));
  for (int i = 0; i < 40; ++i) EXPECT_EQ(sources[i]->Channel(), i);
  auto clip = std::make_shared<AudioClip>("a", 1.0);
  sources[3]->SetClip(clip);
  sources[3]->Play();
  // Destroying a source while its clip plays gives back channel 3. The next source takes it, so
  // the backend stays at 40 channels and does not grow to 41.
  sources[3].reset();
  AudioSource again(backend);
  EXPECT_EQ(again.Channel(), 3);
  EXPECT_FALSE(again.isPlaying());  // nothing carried over from the old source
  EXPECT_EQ(backend.ChannelCount(), 40u);
}

TEST_F(NullAudioTest, PlayWithoutAClipDoesNothing) {
  AudioSource source(backend);
  source.Play();
  EXPECT_FALSE(source.isPlaying());
}

// Stands in for the file system. Reads goes up on each call, whether or not the path is found, so
// a test can tell a cached miss from a second lookup.
struct FakeReader : ClipReader {
  std::map<std::string, std::vector<uint8_t>> Files;
  int Reads = 0;
  std::optional<std::vector<uint8_t>> Read(const std::string& path) override {
    ++Reads;
    auto it = Files.find(path);
    if (it == Files.end()) return std::nullopt;
    return it->second;
  }
};

TEST_F(NullAudioTest, LibraryLoadsOnceAndReportsAMissingClipOnce) {
  FakeReader reader;
  reader.Files["sounds/click.wav"] = MakeWav(8000, 0.25);
  // Carries the marker of an Ogg page and nothing after it, so the file is found but cannot become
  // a clip.
  reader.Files["sounds/broken.ogg"] = {'O', 'g', 'g', 'S'};
  ClipLibrary library(backend, reader);
  testing::LogCapture log;
  auto click = library.Get("sounds/click.wav");
  ASSERT_NE(click, nullptr);
  EXPECT_DOUBLE_EQ(click->Length(), 0.25);
  EXPECT_EQ(library.Get("sounds/click.wav"), click);
  EXPECT_EQ(library.Get("sounds/none.ogg"), nullptr);
  EXPECT_EQ(library.Get("sounds/none.ogg"), nullptr);
  EXPECT_EQ(library.Get("sounds/broken.ogg"), nullptr);
  // Five calls to Get() cost three reads, one for each path: a miss and a broken clip are
  // remembered just like a loaded one, and each warns once.
  EXPECT_EQ(reader.Reads, 3);
  EXPECT_EQ(log.Warnings(), (std::vector<std::string>{"sound \"sounds/none.ogg\" not found",
                                                      "sound \"sounds/broken.ogg\" is neither WAV nor Ogg"}));
}

TEST(PhysfsClipReaderTest, ReadsFromTheMountedFolders) {
  ASSERT_NE(PHYSFS_init(nullptr), 0);
  // Mounted under the name "sounds", the test folder's tone.ogg is found as sounds/tone.ogg.
  ASSERT_NE(PHYSFS_mount(QUENWICK_TEST_DIR, "sounds", 1), 0);
  PhysfsClipReader reader;
  auto bytes = reader.Read("sounds/tone.ogg");
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(*bytes, ReadFixture("tone.ogg"));
  EXPECT_FALSE(reader.Read("sounds/missing.ogg").has_value());
  // PhysFS state is global to the process. Once it is shut down, a read has to report nothing
  // found.
  PHYSFS_deinit();
  EXPECT_FALSE(reader.Read("sounds/tone.ogg").has_value());
}

TEST(MixerAudioTest, SourcesGetChannelsAndPlayThroughTheMixer) {
  auto backend = MixerAudioBackend::Create();
  if (backend == nullptr) GTEST_SKIP() << "no audio device, not even the dummy one";
  auto clip = backend->LoadClip("tone", ReadFixture("tone.ogg"));
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(clip->Length(), 0.75, 1e-3);
  std::vector<std::unique_ptr<AudioSource>> sources;
  // Twenty sources are more than the 8 channels SDL_mixer starts with, so the backend has to
  // allocate more as sources are made.
  for (int i = 0; i < 20; ++i) sources.push_back(std::make_unique<AudioSource>(*backend));
  EXPECT_EQ(backend->AllocatedChannels(), 20);
  AudioSource& source = *sources[12];
  source.SetClip(clip);
  source.SetLoop(true);
  source.SetVolume(0.5f);
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  EXPECT_FALSE(sources[11]->isPlaying());
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  testing::LogCapture log;
  EXPECT_EQ(backend->LoadClip("junk", std::vector<uint8_t>{1, 2, 3}), nullptr);
  EXPECT_EQ(log.Warnings().size(), 1u);
}

// Every sample of a stream, pulled in the mixer's own small pieces.
struct Pulled {
  std::vector<int16_t> Samples;
  // Taken after the last piece, so true means the track ran out within the samples pulled.
  bool Ended = false;
};

// Pulls whole pieces of 2048 values, so the result can run past the number asked for: 44100 gives
// 22 pieces, or 45056 values. The loop stops on that count and not on Ended(), so Fill() must
// write the full piece even after the track is over; bytes left from the piece before would be
// taken for sound.
Pulled Pull(OggStream& stream, std::size_t samples) {
  Pulled pulled;
  std::vector<uint8_t> piece(4096);
  while (pulled.Samples.size() < samples) {
    stream.Fill(piece.data(), static_cast<int>(piece.size()));
    const auto* values = reinterpret_cast<const int16_t*>(piece.data());
    pulled.Samples.insert(pulled.Samples.end(), values, values + piece.size() / 2);
  }
  pulled.Ended = stream.Ended();
  return pulled;
}

// Seconds up to the last sample that is not silent.
double SoundingSeconds(const std::vector<int16_t>& samples, int rate, int channels) {
  // Testing before the decrement lets the unsigned index reach 0 without wrapping round.
  for (std::size_t i = samples.size(); i-- > 0;) {
    // Values up to 64 count as silence, which leaves room for small conversion noise. Samples are
    // interleaved, so the index is divided by the channels: in stereo at 44.1 kHz, index 66149 is
    // frame 33074, and 33075 / 44100 = 0.75 s.
    if (std::abs(samples[i]) > 64) return static_cast<double>(i / channels + 1) / rate;
  }
  return 0.0;
}

// The fixture is 22.05 kHz mono: opened in that format its samples go
// straight to the mixer, in the mixer's usual 16-bit stereo at 44.1 or 48 kHz
// they are converted on the way.
struct Format {
  int Rate;
  int Channels;
};
constexpr Format FORMATS[] = {{22050, 1}, {44100, 2}, {48000, 2}};

TEST(OggStreamTest, DecodesTheWholeTrackPieceByPieceAndEnds) {
  for (const Format format : FORMATS) {
    const auto bytes = std::make_shared<const std::vector<uint8_t>>(ReadFixture("tone.ogg"));
    auto stream = OggStream::Open(bytes, false, format.Rate, AUDIO_S16SYS, format.Channels);
    ASSERT_NE(stream, nullptr) << format.Rate;
    // Two seconds' worth, well past the end of the 0.75 s tone, so the silence after it is checked
    // too.
    const Pulled pulled = Pull(*stream, static_cast<std::size_t>(format.Rate * format.Channels) * 2);
    EXPECT_TRUE(pulled.Ended) << format.Rate;
    // A 0.75 s tone: heard for that long, then silence.
    EXPECT_NEAR(SoundingSeconds(pulled.Samples, format.Rate, format.Channels), 0.75, 0.02) << format.Rate;
    int16_t loudest = 0;
    for (int16_t sample : pulled.Samples) loudest = std::max<int16_t>(loudest, static_cast<int16_t>(std::abs(sample)));
    // A high peak tells a real tone from faint noise that merely passes the silence threshold.
    EXPECT_GT(loudest, 1000) << format.Rate;
  }
}

TEST(OggStreamTest, ALoopingStreamComesRoundAndNeverEnds) {
  for (const Format format : FORMATS) {
    const auto bytes = std::make_shared<const std::vector<uint8_t>>(ReadFixture("tone.ogg"));
    auto stream = OggStream::Open(bytes, true, format.Rate, AUDIO_S16SYS, format.Channels);
    ASSERT_NE(stream, nullptr) << format.Rate;
    // Three seconds is four passes of 0.75 s. The last runs from 2.25 s to 3 s, so sound after 2.9
    // s takes three restarts.
    const Pulled pulled = Pull(*stream, static_cast<std::size_t>(format.Rate * format.Channels) * 3);
    EXPECT_FALSE(pulled.Ended) << format.Rate;
    // Still sounding in its fourth pass.
    EXPECT_GT(SoundingSeconds(pulled.Samples, format.Rate, format.Channels), 2.9) << format.Rate;
  }
}

TEST(OggStreamTest, BytesThatAreNoVorbisStreamOpenNothing) {
  auto wav = std::make_shared<const std::vector<uint8_t>>(MakeWav(8000, 0.5));
  EXPECT_EQ(OggStream::Open(wav, false, 44100, AUDIO_S16SYS, 2), nullptr);
  auto cut = ReadFixture("tone.ogg");
  // Forty bytes end inside the first Ogg page, before the Vorbis identification header is
  // complete.
  cut.resize(40);
  EXPECT_EQ(OggStream::Open(std::make_shared<const std::vector<uint8_t>>(cut), false, 44100, AUDIO_S16SYS, 2), nullptr);
  EXPECT_EQ(OggStream::Open(nullptr, false, 44100, AUDIO_S16SYS, 2), nullptr);
}

TEST(MixerAudioTest, ALongTrackStreamsEndsOnItsOwnAndLoopsUntilStopped) {
  auto backend = MixerAudioBackend::Create();
  if (backend == nullptr) GTEST_SKIP() << "no audio device, not even the dummy one";
  backend->StreamLongerThan = 0.5;  // the fixture counts as a long track
  auto clip = backend->LoadClip("tone", ReadFixture("tone.ogg"));
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(clip->Length(), 0.75, 1e-3);
  AudioSource source(*backend);
  source.SetClip(clip);
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  // The wait below gives up after 5 s, so a stream that never ends fails the test and does not
  // hang it.
  const Uint64 start = SDL_GetTicks64();
  while (source.isPlaying() && SDL_GetTicks64() - start < 5000) SDL_Delay(10);
  const Uint64 played = SDL_GetTicks64() - start;
  EXPECT_FALSE(source.isPlaying());
  // The bound is under 750 ms because a device pulls data ahead in buffers and the end may be
  // noticed early; it still rules out a track that stops at once.
  EXPECT_GE(played, 600u);
  source.SetLoop(true);
  source.Play();
  // Longer than two passes of 0.75 s, so still playing means the stream came round twice.
  SDL_Delay(1600);
  EXPECT_TRUE(source.isPlaying());
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
}

TEST(OpenAudioTest, FallsBackToTheNullBackendWithoutADevice) {
  const char* driver = SDL_getenv("SDL_AUDIODRIVER");
  // Copied to a string because setting the variable below may invalidate the pointer from
  // SDL_getenv.
  std::string saved = driver == nullptr ? "" : driver;
  SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  double now = 0.0;
  testing::LogCapture log;
  auto backend = OpenAudio([&] { return now; });
  // Put back before the first ASSERT, so a failure here cannot leave later tests with a driver
  // that does not exist.
  SDL_setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  ASSERT_NE(dynamic_cast<NullAudioBackend*>(backend.get()), nullptr);
  EXPECT_EQ(log.Warnings().back(), "sound is off: no audio device");
  AudioSource source(*backend);
  source.SetClip(std::make_shared<AudioClip>("a", 1.0));
  source.Play();
  // OpenAudio was given a lambda that refers to now, so this moves its clock past the end of the 1
  // s clip.
  now = 2.0;
  EXPECT_FALSE(source.isPlaying());
}

}  // namespace
}  // namespace quenwick::engine
