// The music and the sounds of the shipped scene, driven through the root
// canvas as the rules drive them, on clips of known lengths.
#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "engine/app/Time.h"
#include "game/menus/MainScreenScript.h"
#include "game/shell/GameCanvas.h"
#include "support/SceneFixture.h"

namespace quenwick::testing {
namespace {

// The shipped scene on its main menu, on frames of exactly one fixed step,
// its tracks and sounds swapped for clips of the test's, the profile's music
// and sound volumes at a half.
class MusicPlayerTest : public SceneTest {
 protected:
  void SetUp() override { frameSeconds = engine::Time::FIXED_DELTA_TIME; }

  GameCanvas& WakeWithClips(double trackLength) {
    story.Hero().Event(1).Answer(1, 1).Result(1, 1, 11, 1);
    SceneSetup setup;
    setup.Content = story.Write();
    setup.NewGame = false;
    setup.BeforeStart = [trackLength](GameScene& built) {
      MusicPlayer& music = built.Canvas->Music;
      music.Tracks.clear();
      for (int i = 0; i < 3; ++i) {
        music.Tracks.push_back(std::make_shared<engine::AudioClip>("track" + std::to_string(i), trackLength));
      }
      music.Sounds = {std::make_shared<engine::AudioClip>("flip", 0.5),
                      std::make_shared<engine::AudioClip>("click", 0.5), nullptr};
      // The menu track is started by a test itself.
      built.Canvas->MainMenuTrackNum = 99;
      built.Menus.Main->MainMenuTrackNum = 99;
    };
    Open(setup);
    EXPECT_EQ(Canvas().Music.Background(), nullptr) << "no music before a test starts it";
    SaveLoadScript::NodesData->MusicVolume = 0.5f;
    SaveLoadScript::NodesData->SoundVolume = 0.5f;
    Frame();
    return Canvas();
  }
  GameCanvas& Canvas() { return *game->Canvas; }
  float MusicVolume() { return Canvas().Music.Background()->volume(); }
  std::string MusicClip() { return Canvas().Music.Background()->clip()->Name(); }

