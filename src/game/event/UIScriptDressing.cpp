// The event screen's scene dressing: the location picture, its cross-fade,
// the weather over it, its animation and the pad's shift of its layers.
#include <algorithm>
#include <string>
#include <utility>

#include "core/log/Log.h"
#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "engine/app/Ramp.h"
#include "engine/app/Time.h"
#include "engine/scene/ParticleEmitter.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "game/event/BackdropSnapshot.h"
#include "game/event/CardScript.h"
#include "game/event/ScreenRules.h"
#include "game/event/UIScript.h"

namespace quenwick {

namespace {

constexpr double CROSS_FADE_SECONDS = 0.6;
// Frames the old set stays before the fade, while its snapshot is composed
// and the renderer composes the new set behind it, a layer a frame.
constexpr int CROSS_FADE_WAIT_FRAMES = 3;
constexpr double WEATHER_FADE_SECONDS = 0.5;
constexpr double SHIFT_SECONDS = 0.3;
// How far the layers lean toward the hovered card; the front layer moves
// twice as far as the middle one, which reads as depth.
constexpr float MIDDLE_SHIFT = 5.0f;
constexpr float FRONT_SHIFT = 10.0f;
// A sum of fixed steps never lands exactly on the shift's length.
constexpr double END_SLACK = 1e-9;

engine::FadeGroup* FadeOf(engine::Node* node) {
  return node != nullptr ? node->GetBehaviour<engine::FadeGroup>() : nullptr;
}

engine::FadeGroup* FadeOf(engine::Image* image) { return image != nullptr ? FadeOf(image->GetNode()) : nullptr; }

engine::ParticleEmitter* ParticlesOf(engine::Node* node) { return node->GetBehaviour<engine::ParticleEmitter>(); }

engine::Sprite PictureOf(const engine::Image* image) { return image != nullptr ? image->Picture : nullptr; }

// An image without a picture would draw as a flat block; it draws nothing.
void SetPicture(engine::Image* image, engine::Sprite sprite) {
  if (image == nullptr) return;
  image->Tint.A = sprite != nullptr ? 1.0f : 0.0f;
  image->Picture = std::move(sprite);
}

// A layer shows only when it has something to show.
void ShowIfPictured(engine::Image* image) {
  if (image != nullptr) image->GetNode()->SetActive(image->Picture != nullptr);
}

void SetX(engine::Image* image, float x) {
  if (image != nullptr) image->GetNode()->Rect.AnchoredPosition.X = x;
}

float XOf(const engine::Image* image) { return image != nullptr ? image->GetNode()->Rect.AnchoredPosition.X : 0.0f; }

// One picture "Fon_n", or the three layers "Fon_n_3", "_2", "_1".
void LoadInto(ScreenServices& services, int num, engine::Image* back, engine::Image* middle, engine::Image* front) {
  const std::string name = "Fon_" + std::to_string(num);
  if (engine::Sprite single = services.GetSprite(name)) {
    SetPicture(back, single);
    SetPicture(middle, nullptr);
    SetPicture(front, nullptr);
  } else {
    engine::Sprite layer3 = services.GetSprite(name + "_3");
    if (layer3 == nullptr) Log::MissingContent("Нет картинки фона '" + name + "' (ни её слоёв '" + name + "_3'...)");
    SetPicture(back, layer3);
    SetPicture(middle, services.GetSprite(name + "_2"));
    SetPicture(front, services.GetSprite(name + "_1"));
  }
  ShowIfPictured(middle);
  ShowIfPictured(front);
}

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

bool WeatherAllowed() { return !SaveLoadScript::NodesData || SaveLoadScript::NodesData->WeatherEffects; }

bool AnimationsAllowed() { return !SaveLoadScript::NodesData || SaveLoadScript::NodesData->FonAnimations; }

}  // namespace

void UIScript::SetBG(int num) { LoadInto(_services, num, Background, Background_Layer_2, Background_Layer_1); }

void UIScript::ChangeBG(int num) {
  LoadInto(_services, num, BackgroundNew, BackgroundNew_Layer_2, BackgroundNew_Layer_1);
  // The incoming layers take over the shift toward the hovered card.
  SetX(BackgroundNew_Layer_2, XOf(Background_Layer_2));
  SetX(BackgroundNew_Layer_1, XOf(Background_Layer_1));
  const engine::Sprite incoming = PictureOf(BackgroundNew);
  const engine::Sprite shown = PictureOf(Background);
  if (incoming == nullptr || (shown != nullptr && shown->Name() == incoming->Name())) return;
  if (!GetNode()->ActiveInHierarchy()) {
    // Nothing would run the fade on a hidden screen.
    SetBG(num);
    return;
  }
  CutCrossFade();
  _crossFade = StartRoutine(SetNewBG());
}

engine::Routine UIScript::SetNewBG() {
  // The incoming pictures decode beside the frame (if the look-ahead did not
  // get to them) and the shown set is flattened into one picture, so the fade
  // blends one picture over the incoming set instead of each of its layers.
  // The old set stays for a few frames meanwhile; the wait is a fixed count
  // of frames, so a scripted run shows the same frames on every machine.
  const engine::Image* incoming[] = {BackgroundNew, BackgroundNew_Layer_2, BackgroundNew_Layer_1};
  for (const engine::Image* image : incoming) {
    if (const engine::Sprite picture = PictureOf(image)) picture->Prefetch();
  }
  // The incoming set shows behind the shown one from the start, so its
  // pictures become textures while it is still hidden.
  if (BackgroundNew != nullptr) BackgroundNew->GetNode()->SetActive(true);
  engine::FadeGroup* fade = FadeOf(Background);
  BackdropSnapshot snapshot;
  if (fade != nullptr) snapshot = BackdropSnapshot::Start(*Background->GetNode());
  for (int frame = 0; frame < CROSS_FADE_WAIT_FRAMES; ++frame) co_await engine::NextFrame{};
  for (const engine::Image* image : incoming) {
    if (const engine::Sprite picture = PictureOf(image)) picture->Surface();
  }
  if (fade != nullptr) {
    // The snapshot stands in from the fade's first step on: shown at full
    // strength before, it would be drawn as a picture of its own, which
    // costs its own texture, where fading it blends its pixels straight.
    _fadeSnapshot = snapshot.Take();
    co_await engine::Ramp(CROSS_FADE_SECONDS, engine::RampDirection::Falling, [this, fade](float alpha) {
      ShowFadeSnapshot();
      fade->Alpha = alpha;
    });
  }
  SetPicture(Background, PictureOf(BackgroundNew));
  SetPicture(Background_Layer_2, PictureOf(BackgroundNew_Layer_2));
  SetPicture(Background_Layer_1, PictureOf(BackgroundNew_Layer_1));
  _fadeShownBack = nullptr;
  EndCrossFade();
  ShowIfPictured(Background_Layer_2);
  ShowIfPictured(Background_Layer_1);
}

void UIScript::ShowFadeSnapshot() {
  if (_fadeSnapshot == nullptr || Background == nullptr) return;
  for (const auto& child : Background->GetNode()->Children()) {
    if (!child->ActiveSelf()) continue;
    child->SetActive(false);
    _fadeHidden.push_back(child.get());
  }
  _fadeShownBack = std::exchange(Background->Picture, std::move(_fadeSnapshot));
  _fadeSnapshot = nullptr;
}

void UIScript::CutCrossFade() {
  _crossFade.Stop();
  EndCrossFade();
}

void UIScript::EndCrossFade() {
  _fadeSnapshot = nullptr;
  if (_fadeShownBack != nullptr && Background != nullptr) Background->Picture = std::move(_fadeShownBack);
  _fadeShownBack = nullptr;
  for (engine::Node* hidden : _fadeHidden) hidden->SetActive(true);
  _fadeHidden.clear();
  if (engine::FadeGroup* fade = FadeOf(Background)) fade->Alpha = 1.0f;
  if (BackgroundNew != nullptr) BackgroundNew->GetNode()->SetActive(false);
}

namespace {

void PrefetchPictures(const engine::Node& node) {
  for (const auto& behaviour : node.Behaviours()) {
    if (auto* image = dynamic_cast<const engine::Image*>(behaviour.get()); image != nullptr && image->Picture) {
      image->Picture->Prefetch();
    }
  }
  for (const auto& child : node.Children()) PrefetchPictures(*child);
}

}  // namespace

// While the player reads, the places the answers lead to and the weather over
// them are decoded beside the frame, so the cross-fade to the next one does
// not wait on them.
void UIScript::PrefetchNextBackgrounds(const AnswerList& answers) const {
  ScreenServices& services = _services;
  const std::vector<engine::Node*>& weather = services.WeatherEffects();
  for (const auto& answer : answers) {
    if (!answer) continue;
    for (const auto& result : answer->GameEventsAnswerResultsText) {
      const auto next = result ? screen::FindEvent(result->NextEventNum) : nullptr;
      if (!next || next->Location < 1) continue;
      if (WeatherAllowed()) {
        for (const int effect : next->LocationEffects) {
          if (effect >= 1 && static_cast<size_t>(effect) <= weather.size() && weather[effect - 1] != nullptr) {
            PrefetchPictures(*weather[effect - 1]);
          }
        }
      }
      const std::string name = "Fon_" + std::to_string(next->Location);
      if (engine::Sprite single = services.GetSprite(name)) {
        single->Prefetch();
        continue;
      }
      for (const char* layer : {"_3", "_2", "_1"}) {
        if (engine::Sprite sprite = services.GetSprite(name + layer)) sprite->Prefetch();
      }
    }
  }
}

void UIScript::SetFonEffect() {
  const std::vector<engine::Node*>& effects = _services.WeatherEffects();
  const bool allowed = WeatherAllowed();
  for (size_t n = 0; n < effects.size(); ++n) {
    engine::Node* effect = effects[n];
    if (effect == nullptr) continue;
    const int i = static_cast<int>(n);
    if (allowed && Contains(_fonEffectsActive, i + 1)) {
      StartFonEffect(i, true);
    } else if (effect->ActiveSelf()) {
      StartFonEffect(i, false);
    }
  }
}

// A wish for an effect replaces whatever that effect was doing; a wish it
// already fulfils (shown and staying, or already winding down) changes nothing,
// so a fade or a shower in progress is never restarted.
void UIScript::StartFonEffect(int i, bool on) {
  engine::Node* effect = _services.WeatherEffects()[static_cast<size_t>(i)];
  const bool windingDown = FonEffectDeactivating(i);
  if (on ? (effect->ActiveSelf() && !windingDown) : windingDown) return;
  StopFonEffect(i);
  _fonEffectRoutines[i] = StartRoutine(on ? FonEffectActivate(i) : FonEffectDeactivate(i));
}

bool UIScript::FonEffectDeactivating(int i) const { return Contains(_fonEffectsDeactivating, i); }

void UIScript::StopFonEffect(int i) {
  auto running = _fonEffectRoutines.find(i);
  if (running != _fonEffectRoutines.end()) running->second.Stop();
}

engine::Routine UIScript::FonEffectActivate(int i) {
  engine::Node* effect = _services.WeatherEffects()[static_cast<size_t>(i)];
  engine::FadeGroup* fade = FadeOf(effect);
  engine::ParticleEmitter* particles = ParticlesOf(effect);
  if (effect->ActiveSelf()) {
    // Wanted again while winding down: it comes back from where it got to
    // rather than vanishing under the event that wants it.
    if (!FonEffectDeactivating(i)) co_return;
    std::erase(_fonEffectsDeactivating, i);
    if (fade != nullptr) {
      const float from = fade->GroupAlpha();
      co_await engine::Ramp(WEATHER_FADE_SECONDS * (1.0 - from), engine::RampDirection::Rising,
                            [fade, from](float t) { fade->Alpha = from + (1.0f - from) * t; });
    } else if (particles != nullptr) {
      particles->System.SetLooping(true);
      if (!particles->System.IsEmitting()) particles->System.Play();
    }
    co_return;
  }
  if (fade != nullptr) {
    fade->Alpha = 0.0f;
    effect->SetActive(true);
    co_await engine::Ramp(WEATHER_FADE_SECONDS, engine::RampDirection::Rising,
                          [fade](float alpha) { fade->Alpha = alpha; });
    co_return;
  }
  if (particles != nullptr) {
    std::erase(_fonEffectsDeactivating, i);
    particles->System.SetLooping(true);
  }
  effect->SetActive(true);
}

engine::Routine UIScript::FonEffectDeactivate(int i) {
  if (FonEffectDeactivating(i)) co_return;
  _fonEffectsDeactivating.push_back(i);
  engine::Node* effect = _services.WeatherEffects()[static_cast<size_t>(i)];
  if (engine::FadeGroup* fade = FadeOf(effect)) {
    fade->Alpha = 1.0f;
    co_await engine::Ramp(WEATHER_FADE_SECONDS, engine::RampDirection::Falling,
                          [fade](float alpha) { fade->Alpha = alpha; });
  } else if (engine::ParticleEmitter* particles = ParticlesOf(effect)) {
    // The drops already falling land before the effect goes.
    particles->System.SetLooping(false);
    while (FonEffectDeactivating(i) && particles->System.IsAlive()) co_await engine::NextFixedStep{};
    if (!FonEffectDeactivating(i)) co_return;
  }
  effect->SetActive(false);
  std::erase(_fonEffectsDeactivating, i);
}

void UIScript::HideFonEffects() {
  for (auto& [i, routine] : _fonEffectRoutines) routine.Stop();
  _fonEffectRoutines.clear();
  for (engine::Node* effect : _services.WeatherEffects()) {
    if (effect != nullptr) effect->SetActive(false);
  }
  _fonEffectsActive.clear();
  _fonEffectsDeactivating.clear();
}

namespace {

// Only the latest wish counts: a trigger left over from an earlier one in the
// same frame would otherwise fire a frame later.
void TriggerAnimation(engine::Animator* animator, int num) {
  if (animator == nullptr) return;
  if (const auto& controller = animator->Controller()) {
    for (const auto& parameter : controller->Parameters()) {
      if (parameter.Name.starts_with("FonAnim")) animator->ResetTrigger(parameter.Name);
    }
  }
  animator->SetTrigger("FonAnim" + std::to_string(num));
}

}  // namespace

void UIScript::SetFonAnimation() {
  auto* animator = Background != nullptr ? Background->GetNode()->GetBehaviour<engine::Animator>() : nullptr;
  if (AnimationsAllowed()) {
    if (_fonAnimationActive && _fonAnimationOld == _fonAnimation) return;
    _fonAnimationActive = true;
    TriggerAnimation(animator, _fonAnimation);
  } else {
    _fonAnimationActive = false;
    TriggerAnimation(animator, 0);
  }
}

void UIScript::CardHover() {
  int hovered = -1;
  for (size_t i = 0; i < Cards.size(); ++i) {
    if (Cards[i] != nullptr && Cards[i]->CardHovered()) {
      hovered = static_cast<int>(i);
      break;
    }
  }
  if (hovered < 0) return;
  enum Shift { NONE, LEFT, CENTRE, RIGHT };
  Shift shift = NONE;
  switch (GameManager::AswersCount) {
    case 3:
      shift = hovered == 0 ? LEFT : hovered == 1 ? CENTRE : RIGHT;
      break;
    case 2:
      shift = hovered == 0 ? LEFT : hovered == 1 ? RIGHT : NONE;
      break;
    case 1:
      shift = CENTRE;
      break;
    default:
      break;
  }
  if (shift == LEFT) StartRoutine(MoveBGLeft());
  if (shift == CENTRE) StartRoutine(MoveBGCenter());
  if (shift == RIGHT) StartRoutine(MoveBGRight());
}

engine::Routine UIScript::MoveBGLeft() { return MoveBG(-MIDDLE_SHIFT, -FRONT_SHIFT); }

engine::Routine UIScript::MoveBGCenter() { return MoveBG(0.0f, 0.0f); }

engine::Routine UIScript::MoveBGRight() { return MoveBG(MIDDLE_SHIFT, FRONT_SHIFT); }

engine::Routine UIScript::MoveBG(float middleX, float frontX) {
  const float middleFrom = XOf(Background_Layer_2);
  const float frontFrom = XOf(Background_Layer_1);
  double elapsed = 0.0;
  for (;;) {
    co_await engine::NextFixedStep{};
    elapsed += engine::Time::FixedDeltaTime();
    const double t = elapsed >= SHIFT_SECONDS - END_SLACK ? 1.0 : elapsed / SHIFT_SECONDS;
    const float middle = middleFrom + (middleX - middleFrom) * static_cast<float>(t);
    const float front = frontFrom + (frontX - frontFrom) * static_cast<float>(t);
    SetX(Background_Layer_2, middle);
    SetX(BackgroundNew_Layer_2, middle);
    SetX(Background_Layer_1, front);
    SetX(BackgroundNew_Layer_1, front);
    if (t >= 1.0) break;
  }
}

}  // namespace quenwick
