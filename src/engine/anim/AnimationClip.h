#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quenwick::engine {

// What a clip can move on a node: its local scale, rotation (degrees) and
// position, the alpha of its fade group.
enum class AnimatedProperty { ScaleX, ScaleY, RotationX, RotationY, RotationZ, PositionX, PositionY, Alpha };

std::optional<AnimatedProperty> AnimatedPropertyFromName(std::string_view name);

// Receives sampled values. `path` names a node below the animated one
// ("Face/Picture"), empty for the animated node itself.
class AnimationTarget {
 public:
  virtual ~AnimationTarget() = default;
  virtual void SetProperty(const std::string& path, AnimatedProperty property, float value) = 0;
  virtual void SetSprite(const std::string& path, const std::string& spriteName) = 0;
};

struct Keyframe {
  double Time = 0.0;
  float Value = 0.0f;
};

enum class Interpolation { Linear, Step, Smooth };

struct PropertyCurve {
  std::string Path;
  AnimatedProperty Property = AnimatedProperty::ScaleX;
  Interpolation Mode = Interpolation::Linear;
  std::vector<Keyframe> Keys;  // sorted by time

  float Evaluate(double time) const;
};

struct SpriteKey {
  double Time = 0.0;
  std::string Sprite;
};

// Sprite frames hold until the next key.
struct SpriteCurve {
  std::string Path;
  std::vector<SpriteKey> Keys;

  const std::string* Evaluate(double time) const;
};

// A named operation called at a point of the clip, with an optional argument.
struct AnimationEvent {
  double Time = 0.0;
  std::string Function;
  int IntParameter = 0;
  float FloatParameter = 0.0f;
  std::string StringParameter;
};

struct AnimationClip {
  std::string Name;
  double Length = 0.0;  // seconds
  bool Loop = false;
  std::vector<PropertyCurve> Curves;
  std::vector<SpriteCurve> SpriteCurves;
  std::vector<AnimationEvent> Events;  // sorted by time

  // `time` is seconds into the clip, already wrapped or clamped.
  void Sample(double time, AnimationTarget& target) const;
  // Poses the same at every time and calls nothing: playing it changes nothing.
  bool Still() const;
};

}  // namespace quenwick::engine
