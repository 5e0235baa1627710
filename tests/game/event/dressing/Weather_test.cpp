/*
 * Checks the weather effects from their building to their winding down. Effects come in two kinds:
 * the fog overlay fades through a fade group, while rain, fireflies and snow are particle emitters
 * that stop and then empty. The tests lay events out one after another and watch which effects
 * start, carry on, wind down or come back.
 */
#include "DressingScene.h"
#include "game/scene/EventScreenAssembly.h"
#include "game/scene/WeatherAssembly.h"
#include "support/LogCapture.h"

namespace quenwick::testing {

namespace {

class WeatherTest : public DressingTest {
 protected:
  // Zero when there are no particles. An age that keeps growing tells a continuing shower from a
  // restarted one.
  float OldestParticleAge(int index) const {
    float oldest = 0.0f;
    for (const auto& particle : EffectParticles(index).Particles()) oldest = std::max(oldest, particle.Age);
    return oldest;
  }
};

TEST_F(WeatherTest, TheShippedSettingsBuildEachKindHiddenAboveTheBackground) {
  Event(1, 7);
  Open(1);
  ASSERT_EQ(Weather().size(), 4u);
  for (engine::Node* effect : Weather()) {
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->ActiveSelf());
    EXPECT_EQ(effect->Parent(), Screen()->Find("Weather"));
  }
  EXPECT_NE(EffectFade(FOG), nullptr);
  EXPECT_EQ(Effect(FOG)->GetBehaviour<engine::ParticleEmitter>(), nullptr);
  for (int particles : {RAIN, FIREFLIES, SNOW}) {
    EXPECT_EQ(EffectFade(particles), nullptr);
    ASSERT_NE(Effect(particles)->GetBehaviour<engine::ParticleEmitter>(), nullptr);
    EXPECT_NE(Effect(particles)->GetBehaviour<engine::ParticleEmitter>()->Picture, nullptr);
  }
}

TEST_F(WeatherTest, NumbersNoEntryNamesStayEmptyAndUnknownKindsAreReported) {
  LogCapture log;
  Event(1, 7);
  Open(1);
  SceneLook look;
  look.Picture = [this](const std::string& name) { return game->Canvas->GetSprite(name); };
  // The list is as long as the highest Num, and each effect sits at Num - 1: rain with Num 3 lands
  // at index 2. Number 2 has no entry and stays null silently; number 1 has an unknown kind and
  // stays null with an error.
  auto list = BuildWeatherEffects(Screen(), look, nlohmann::json::parse(R"([
      {"Num": 3, "Kind": "rain", "Picture": "Weather_rain"},
      {"Num": 1, "Kind": "hail", "Picture": "Weather_rain"}])"));
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0], nullptr);
  EXPECT_EQ(list[1], nullptr);
  EXPECT_NE(list[2], nullptr);
  EXPECT_EQ(log.Errors(), (std::vector<std::string>{"В настройках сцены неизвестный вид погоды \"hail\" у погоды 1"}));
}

TEST_F(WeatherTest, AWantedOverlayFadesInAndStaysWhenWantedAgain) {
  Event(1, 7, "2");
  Event(2, 7, "2");
  Open(1);
  EXPECT_TRUE(Set(Effect(FOG)));
  EXPECT_EQ(EffectFade(FOG)->Alpha, 0.0f);
  Run(0.25);
  // The fade takes half a second, so 0.25 seconds reach 0.5. A fixed step of 0.02 seconds moves it
  // by 0.04, just inside the tolerance.
  EXPECT_NEAR(EffectFade(FOG)->Alpha, 0.5f, 0.041f);  // within one fixed step
  Run(0.25);
  EXPECT_EQ(EffectFade(FOG)->Alpha, 1.0f);
  for (int i : {RAIN, FIREFLIES, SNOW}) EXPECT_FALSE(Set(Effect(i)));

  Next(2);
  EXPECT_EQ(EffectFade(FOG)->Alpha, 1.0f);
  Run(0.1);
  EXPECT_EQ(EffectFade(FOG)->Alpha, 1.0f);  // no fade from nothing again
  EXPECT_TRUE(Set(Effect(FOG)));
  EXPECT_TRUE(UI()->FonEffectsDeactivating().empty());
}

TEST_F(WeatherTest, AWantedShowerKeepsFallingWhenWantedAgain) {
  Event(1, 7, "1");
  // The dollar sign separates effect numbers: this asks for rain and fireflies, at indices 0 and
  // 2.
  Event(2, 7, "1$3");
  Open(1);
  Run(1.0);
  ASSERT_TRUE(Set(Effect(RAIN)));
  ASSERT_GT(EffectParticles(RAIN).ParticleCount(), 50);
  const float oldest = OldestParticleAge(RAIN);

  Next(2);
  Run(0.05);
  EXPECT_TRUE(EffectParticles(RAIN).IsEmitting());
  // A restarted shower would hold only drops about 0.05 seconds old, far younger than those of the
  // first second.
  EXPECT_GT(OldestParticleAge(RAIN), oldest);  // the same drops, not a fresh start
  EXPECT_TRUE(Set(Effect(FIREFLIES)));
  EXPECT_TRUE(Set(Effect(RAIN)));
}

