#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/endings/FinalPanel.h"
#include "game/scene/GameScene.h"
#include "support/SceneFixture.h"

namespace quenwick::testing {

// Calls back each time its node is shown: a stand-in for a screen the
// endings open that the scene does not have yet.
class ShownProbe : public engine::Cloneable<ShownProbe> {
 public:
  std::function<void()> OnShown;

 protected:
  void OnEnable() override {
    if (OnShown) OnShown();
  }
};

// The shipped scene on a small story of its own (tests/game/endings/story). A
// new run has settled on the first event when a test starts.
//
// The story: event 1's one answer (back to event 1) ends chapter end 3
// (picture 1, two pages) and names path 2 (event 2) as the next; chapter end
// 2 (picture 2) has one page. Final 1 has three pages, final 2 one.
// Final-info block k (k = 1..3, picture HERO_(k + 1)) passes when the hero
// carries item 100 + k.
class EndingsTest : public SceneTest {
 protected:
  void SetUp() override;

  // The mouse's left button, down for one frame.
  void Click();

  // Picks event 1's one answer, which asks for chapter end 3, and waits for
  // the next-event button.
  void PickTheChaptersLastAnswer();
  // The next-event control with a final asked for, as an effect would.
  void StartFinal(int num);
  // Plays the opening to its end.
  void Open() { RunFor(1.0); }

  FinalPanel& Ending() { return *game->Endings.FinalScreen; }
  engine::Node* EndingNode() { return game->Endings.Final; }
  bool EndingShown() { return EndingNode()->ActiveSelf(); }
  float PanelAlpha();
  float TextAlpha();
  float InfoAlpha();
  float CreditsAlpha();
  float DarknessAlpha();
  bool NextShown() { return Ending().GetNextBtnActive(); }
  const std::string& Page();
  const std::string& InfoText();
  std::string Picture(const engine::Image* image) const;
  bool EventScreenOpen() const;
  bool EventScreenInStack() const;
};

}  // namespace quenwick::testing
