#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Node.h"

namespace quenwick {

class QuenwickInputSystem;

// The interface stack: every screen is opened and closed through it. A dim
// backdrop sits directly beneath the topmost of two or more open interfaces,
// and each frame the stack routes cancel, submit, map, title and the pad's
// shoulder buttons to the screen named by GameManager::GameState.
class UIManager {
 public:
  static void OpenInterface(engine::Node* openedInterface);
  static void CloseInterface(engine::Node* closedInterface);
  static void CloseHighInterface();
  static bool CheckIsHighInterface(engine::Node* checkedInterface);
  // Whether an interface opened during this frame. A press that opened it
  // (the death panel's restart opening the map) was meant for the screen it
  // was made on, so the new screen does not take that press too.
  static bool OpenedThisFrame();

  // The dim backdrop (GameCanvas's UIDarkness), set when the scene is assembled.
  static inline engine::Node* Backdrop = nullptr;
  static inline std::vector<engine::Node*> _allInterfaces;
  static inline std::uint64_t _openedFrame = UINT64_MAX;

  // The shared actions as read on one frame.
  struct InputFrame {
    bool Cancel = false;
    bool Submit = false;
    bool MapButton = false;
    bool TitleButton = false;
    bool GamepadLB = false;
    bool GamepadRB = false;
    bool GamepadRBHeld = false;
    bool GamepadRBReleased = false;
    bool GamepadLT = false;
    bool GamepadRT = false;
  };
  static InputFrame ReadInput(QuenwickInputSystem& controls);

  // The screens' handlers the routing calls. The root canvas implements them;
  // a screen that is not built yet logs that it is missing.
  class Routes {
   public:
    virtual ~Routes() = default;
    virtual void MainMenuExit() = 0;
    virtual bool SettingsShown() = 0;
    virtual void SettingsOkButton(bool close) = 0;
    virtual void SettingsGamepadLT() = 0;
    virtual void SettingsGamepadRT() = 0;
    virtual void OpenPauseMenu() = 0;
    virtual void MapChaptersReturnButton() = 0;
    virtual void MapPointButton(int num) = 0;
    virtual void MapApplyButton() = 0;
    virtual void TitlePanelReturnButton() = 0;
    virtual void BookReturnButton() = 0;
    virtual void BookSetTitle() = 0;
    virtual void BookGamepadLB() = 0;
    virtual void BookGamepadRB() = 0;
    virtual void BookGamepadLT() = 0;
    virtual void BookGamepadRT() = 0;
    virtual void OpenedPathsCloseButton() = 0;
    virtual void OpenedPathsSetAllOpenedPaths() = 0;
    virtual bool FinalNextButtonShown() = 0;
    virtual void FinalNextButton() = 0;
    virtual bool EventMapButtonUsable() = 0;
    virtual void EventMapButton() = 0;
    virtual bool EventBookButtonUsable() = 0;
    virtual void EventBookButton(int tab) = 0;
    virtual bool EventTitleShown() = 0;
    virtual void EventTitleButton() = 0;
    virtual bool HoveredCardConsequencesReady() = 0;
    virtual void ShowHoveredCardConsequences() = 0;
    virtual bool ConsequencesPanelShown() = 0;
    virtual void HideConsequencesPanel() = 0;
    // The keys' selection is in the event screen's hero panel, where Back
    // hands it to the cards rather than opening the pause menu.
    virtual bool EventHeroPanelSelected() { return false; }
    virtual void EventLeaveHeroPanel() {}
    // A story fault on the bug panel is answered before anything else: Back
    // closes it as Return does, so the pause menu never lands on top of it.
    virtual bool EventBugPanelShown() { return false; }
    virtual void EventCloseBugPanel() {}
  };

  // One frame of routing: nothing while ControlBlocked, else the first action
  // of the fixed order that fired, handled as the game state says.
  static void RouteInput(const InputFrame& input, Routes& routes);

  static void ResetForTests();

 private:
  static void RouteCancel(Routes& routes);
  static void RouteSubmit(Routes& routes);
  static void RouteMapButton(Routes& routes);
  static void RouteTitleButton(Routes& routes);
  static void RouteGamepadRB(Routes& routes);
  static void RouteGamepadRBHeld(Routes& routes);
  static void RouteGamepadRBReleased(Routes& routes);
  static void RouteGamepadTrigger(Routes& routes, bool right);
  static void BookRule(Routes& routes);
};

}  // namespace quenwick
