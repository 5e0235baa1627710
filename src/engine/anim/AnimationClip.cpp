#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace quenwick::engine {

std::optional<AnimatedProperty> AnimatedPropertyFromName(std::string_view name) {
  static constexpr std::pair<std::string_view, AnimatedProperty> NAMES[] = {
      {"scale.x", AnimatedProperty::ScaleX},       {"scale.y", AnimatedProperty::ScaleY},
      {"rotation.x", AnimatedProperty::RotationX}, {"rotation.y", AnimatedProperty::RotationY},
      {"rotation.z", AnimatedProperty::RotationZ}, {"position.x", AnimatedProperty::PositionX},
      {"position.y", AnimatedProperty::PositionY}, {"alpha", AnimatedProperty::Alpha},
  };
  for (const auto& [text, property] : NAMES) {
    if (text == name) return property;
  }
  return std::nullopt;
}

float PropertyCurve::Evaluate(double time) const {
  if (Keys.empty()) return 0.0f;
  if (time <= Keys.front().Time) return Keys.front().Value;
  if (time >= Keys.back().Time) return Keys.back().Value;
  auto next = std::upper_bound(Keys.begin(), Keys.end(), time, [](double t, const Keyframe& k) { return t < k.Time; });
  auto previous = next - 1;
  if (Mode == Interpolation::Step) return previous->Value;
  double span = next->Time - previous->Time;
  double t = span > 0.0 ? (time - previous->Time) / span : 1.0;
  if (Mode == Interpolation::Smooth) t = t * t * (3.0 - 2.0 * t);
  return previous->Value + static_cast<float>(t) * (next->Value - previous->Value);
}

const std::string* SpriteCurve::Evaluate(double time) const {
  if (Keys.empty()) return nullptr;
  auto next = std::upper_bound(Keys.begin(), Keys.end(), time, [](double t, const SpriteKey& k) { return t < k.Time; });
  if (next == Keys.begin()) return &Keys.front().Sprite;
  return &(next - 1)->Sprite;
}

void AnimationClip::Sample(double time, AnimationTarget& target) const {
  for (const auto& curve : Curves) target.SetProperty(curve.Path, curve.Property, curve.Evaluate(time));
  for (const auto& curve : SpriteCurves) {
    if (const std::string* sprite = curve.Evaluate(time)) target.SetSprite(curve.Path, *sprite);
  }
}

bool AnimationClip::Still() const {
  if (!Events.empty()) return false;
  for (const auto& curve : Curves) {
    for (const Keyframe& key : curve.Keys) {
      if (key.Value != curve.Keys.front().Value) return false;
    }
  }
  for (const auto& curve : SpriteCurves) {
    for (const SpriteKey& key : curve.Keys) {
      if (key.Sprite != curve.Keys.front().Sprite) return false;
    }
  }
  return true;
}

}  // namespace quenwick::engine