  StoryFolder story;
};

TEST_F(MusicPlayerTest, StartAndCrossFadeMidpoints) {
  GameCanvas& canvas = WakeWithClips(100.0);
  // Target = track volume 1 x profile music volume 0.5.
  canvas.NewMusicTrack(0, 1.0f, false);
  EXPECT_TRUE(canvas.MusicLooping()) << "an empty playlist loops the track";
  RunFor(1.0);
  EXPECT_NEAR(MusicVolume(), 0.25f, 1e-4);
  RunFor(1.0);
  EXPECT_NEAR(MusicVolume(), 0.5f, 1e-4);

  engine::AudioSource* first = canvas.Music.Background();
  canvas.NewMusicTrack(1, 1.0f, false);
  EXPECT_EQ(canvas.Music.CurrentTrack(), 1);
  RunFor(1.0);
  EXPECT_EQ(canvas.Music.Background(), first) << "the old source is the music until the fade ends";
  EXPECT_NEAR(first->volume(), 0.25f, 1e-4);
  // Midway the new track has risen as far as the old one has fallen.
  float incoming = -1.0f;
  for (int channel = 0; channel < static_cast<int>(audio.ChannelCount()); ++channel) {
    const auto clip = audio.ChannelClip(channel);
    if (clip != nullptr && clip->Name() == "track1" && audio.IsPlaying(channel))
      incoming = audio.ChannelVolume(channel);
  }
  EXPECT_NEAR(incoming, 0.25f, 1e-4);
  RunFor(1.0);
  EXPECT_NE(canvas.Music.Background(), first);
  EXPECT_EQ(MusicClip(), "track1");
  EXPECT_NEAR(MusicVolume(), 0.5f, 1e-4);
  EXPECT_TRUE(canvas.MusicPlaying());
}

TEST_F(MusicPlayerTest, SameTrackSameLoopChangesNothingOtherLoopFadesIntoACopy) {
  GameCanvas& canvas = WakeWithClips(100.0);
  canvas.NewMusicTrack(1, 1.0f, true);
  RunFor(2.0);
  engine::AudioSource* source = canvas.Music.Background();
  canvas.NewMusicTrack(1, 1.0f, true);
  RunFor(0.5);
  EXPECT_EQ(canvas.Music.Background(), source);
  EXPECT_NEAR(MusicVolume(), 0.5f, 1e-4);

  GameManager::MusicTracks = {0, 1};
  canvas.NewMusicTrack(1, 1.0f, false);
  RunFor(2.0);
  EXPECT_NE(canvas.Music.Background(), source);
  EXPECT_EQ(MusicClip(), "track1");
  EXPECT_FALSE(canvas.MusicLooping());

  // Track numbers past the list are ignored.
  source = canvas.Music.Background();
  canvas.NewMusicTrack(3, 1.0f, false);
  RunFor(2.0);
  EXPECT_EQ(canvas.Music.CurrentTrack(), 1);
  EXPECT_EQ(canvas.Music.Background(), source);
}

TEST_F(MusicPlayerTest, PlaylistWrapsAndAMissingCurrentTrackGoesToTheFirst) {
  GameCanvas& canvas = WakeWithClips(3.0);
  GameManager::MusicTracks = {2, 0};
  canvas.NewMusicTrack(0, 1.0f, false);
  // Track 0 is the last entry: when it ends the list starts over at 2.
  RunFor(3.1);
  EXPECT_EQ(canvas.Music.CurrentTrack(), 2);
  EXPECT_EQ(MusicClip(), "track2");
  RunFor(3.0);
  EXPECT_EQ(canvas.Music.CurrentTrack(), 0);

  GameManager::MusicTracks = {1, 2};
  RunFor(3.0);
  EXPECT_EQ(canvas.Music.CurrentTrack(), 1);
}

TEST_F(MusicPlayerTest, OneEndOfTrackWaiterAtATime) {
  GameCanvas& canvas = WakeWithClips(3.0);
  GameManager::MusicTracks = {0, 1, 2};
  canvas.NewMusicTrack(0, 1.0f, false);
  canvas.RemoveMusic(0.0f);
  canvas.RemoveMusic(0.0f);
  RunFor(2.5);
  canvas.RemoveMusic(0.0f);
  RunFor(0.6);
  // Each extra waiter would have moved the list on once more.
  EXPECT_EQ(canvas.Music.CurrentTrack(), 1);
  RunFor(2.0);
  EXPECT_EQ(canvas.Music.CurrentTrack(), 1);
}

// An idle game sleeps while a track plays out: the waiter for its end asks
// for no frame before the end is due, the loop is due by then, and the list
// still moves on.
TEST_F(MusicPlayerTest, TheEndOfTrackWaiterSleepsUntilTheEnd) {
  GameCanvas& canvas = WakeWithClips(5.0);
  GameManager::MusicTracks = {0, 1};
  canvas.NewMusicTrack(0, 1.0f, false);
  RunFor(2.5);  // past the fade-in
  const bool everyFrameBefore = scene->Routines().WantsEveryFrame();
  canvas.RemoveMusic(0.0f);
  Frame();
  EXPECT_EQ(scene->Routines().WantsEveryFrame(), everyFrameBefore);
  ASSERT_TRUE(canvas.Music.UntilMusicEnds().has_value());
  const double left = *canvas.Music.UntilMusicEnds();
  EXPECT_NEAR(left, 5.0 - 2.52, 0.03);
  const double due = loop->SecondsUntilNextRoutine();
  EXPECT_GE(due, 0.0);
  EXPECT_LE(due, left + 1e-6);
  RunFor(2.6);
  EXPECT_EQ(canvas.Music.CurrentTrack(), 1);
}

TEST_F(MusicPlayerTest, ALoopTurnedOffAsksForTheFrameAtTheEndOfItsPass) {
  GameCanvas& canvas = WakeWithClips(3.0);
  canvas.NewMusicTrack(0, 1.0f, false);
  RunFor(4.0);
  EXPECT_FALSE(canvas.Music.UntilMusicEnds().has_value()) << "a loop never ends by itself";
  canvas.SetMusicLooping(false);
  Frame();
  ASSERT_TRUE(canvas.Music.UntilMusicEnds().has_value());
  const double left = *canvas.Music.UntilMusicEnds();
  EXPECT_GT(left, 0.0);
  EXPECT_LE(left, 3.0);
  const double due = loop->SecondsUntilNextRoutine();
  EXPECT_GE(due, 0.0);
  EXPECT_LE(due, left + 1e-6);
}

TEST_F(MusicPlayerTest, TimedFadeOutStopsAndReplayBringsTheMusicBack) {
  GameCanvas& canvas = WakeWithClips(100.0);
  canvas.NewMusicTrack(0, 1.0f, false);
  RunFor(2.0);
  EXPECT_FALSE(canvas.MusicFadeOutPending());
  canvas.RemoveMusic(2.0f);
  RunFor(1.0);
  EXPECT_NEAR(MusicVolume(), 0.25f, 1e-4);
  canvas.ReplayMusicTrack();
  RunFor(1.0);
  EXPECT_NEAR(MusicVolume(), 0.375f, 1e-4);
  RunFor(1.0);
  EXPECT_NEAR(MusicVolume(), 0.5f, 1e-4);
  EXPECT_TRUE(canvas.MusicPlaying());
  EXPECT_TRUE(canvas.MusicFadeOutPending()) << "the handle keeps its value";

  canvas.RemoveMusic(1.0f);
  RunFor(1.0);
  EXPECT_FALSE(canvas.MusicPlaying());
}

TEST_F(MusicPlayerTest, LoopTurnedOffWhilePlayingEndsAfterThePassAndAdvances) {
  GameCanvas& canvas = WakeWithClips(3.0);
  canvas.NewMusicTrack(0, 1.0f, false);
  RunFor(4.0);
  EXPECT_TRUE(canvas.MusicPlaying()) << "looping past the clip's length";
  GameManager::MusicTracks = {0, 1};
  canvas.SetMusicLooping(false);
  canvas.RemoveMusic(0.0f);
  RunFor(1.9);
  EXPECT_EQ(canvas.Music.CurrentTrack(), 0);
  RunFor(0.2);
  EXPECT_EQ(canvas.Music.CurrentTrack(), 1);
  EXPECT_EQ(MusicClip(), "track1");
}

TEST_F(MusicPlayerTest, SoundsAtProfileVolumeNoneAtZeroAndRescaling) {
  GameCanvas& canvas = WakeWithClips(3.0);
  const std::size_t channels = audio.ChannelCount();
  SaveLoadScript::NodesData->SoundVolume = 0.0f;
  canvas.PlaySound(GameManager::SOUND_CLICK, GameManager::SOUND_CLICK_VOLUME);
  EXPECT_TRUE(canvas.Music.PlayingSounds().empty());
  EXPECT_EQ(audio.ChannelCount(), channels) << "no source is made at volume 0";

  SaveLoadScript::NodesData->SoundVolume = 0.5f;
  canvas.PlaySound(2, 1.0f);  // a missing clip
  canvas.PlaySound(3, 1.0f);  // past the list
  canvas.PlaySound(-1, 1.0f);
  EXPECT_TRUE(canvas.Music.PlayingSounds().empty());

  canvas.PlaySound(GameManager::SOUND_CLICK, GameManager::SOUND_CLICK_VOLUME);
  ASSERT_EQ(canvas.Music.PlayingSounds().size(), 1u);
  EXPECT_NEAR(canvas.Music.PlayingSounds()[0]->volume(), 0.15f, 1e-6);
  canvas.Music.SetSoundVolume(1.0f);
  EXPECT_NEAR(canvas.Music.PlayingSounds()[0]->volume(), 0.3f, 1e-6);
  canvas.Music.SetSoundVolume(0.0f);
  EXPECT_NEAR(canvas.Music.PlayingSounds()[0]->volume(), 0.0f, 1e-6);
  // From 0 there is no ratio: the playing sound takes the new volume.
  canvas.Music.SetSoundVolume(0.8f);
  EXPECT_NEAR(canvas.Music.PlayingSounds()[0]->volume(), 0.8f, 1e-6);
  EXPECT_FLOAT_EQ(SaveLoadScript::NodesData->SoundVolume, 0.8f);

  RunFor(0.6);
  EXPECT_TRUE(canvas.Music.PlayingSounds().empty()) << "a finished sound's source goes away";
}

TEST_F(MusicPlayerTest, MusicSliderSetsTheVolumeAtOnce) {
  GameCanvas& canvas = WakeWithClips(100.0);
  canvas.NewMusicTrack(0, 0.8f, false);
  RunFor(2.0);
  canvas.Music.SetMusicVolume(0.25f);
  EXPECT_NEAR(MusicVolume(), 0.2f, 1e-6);
  EXPECT_FLOAT_EQ(SaveLoadScript::NodesData->MusicVolume, 0.25f);
}

}  // namespace
}  // namespace quenwick::testing
