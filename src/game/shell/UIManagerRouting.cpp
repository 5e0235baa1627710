/*
 * Turns one frame of input into at most one action on the game's screens. ReadInput copies the
 * state of the UI actions into an InputFrame, RouteInput takes the first flag that is set, and the
 * route methods pick the handler from GameManager::GameState, asking Routes about the screen where
 * the state alone does not decide. The Map state is split further by MapType. Apart from closing
 * the high interface on the stack, the effects lie behind Routes, so a hand-filled InputFrame
 * drives the routing just as well.
 */
#include "core/state/GameManager.h"
#include "game/shell/QuenwickInputSystem.h"
#include "game/shell/SelectOnInput.h"
#include "game/shell/UIManager.h"

namespace quenwick {

namespace {
bool MovingPointsMap() { return GameManager::MapType == MapTypes::MovingPointsMap; }
}  // namespace

UIManager::InputFrame UIManager::ReadInput(QuenwickInputSystem& controls) {
  auto ui = controls.UI();
  InputFrame frame;
  frame.Cancel = ui.Cancel().WasPerformedThisFrame();
  frame.Submit = ui.Submit().WasPerformedThisFrame();
  frame.MapButton = ui.MapButton().WasPerformedThisFrame();
  frame.TitleButton = ui.TitleButton().WasPerformedThisFrame();
  frame.GamepadLB = ui.GamepadLB().WasPerformedThisFrame();
  frame.GamepadRB = ui.GamepadRB().WasPerformedThisFrame();
  // True for as long as the button is down, not just on one frame, so it can be set together with
  // GamepadRB; RouteInput tests the press first.
  frame.GamepadRBHeld = ui.GamepadRB().IsPressed();
  frame.GamepadRBReleased = ui.GamepadRB().WasReleasedThisFrame();
  frame.GamepadLT = ui.GamepadLT().WasPerformedThisFrame();
  frame.GamepadRT = ui.GamepadRT().WasPerformedThisFrame();
  return frame;
}

void UIManager::RouteInput(const InputFrame& input, Routes& routes) {
  // A press made while control is blocked is dropped, not queued, since the flags describe this
  // frame alone.
  if (GameManager::ControlBlocked) return;
  // One action a frame, in a fixed order: a pad press that also reads as a
  // key must not both close a screen and act on the one beneath.
  if (input.Cancel) {
    RouteCancel(routes);
  } else if (input.Submit) {
    RouteSubmit(routes);
  } else if (input.MapButton) {
    RouteMapButton(routes);
  } else if (input.TitleButton) {
    RouteTitleButton(routes);
  } else if (input.GamepadLB) {
    if (GameManager::GameState == States::Book) routes.BookGamepadLB();
  } else if (input.GamepadRB) {
    RouteGamepadRB(routes);
  } else if (input.GamepadRBHeld) {
    // A held shoulder takes the frame in every game state, so the triggers below are not looked at
    // until it is let go.
    RouteGamepadRBHeld(routes);
  } else if (input.GamepadRBReleased) {
    RouteGamepadRBReleased(routes);
  } else if (input.GamepadLT) {
    RouteGamepadTrigger(routes, false);
  } else if (input.GamepadRT) {
    RouteGamepadTrigger(routes, true);
  }
}

void UIManager::RouteCancel(Routes& routes) {
  switch (GameManager::GameState) {
    case States::MainMenu:
      routes.MainMenuExit();
      break;
    case States::Menu:
      // Cancel on the settings keeps them open: it stores what was chosen.
      if (routes.SettingsShown()) {
        routes.SettingsOkButton(false);
      } else {
        // Closes whatever is on top of the stack; with an empty stack nothing happens.
        CloseHighInterface();
      }
      break;
    case States::Game:
      if (routes.EventBugPanelShown()) {
        routes.EventCloseBugPanel();
      } else if (routes.EventHeroPanelSelected()) {
        routes.EventLeaveHeroPanel();
      } else {
        routes.OpenPauseMenu();
      }
      break;
    case States::Map:
      if (MovingPointsMap()) {
        routes.OpenPauseMenu();
      } else {
        routes.MapChaptersReturnButton();
      }
      break;
    case States::Titles:
      routes.TitlePanelReturnButton();
      break;
    case States::Book:
      routes.BookReturnButton();
      break;
    case States::OpenedPaths:
      routes.OpenedPathsCloseButton();
      break;
    case States::ResetData:
      CloseHighInterface();
      break;
    default:
      break;
  }
}

void UIManager::RouteSubmit(Routes& routes) {
  // Only Submit has this check; the other routes still act on the frame an interface opens.
  if (OpenedThisFrame()) return;
  if (GameManager::GameState == States::Final) {
    if (routes.FinalNextButtonShown()) routes.FinalNextButton();
  } else if (GameManager::GameState == States::Map) {
    // On the chapter map, or while the pad interface is off, Submit does nothing here.
    if (MovingPointsMap() && SelectOnInput::IsGamepadInterface) routes.MapPointButton(-1);
  }
}

// The shared book step of RouteMapButton, for the moving map and for an event without a usable map
// button.
void UIManager::BookRule(Routes& routes) {
  if (routes.EventBookButtonUsable()) routes.EventBookButton(0);
}

void UIManager::RouteMapButton(Routes& routes) {
  switch (GameManager::GameState) {
    case States::Book:
      routes.BookReturnButton();
      break;
    case States::Map:
      if (MovingPointsMap()) {
        BookRule(routes);
      } else {
        routes.MapChaptersReturnButton();
      }
      break;
    case States::Game:
      // The map goes before the book: with both buttons usable, the press opens the map handler
      // and the book is not tried.
      if (routes.EventMapButtonUsable()) {
        routes.EventMapButton();
      } else {
        BookRule(routes);
      }
      break;
    default:
      break;
  }
}

void UIManager::RouteTitleButton(Routes& routes) {
  switch (GameManager::GameState) {
    case States::Game:
      if (routes.EventTitleShown()) routes.EventTitleButton();
      break;
    case States::Map:
      if (!MovingPointsMap()) break;
      // With the pad this button applies the choice on the map, and the opened paths are reached
      // by the right shoulder in RouteGamepadRB instead.
      if (SelectOnInput::IsGamepadInterface) {
        routes.MapApplyButton();
      } else {
        routes.OpenedPathsSetAllOpenedPaths();
      }
      break;
    case States::Titles:
      routes.TitlePanelReturnButton();
      break;
    case States::Book:
      routes.BookSetTitle();
      break;
    case States::OpenedPaths:
      // The counterpart of the Map case: with the pad, the right shoulder closes the opened paths
      // and this button leaves them alone.
      if (!SelectOnInput::IsGamepadInterface) routes.OpenedPathsCloseButton();
      break;
    default:
      break;
  }
}

void UIManager::RouteGamepadRB(Routes& routes) {
  switch (GameManager::GameState) {
    case States::Game:
      if (routes.HoveredCardConsequencesReady()) routes.ShowHoveredCardConsequences();
      break;
    case States::Map:
      if (MovingPointsMap()) routes.OpenedPathsSetAllOpenedPaths();
      break;
    case States::Book:
      routes.BookGamepadRB();
      break;
    case States::OpenedPaths:
      routes.OpenedPathsCloseButton();
      break;
    default:
      break;
  }
}

// Runs again on each held frame that no earlier action claims, so both handlers are called
// repeatedly, the hiding one even when no panel is shown.
void UIManager::RouteGamepadRBHeld(Routes& routes) {
  if (GameManager::GameState != States::Game) return;
  // Holding the shoulder keeps the hovered card's consequences up; moving off
  // every card takes them down.
  if (routes.HoveredCardConsequencesReady()) {
    routes.ShowHoveredCardConsequences();
  } else {
    routes.HideConsequencesPanel();
  }
}

void UIManager::RouteGamepadRBReleased(Routes& routes) {
  if (GameManager::GameState != States::Game) return;
  // With HoveredCardNum below 0 the release does nothing; the held route hides the panel on the
  // frames it handles without a ready card.
  if (GameManager::HoveredCardNum >= 0 && routes.ConsequencesPanelShown()) routes.HideConsequencesPanel();
}

// RouteInput passes false for the left trigger and true for the right, and tests the left first,
// so it wins when both fire on one frame.
void UIManager::RouteGamepadTrigger(Routes& routes, bool right) {
  if (GameManager::GameState == States::Menu) {
    if (!routes.SettingsShown()) return;
    if (right) {
      routes.SettingsGamepadRT();
    } else {
      routes.SettingsGamepadLT();
    }
  } else if (GameManager::GameState == States::Book) {
    if (right) {
      routes.BookGamepadRT();
    } else {
      routes.BookGamepadLT();
    }
  }
}

}  // namespace quenwick
