/*
 * Builds the input actions from a JSON description and links them to receivers. The constructor
 * looks up the map and its actions once and fails at the first one missing, so the rest of the
 * class uses the stored pointers without checks. Receivers are subscribed to all the actions
 * together, and the tokens kept for each let RemoveCallbacks undo exactly those subscriptions.
 * Control schemes are looked up on first use and remembered by index.
 */
#include "game/shell/QuenwickInputSystem.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "core/log/Log.h"
#include "engine/resources/Resources.h"

namespace quenwick {

namespace {

// Logs before throwing, so the reason is on record even if a caller swallows the exception.
[[noreturn]] void Fail(const std::string& message) {
  Log::Error(message);
  throw std::runtime_error(message);
}

}  // namespace

// The order matters: RequireAction searches m_UI, which comes from m_Asset. If a lookup throws,
// the destructor does not run, but m_Asset is still freed as a finished member.
QuenwickInputSystem::QuenwickInputSystem(std::string_view description) {
  std::string error;
  m_Asset = engine::InputActionAsset::FromJson(description, &error);
  if (m_Asset == nullptr) Fail(fmt::format("input actions: the description does not parse: {}", error));
  m_UI = m_Asset->FindActionMap("UI");
  if (m_UI == nullptr) Fail("input actions: the description has no map \"UI\"");
  m_UI_Navigate = RequireAction("Navigate");
  m_UI_MapCursorNavigate = RequireAction("MapCursorNavigate");
  m_UI_MapNavigate = RequireAction("MapNavigate");
  m_UI_Submit = RequireAction("Submit");
  m_UI_Cancel = RequireAction("Cancel");
  m_UI_Point = RequireAction("Point");
  m_UI_Click = RequireAction("Click");
  m_UI_ScrollWheel = RequireAction("ScrollWheel");
  m_UI_RightClick = RequireAction("RightClick");
  m_UI_MiddleClick = RequireAction("MiddleClick");
  m_UI_TitleButton = RequireAction("TitleButton");
  m_UI_MapButton = RequireAction("MapButton");
  m_UI_AdminPanelButton = RequireAction("AdminPanelButton");
  m_UI_GamepadLB = RequireAction("GamepadLB");
  m_UI_GamepadRB = RequireAction("GamepadRB");
  m_UI_GamepadLT = RequireAction("GamepadLT");
  m_UI_GamepadRT = RequireAction("GamepadRT");
}

QuenwickInputSystem::~QuenwickInputSystem() { Dispose(); }

std::string QuenwickInputSystem::ShippedDescriptionPath() {
  return engine::Resources::DefaultBuiltInFolder() + "/input/QuenwickInputSystem.json";
}

std::unique_ptr<QuenwickInputSystem> QuenwickInputSystem::LoadShipped() {
  // The mounted game assets first (a story folder may bring its own), then the built asset folder's.
  if (auto text = engine::Resources::ReadText("input/QuenwickInputSystem.json")) {
    return std::make_unique<QuenwickInputSystem>(*text);
  }
  // Opened in binary so the parser gets the bytes as stored, with no line-end translation.
  std::ifstream file(ShippedDescriptionPath(), std::ios::binary);
  if (!file) Fail("input actions: the description QuenwickInputSystem.json is missing");
  std::ostringstream text;
  text << file.rdbuf();
  return std::make_unique<QuenwickInputSystem>(text.str());
}

engine::InputAction* QuenwickInputSystem::RequireAction(std::string_view name) {
  engine::InputAction* action = m_UI->FindAction(name);
  if (action == nullptr) Fail(fmt::format("input actions: the map \"UI\" has no action \"{}\"", name));
  return action;
}

// Also called by the destructor, so it may run twice; the second run finds no receivers left. The
// receivers go before the actions are disabled, so nothing raised by the switching off can reach
// them.
void QuenwickInputSystem::Dispose() {
  if (m_Asset == nullptr) return;
  while (!m_UIActionsCallbackInterfaces.empty()) RemoveCallbacks(m_UIActionsCallbackInterfaces.back().Receiver);
  m_Asset->Disable();
}

// Searches the whole asset rather than just the map "UI". A missing name here is the caller's
// affair, so the exception is thrown without a log entry.
engine::InputAction* QuenwickInputSystem::FindAction(std::string_view actionNameOrId, bool throwIfNotFound) const {
  engine::InputAction* action = m_Asset->FindAction(actionNameOrId);
  if (action == nullptr && throwIfNotFound) {
    throw std::runtime_error(fmt::format("input actions: no action \"{}\"", actionNameOrId));
  }
  return action;
}

// -1 means not looked up yet. A failed lookup leaves it at -1 and throws, so a later call searches
// again. The result refers to an element of the asset's own list and is valid only as long as that
// list.
const engine::InputControlScheme& QuenwickInputSystem::Scheme(int& cachedIndex, std::string_view name) {
  if (cachedIndex == -1) cachedIndex = m_Asset->FindControlSchemeIndex(name);
  if (cachedIndex == -1) Fail(fmt::format("input actions: no control scheme \"{}\"", name));
  return m_Asset->ControlSchemes()[static_cast<size_t>(cachedIndex)];
}

const engine::InputControlScheme& QuenwickInputSystem::KeyboardMouseScheme() {
  return Scheme(m_KeyboardMouseSchemeIndex, "Keyboard&Mouse");
}
const engine::InputControlScheme& QuenwickInputSystem::GamepadScheme() {
  return Scheme(m_GamepadSchemeIndex, "Gamepad");
}
const engine::InputControlScheme& QuenwickInputSystem::TouchScheme() { return Scheme(m_TouchSchemeIndex, "Touch"); }
const engine::InputControlScheme& QuenwickInputSystem::JoystickScheme() {
  return Scheme(m_JoystickSchemeIndex, "Joystick");
}
const engine::InputControlScheme& QuenwickInputSystem::XRScheme() { return Scheme(m_XRSchemeIndex, "XR"); }

void QuenwickInputSystem::AddCallbacks(IUIActions* instance) {
  if (instance == nullptr) return;
  for (const auto& registration : m_UIActionsCallbackInterfaces) {
    // A second subscription would deliver each event twice to the same receiver, so a known one is
    // left as it is.
    if (registration.Receiver == instance) return;
  }
  Registration registration{instance, {}};
  auto subscribe = [&](engine::InputAction* action, void (IUIActions::*handler)(const engine::InputActionContext&)) {
    // The lambda holds the plain receiver pointer, so a receiver must be removed before it is
    // destroyed. The token is the only means kept here to end the subscription.
    int token =
        action->Subscribe([instance, handler](const engine::InputActionContext& c) { (instance->*handler)(c); });
    registration.Tokens.emplace_back(action, token);
  };
  subscribe(m_UI_Navigate, &IUIActions::OnNavigate);
  subscribe(m_UI_MapCursorNavigate, &IUIActions::OnMapCursorNavigate);
  subscribe(m_UI_MapNavigate, &IUIActions::OnMapNavigate);
  subscribe(m_UI_Submit, &IUIActions::OnSubmit);
  subscribe(m_UI_Cancel, &IUIActions::OnCancel);
  subscribe(m_UI_Point, &IUIActions::OnPoint);
  subscribe(m_UI_Click, &IUIActions::OnClick);
  subscribe(m_UI_ScrollWheel, &IUIActions::OnScrollWheel);
  subscribe(m_UI_RightClick, &IUIActions::OnRightClick);
  subscribe(m_UI_MiddleClick, &IUIActions::OnMiddleClick);
  subscribe(m_UI_TitleButton, &IUIActions::OnTitleButton);
  subscribe(m_UI_MapButton, &IUIActions::OnMapButton);
  subscribe(m_UI_AdminPanelButton, &IUIActions::OnAdminPanelButton);
  subscribe(m_UI_GamepadLB, &IUIActions::OnGamepadLB);
  subscribe(m_UI_GamepadRB, &IUIActions::OnGamepadRB);
  subscribe(m_UI_GamepadLT, &IUIActions::OnGamepadLT);
  subscribe(m_UI_GamepadRT, &IUIActions::OnGamepadRT);
  // Stored only after all the subscriptions are made, so that a later removal covers every one of
  // them.
  m_UIActionsCallbackInterfaces.push_back(std::move(registration));
}

void QuenwickInputSystem::RemoveCallbacks(IUIActions* instance) {
  for (auto it = m_UIActionsCallbackInterfaces.begin(); it != m_UIActionsCallbackInterfaces.end(); ++it) {
    // An unknown or null receiver matches nothing, and the call then has no effect.
    if (it->Receiver != instance) continue;
    for (const auto& [action, token] : it->Tokens) action->Unsubscribe(token);
    m_UIActionsCallbackInterfaces.erase(it);
    // The erase has invalidated the iterator, so the loop must not go on; AddCallbacks admits each
    // receiver once, so there is no second entry to find.
    return;
  }
}

void QuenwickInputSystem::SetCallbacks(IUIActions* instance) {
  while (!m_UIActionsCallbackInterfaces.empty()) RemoveCallbacks(m_UIActionsCallbackInterfaces.back().Receiver);
  // With null this only clears the list, since AddCallbacks ignores a null receiver.
  AddCallbacks(instance);
}

}  // namespace quenwick
