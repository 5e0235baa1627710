/*
 * Feeds arbitrary bytes to the JSON readers for input actions and animator controllers. Whatever
 * parses is also run for a few steps, so faults that show only in use are reached as well.
 */
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/input/InputActionAsset.h"

// The first byte picks the parser; the rest is the description.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Without a first byte there is nothing to choose by, and size - 1 would wrap round to a huge
  // length.
  if (size == 0) return 0;
  std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 2 == 0) {
    auto asset = quenwick::engine::InputActionAsset::FromJson(text);
    if (asset != nullptr) {
      quenwick::engine::InputDevices devices;
      devices.FeedKey(SDL_SCANCODE_SPACE, true);
      devices.FeedGamepadAxis(SDL_CONTROLLER_AXIS_LEFTX, 1.0f);
      asset->Enable();
      asset->Update(devices);
      asset->Update(devices);
    }
  } else {
    auto controller = quenwick::engine::AnimatorController::FromJson(text);
    if (controller != nullptr) {
      quenwick::engine::Animator animator(controller);
      for (const auto& parameter : controller->Parameters()) animator.SetTrigger(parameter.Name);
      for (double dt : {0.0, 0.016, 1.0, 1000.0}) animator.Advance(dt);
    }
  }
  return 0;
}