TEST_F(WeatherTest, WithTheSettingOffEveryShownEffectWindsDownAtTheNextLayout) {
  Event(1, 7, "1$2");
  Event(2, 7, "1$2$4");
  Open(1);
  Run(1.0);
  ASSERT_TRUE(Set(Effect(RAIN)));
  ASSERT_TRUE(Set(Effect(FOG)));

  SaveLoadScript::NodesData->WeatherEffects = false;
  Next(2);
  // The list holds indices, not effect numbers, so effects 1 and 2 appear as 0 and 1.
  EXPECT_EQ(UI()->FonEffectsDeactivating(), (std::vector<int>{RAIN, FOG}));
  EXPECT_FALSE(Set(Effect(SNOW)));  // wanted, but not allowed
  // The overlay fades out over half a second.
  Run(0.25);
  EXPECT_NEAR(EffectFade(FOG)->Alpha, 0.5f, 0.041f);  // within one fixed step
  Run(0.25);
  EXPECT_FALSE(Set(Effect(FOG)));
  // The shower stops emitting, and goes when its last drop has landed.
  EXPECT_FALSE(EffectParticles(RAIN).Settings.Looping);
  EXPECT_TRUE(Set(Effect(RAIN)));
  EXPECT_EQ(UI()->FonEffectsDeactivating(), (std::vector<int>{RAIN}));
  Run(2.5);
  EXPECT_EQ(EffectParticles(RAIN).ParticleCount(), 0);
  EXPECT_FALSE(Set(Effect(RAIN)));
  EXPECT_TRUE(UI()->FonEffectsDeactivating().empty());

  SaveLoadScript::NodesData->WeatherEffects = true;
  // Event 2 is still current, so its rain, fog and snow are wanted again without a new layout.
  UI()->SetFonEffect();  // as the settings screen re-applies them
  EXPECT_TRUE(Set(Effect(SNOW)));
  EXPECT_TRUE(Set(Effect(RAIN)));
  // Winding down had switched looping off; unless it is restored, the rain would run dry again.
  EXPECT_TRUE(EffectParticles(RAIN).Settings.Looping);
}

TEST_F(WeatherTest, AnEffectWantedAgainWhileWindingDownComesBack) {
  Event(1, 7, "1$2");
  Event(2, 7, "");
  Event(3, 7, "1$2");
  Open(1);
  Run(1.0);
  Next(2);
  // A half-second fade has lost about 0.6 after 0.3 seconds, so the fog is near 0.4 and still
  // shown.
  Run(0.3);
  ASSERT_LT(EffectFade(FOG)->Alpha, 0.5f);
  const float faded = EffectFade(FOG)->Alpha;
  Next(3);
  EXPECT_TRUE(UI()->FonEffectsDeactivating().empty());
  EXPECT_TRUE(EffectParticles(RAIN).Settings.Looping);
  Run(0.1);
  EXPECT_GT(EffectFade(FOG)->Alpha, faded);  // from where it got to, not from nothing
  Run(0.5);
  EXPECT_EQ(EffectFade(FOG)->Alpha, 1.0f);
  // Longer than a shower needs to empty, so a wind-down left running would have hidden the rain by
  // now.
  Run(3.0);
  EXPECT_TRUE(Set(Effect(FOG)));
  EXPECT_TRUE(Set(Effect(RAIN)));
  EXPECT_TRUE(EffectParticles(RAIN).IsEmitting());
}

TEST_F(WeatherTest, HidingTheScreenHidesEveryEffectAndForgetsTheWindDown) {
  Event(1, 7, "1$2");
  Event(2, 7, "");
  Event(3, 7, "1");
  Open(1);
  Run(1.0);
  Next(2);
  ASSERT_FALSE(UI()->FonEffectsDeactivating().empty());
  // No frame runs after this, so the effects must be hidden at once rather than by fading or
  // emptying.
  Screen()->SetActive(false);
  for (engine::Node* effect : Weather()) EXPECT_FALSE(effect->ActiveSelf());
  EXPECT_TRUE(UI()->FonEffectsDeactivating().empty());

  // Shown again with rain wanted: it comes back like new.
  Reshow(3);
  EXPECT_TRUE(Set(Effect(RAIN)));
  // The rain was hidden with looping off, in the middle of winding down, so showing it must also
  // turn looping back on.
  EXPECT_TRUE(EffectParticles(RAIN).Settings.Looping);
}

}  // namespace

}  // namespace quenwick::testing
