#include "game/shell/ShellFixture.h"

namespace quenwick::testing {
namespace {

class MusicPlayerTest : public ShellFixture {
 protected:
  GameCanvas& WakeWithClips(double trackLength) {
    configure = [trackLength](GameCanvas& game) {
      for (int i = 0; i < 3; ++i) {
        game.Music.Tracks.push_back(std::make_shared<engine::AudioClip>("track" + std::to_string(i), trackLength));
      }
      game.Music.Sounds = {std::make_shared<engine::AudioClip>("flip", 0.5),
                           std::make_shared<engine::AudioClip>("click", 0.5), nullptr};
      // The menu track is started by a test itself.
      game.MainMenuTrackNum = 99;
    };
    GameCanvas& game = Wake(false);
    RunFor(0.02);
    return game;
  }
  float MusicVolume() const { return canvas->Music.Background()->volume(); }
  std::string MusicClip() const { return canvas->Music.Background()->clip()->Name(); }
};

TEST_F(MusicPlayerTest, StartAndCrossFadeMidpoints) {
  GameCanvas& game = WakeWithClips(100.0);
  // Target = track volume 1 x profile music volume 0.5.
  game.NewMusicTrack(0, 1.0f, false);
  EXPECT_TRUE(game.MusicLooping()) << "an empty playlist loops the track";
  RunFor(1.0);
  EXPECT_NEAR(MusicVolume(), 0.25f, 1e-4);
  RunFor(1.0);
  EXPECT_NEAR(MusicVolume(), 0.5f, 1e-4);

  engine::AudioSource* first = game.Music.Background();
  game.NewMusicTrack(1, 1.0f, false);
  EXPECT_EQ(game.Music.CurrentTrack(), 1);
  RunFor(1.0);
  EXPECT_EQ(game.Music.Background(), first) << "the old source is the music until the fade ends";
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
  EXPECT_NE(game.Music.Background(), first);
  EXPECT_EQ(MusicClip(), "track1");
  EXPECT_NEAR(MusicVolume(), 0.5f, 1e-4);
  EXPECT_TRUE(game.MusicPlaying());
}

TEST_F(MusicPlayerTest, SameTrackSameLoopChangesNothingOtherLoopFadesIntoACopy) {
  GameCanvas& game = WakeWithClips(100.0);
  game.NewMusicTrack(1, 1.0f, true);
  RunFor(2.0);
  engine::AudioSource* source = game.Music.Background();
  game.NewMusicTrack(1, 1.0f, true);
  RunFor(0.5);
  EXPECT_EQ(game.Music.Background(), source);
  EXPECT_NEAR(MusicVolume(), 0.5f, 1e-4);

  GameManager::MusicTracks = {0, 1};
  game.NewMusicTrack(1, 1.0f, false);
  RunFor(2.0);
  EXPECT_NE(game.Music.Background(), source);
  EXPECT_EQ(MusicClip(), "track1");
  EXPECT_FALSE(game.MusicLooping());

  // Track numbers past the list are ignored.
  source = game.Music.Background();
  game.NewMusicTrack(3, 1.0f, false);
  RunFor(2.0);
  EXPECT_EQ(game.Music.CurrentTrack(), 1);
  EXPECT_EQ(game.Music.Background(), source);
}

TEST_F(MusicPlayerTest, PlaylistWrapsAndAMissingCurrentTrackGoesToTheFirst) {
  GameCanvas& game = WakeWithClips(3.0);
  GameManager::MusicTracks = {2, 0};
  game.NewMusicTrack(0, 1.0f, false);
  // Track 0 is the last entry: when it ends the list starts over at 2.
  RunFor(3.1);
  EXPECT_EQ(game.Music.CurrentTrack(), 2);
  EXPECT_EQ(MusicClip(), "track2");
  RunFor(3.0);
  EXPECT_EQ(game.Music.CurrentTrack(), 0);

  GameManager::MusicTracks = {1, 2};
  RunFor(3.0);
  EXPECT_EQ(game.Music.CurrentTrack(), 1);
}

TEST_F(MusicPlayerTest, OneEndOfTrackWaiterAtATime) {
  GameCanvas& game = WakeWithClips(3.0);
  GameManager::MusicTracks = {0, 1, 2};
  game.NewMusicTrack(0, 1.0f, false);
  game.RemoveMusic(0.0f);
  game.RemoveMusic(0.0f);
  RunFor(2.5);
  game.RemoveMusic(0.0f);
  RunFor(0.6);
  // Each extra waiter would have moved the list on once more.
  EXPECT_EQ(game.Music.CurrentTrack(), 1);
  RunFor(2.0);
  EXPECT_EQ(game.Music.CurrentTrack(), 1);
}

TEST_F(MusicPlayerTest, TimedFadeOutStopsAndReplayBringsTheMusicBack) {
  GameCanvas& game = WakeWithClips(100.0);
  game.NewMusicTrack(0, 1.0f, false);
  RunFor(2.0);
  EXPECT_FALSE(game.MusicFadeOutPending());
  game.RemoveMusic(2.0f);
  RunFor(1.0);
  EXPECT_NEAR(MusicVolume(), 0.25f, 1e-4);
  game.ReplayMusicTrack();
  RunFor(1.0);
  EXPECT_NEAR(MusicVolume(), 0.375f, 1e-4);
  RunFor(1.0);
  EXPECT_NEAR(MusicVolume(), 0.5f, 1e-4);
  EXPECT_TRUE(game.MusicPlaying());
  EXPECT_TRUE(game.MusicFadeOutPending()) << "the handle keeps its value";

  game.RemoveMusic(1.0f);
  RunFor(1.0);
  EXPECT_FALSE(game.MusicPlaying());
}

TEST_F(MusicPlayerTest, LoopTurnedOffWhilePlayingEndsAfterThePassAndAdvances) {
  GameCanvas& game = WakeWithClips(3.0);
  game.NewMusicTrack(0, 1.0f, false);
  RunFor(4.0);
  EXPECT_TRUE(game.MusicPlaying()) << "looping past the clip's length";
  GameManager::MusicTracks = {0, 1};
  game.SetMusicLooping(false);
  game.RemoveMusic(0.0f);
  RunFor(1.9);
  EXPECT_EQ(game.Music.CurrentTrack(), 0);
  RunFor(0.2);
  EXPECT_EQ(game.Music.CurrentTrack(), 1);
  EXPECT_EQ(MusicClip(), "track1");
}

TEST_F(MusicPlayerTest, SoundsAtProfileVolumeNoneAtZeroAndRescaling) {
  GameCanvas& game = WakeWithClips(3.0);
  const std::size_t channels = audio.ChannelCount();
  SaveLoadScript::NodesData->SoundVolume = 0.0f;
  game.PlaySound(GameManager::SOUND_CLICK, GameManager::SOUND_CLICK_VOLUME);
  EXPECT_TRUE(game.Music.PlayingSounds().empty());
  EXPECT_EQ(audio.ChannelCount(), channels) << "no source is made at volume 0";

  SaveLoadScript::NodesData->SoundVolume = 0.5f;
  game.PlaySound(2, 1.0f);  // a missing clip
  game.PlaySound(3, 1.0f);  // past the list
  game.PlaySound(-1, 1.0f);
  EXPECT_TRUE(game.Music.PlayingSounds().empty());

  game.PlaySound(GameManager::SOUND_CLICK, GameManager::SOUND_CLICK_VOLUME);
  ASSERT_EQ(game.Music.PlayingSounds().size(), 1u);
  EXPECT_NEAR(game.Music.PlayingSounds()[0]->volume(), 0.15f, 1e-6);
  game.Music.SetSoundVolume(1.0f);
  EXPECT_NEAR(game.Music.PlayingSounds()[0]->volume(), 0.3f, 1e-6);
  game.Music.SetSoundVolume(0.0f);
  EXPECT_NEAR(game.Music.PlayingSounds()[0]->volume(), 0.0f, 1e-6);
  // From 0 there is no ratio: the playing sound takes the new volume.
  game.Music.SetSoundVolume(0.8f);
  EXPECT_NEAR(game.Music.PlayingSounds()[0]->volume(), 0.8f, 1e-6);
  EXPECT_FLOAT_EQ(SaveLoadScript::NodesData->SoundVolume, 0.8f);

  RunFor(0.6);
  EXPECT_TRUE(game.Music.PlayingSounds().empty()) << "a finished sound's source goes away";
}

TEST_F(MusicPlayerTest, MusicSliderSetsTheVolumeAtOnce) {
  GameCanvas& game = WakeWithClips(100.0);
  game.NewMusicTrack(0, 0.8f, false);
  RunFor(2.0);
  game.Music.SetMusicVolume(0.25f);
  EXPECT_NEAR(MusicVolume(), 0.2f, 1e-6);
  EXPECT_FLOAT_EQ(SaveLoadScript::NodesData->MusicVolume, 0.25f);
}

}  // namespace
}  // namespace quenwick::testing
