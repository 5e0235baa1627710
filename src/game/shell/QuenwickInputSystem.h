/*
 * Declares the wrapper that gives the game's input actions typed names, and the interface for
 * objects that want to be told of them. The wrapper owns the asset; the map and action pointers
 * are found in it at construction and stay set from then on. Screens reach the actions through
 * UI(), a small view that forwards to the wrapper, and need Update to run each frame for fresh
 * values. Enabling can be done for the whole asset or, through the view, for the map alone.
 */
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputActionAsset.h"

namespace quenwick {

// A receiver of every phase (started, performed, cancelled) of the UI actions.
class IUIActions {
 public:
  virtual ~IUIActions() = default;
  // Each handler is bound to the action of the same name in AddCallbacks. A new action needs a
  // handler here, a pointer, an accessor, a RequireAction call and a subscription; without the
  // last, the handler is never called.
  virtual void OnNavigate(const engine::InputActionContext& context) = 0;
  virtual void OnMapCursorNavigate(const engine::InputActionContext& context) = 0;
  virtual void OnMapNavigate(const engine::InputActionContext& context) = 0;
  virtual void OnSubmit(const engine::InputActionContext& context) = 0;
  virtual void OnCancel(const engine::InputActionContext& context) = 0;
  virtual void OnPoint(const engine::InputActionContext& context) = 0;
  virtual void OnClick(const engine::InputActionContext& context) = 0;
  virtual void OnScrollWheel(const engine::InputActionContext& context) = 0;
  virtual void OnRightClick(const engine::InputActionContext& context) = 0;
  virtual void OnMiddleClick(const engine::InputActionContext& context) = 0;
  virtual void OnTitleButton(const engine::InputActionContext& context) = 0;
  virtual void OnMapButton(const engine::InputActionContext& context) = 0;
  virtual void OnAdminPanelButton(const engine::InputActionContext& context) = 0;
  virtual void OnGamepadLB(const engine::InputActionContext& context) = 0;
  virtual void OnGamepadRB(const engine::InputActionContext& context) = 0;
  virtual void OnGamepadLT(const engine::InputActionContext& context) = 0;
  virtual void OnGamepadRT(const engine::InputActionContext& context) = 0;
};

// The game's input actions: the description "QuenwickInputSystem" with its one
// map "UI". Screens poll the actions each frame; callbacks are there for
// receivers that want them.
class QuenwickInputSystem {
 public:
  // Throws std::runtime_error when the description does not parse or lacks
  // the map "UI" or one of its actions: the game cannot run without them.
  explicit QuenwickInputSystem(std::string_view description);
  // The description shipped in the game's assets.
  static std::unique_ptr<QuenwickInputSystem> LoadShipped();
  // The path inside the built asset folder, which LoadShipped opens only when the mounted assets
  // do not provide the description.
  static std::string ShippedDescriptionPath();
  ~QuenwickInputSystem();
  // Not copyable: views point back to their wrapper, and the subscriptions belong to the one asset
  // it owns.
  QuenwickInputSystem(const QuenwickInputSystem&) = delete;
  QuenwickInputSystem& operator=(const QuenwickInputSystem&) = delete;

  // A view of the map "UI" with one accessor per action.
  class UIActions {
   public:
    // The wrapper must not be null and must outlive the view, as every accessor goes through it.
    explicit UIActions(QuenwickInputSystem* wrapper) : m_Wrapper(wrapper) {}
    // The accessors dereference without a check, because the constructor throws unless every
    // action was found.
    engine::InputAction& Navigate() const { return *m_Wrapper->m_UI_Navigate; }
    engine::InputAction& MapCursorNavigate() const { return *m_Wrapper->m_UI_MapCursorNavigate; }
    engine::InputAction& MapNavigate() const { return *m_Wrapper->m_UI_MapNavigate; }
    engine::InputAction& Submit() const { return *m_Wrapper->m_UI_Submit; }
    engine::InputAction& Cancel() const { return *m_Wrapper->m_UI_Cancel; }
    engine::InputAction& Point() const { return *m_Wrapper->m_UI_Point; }
    engine::InputAction& Click() const { return *m_Wrapper->m_UI_Click; }
    engine::InputAction& ScrollWheel() const { return *m_Wrapper->m_UI_ScrollWheel; }
    engine::InputAction& RightClick() const { return *m_Wrapper->m_UI_RightClick; }
    engine::InputAction& MiddleClick() const { return *m_Wrapper->m_UI_MiddleClick; }
    engine::InputAction& TitleButton() const { return *m_Wrapper->m_UI_TitleButton; }
    engine::InputAction& MapButton() const { return *m_Wrapper->m_UI_MapButton; }
    engine::InputAction& AdminPanelButton() const { return *m_Wrapper->m_UI_AdminPanelButton; }
    engine::InputAction& GamepadLB() const { return *m_Wrapper->m_UI_GamepadLB; }
    engine::InputAction& GamepadRB() const { return *m_Wrapper->m_UI_GamepadRB; }
    engine::InputAction& GamepadLT() const { return *m_Wrapper->m_UI_GamepadLT; }
    engine::InputAction& GamepadRT() const { return *m_Wrapper->m_UI_GamepadRT; }
    engine::InputActionMap& Get() const { return *m_Wrapper->m_UI; }
    // Switches the map "UI" only, whereas the wrapper's own Enable and Disable act on the whole
    // asset.
    void Enable() const { Get().Enable(); }
    void Disable() const { Get().Disable(); }
    bool enabled() const { return Get().Enabled(); }
    // The wrapper keeps its three callback methods private, so receivers are registered through
    // this view; as a nested class it may call them.
    void AddCallbacks(IUIActions* instance) const { m_Wrapper->AddCallbacks(instance); }
    void RemoveCallbacks(IUIActions* instance) const { m_Wrapper->RemoveCallbacks(instance); }
    void SetCallbacks(IUIActions* instance) const { m_Wrapper->SetCallbacks(instance); }

   private:
    // Not owned. Copies of the view share the same wrapper and so the same receivers.
    QuenwickInputSystem* m_Wrapper;
  };
  // Returned by value, since a view holds just one pointer and is cheap to make for each use.
  UIActions UI() { return UIActions(this); }

  engine::InputActionAsset& asset() const { return *m_Asset; }
  void Enable() { m_Asset->Enable(); }
  void Disable() { m_Asset->Disable(); }
  // Switches every action off and drops every receiver; the wrapper is not used afterwards.
  void Dispose();
  // Once per frame, after the frame's device events.
  void Update(const engine::InputDevices& devices) { m_Asset->Update(devices); }

  // Not const, because the first call stores the index it finds. Each throws std::runtime_error
  // when the description has no scheme of that name.
  const engine::InputControlScheme& KeyboardMouseScheme();
  const engine::InputControlScheme& GamepadScheme();
  const engine::InputControlScheme& TouchScheme();
  const engine::InputControlScheme& JoystickScheme();
  const engine::InputControlScheme& XRScheme();

  const std::optional<std::string>& bindingMask() const { return m_Asset->BindingMask(); }
  // Taken by value and moved on, so a caller can hand over a temporary without a copy. The mask
  // itself is kept by the asset, and bindingMask reads it back from there.
  void SetBindingMask(std::optional<std::string> group) { m_Asset->SetBindingMask(std::move(group)); }
  const std::optional<std::vector<engine::DeviceKind>>& devices() const { return m_Asset->Devices(); }
  void SetDevices(std::optional<std::vector<engine::DeviceKind>> devices) { m_Asset->SetDevices(std::move(devices)); }
  const std::vector<engine::InputControlScheme>& controlSchemes() const { return m_Asset->ControlSchemes(); }
  // Returns a new list at each call, unlike controlSchemes, which refers to the asset's own; avoid
  // calling it in a tight loop.
  std::vector<engine::InputBinding> bindings() const { return m_Asset->AllBindings(); }
  // Null when absent, unless throwIfNotFound asks for an exception.
  engine::InputAction* FindAction(std::string_view actionNameOrId, bool throwIfNotFound = false) const;
  int FindBinding(const engine::InputBinding& bindingMask, engine::InputAction** action) const {
    return m_Asset->FindBinding(bindingMask, action);
  }
  bool Contains(const engine::InputAction* action) const { return m_Asset->Contains(action); }
  std::vector<engine::InputAction*> actions() const { return m_Asset->AllActions(); }

 private:
  void AddCallbacks(IUIActions* instance);
  void RemoveCallbacks(IUIActions* instance);
  void SetCallbacks(IUIActions* instance);
  // cachedIndex is one of the index fields below, passed by reference so that the lookup can fill
  // it in.
  const engine::InputControlScheme& Scheme(int& cachedIndex, std::string_view name);
  // Never returns null: a missing action ends in an exception. m_UI must already be set.
  engine::InputAction* RequireAction(std::string_view name);

  // Owns what the plain pointers below refer to, so they are valid only while it lives and are
  // never deleted here.
  std::unique_ptr<engine::InputActionAsset> m_Asset;
  engine::InputActionMap* m_UI = nullptr;
  engine::InputAction* m_UI_Navigate = nullptr;
  engine::InputAction* m_UI_MapCursorNavigate = nullptr;
  engine::InputAction* m_UI_MapNavigate = nullptr;
  engine::InputAction* m_UI_Submit = nullptr;
  engine::InputAction* m_UI_Cancel = nullptr;
  engine::InputAction* m_UI_Point = nullptr;
  engine::InputAction* m_UI_Click = nullptr;
  engine::InputAction* m_UI_ScrollWheel = nullptr;
  engine::InputAction* m_UI_RightClick = nullptr;
  engine::InputAction* m_UI_MiddleClick = nullptr;
  engine::InputAction* m_UI_TitleButton = nullptr;
  engine::InputAction* m_UI_MapButton = nullptr;
  engine::InputAction* m_UI_AdminPanelButton = nullptr;
  engine::InputAction* m_UI_GamepadLB = nullptr;
  engine::InputAction* m_UI_GamepadRB = nullptr;
  engine::InputAction* m_UI_GamepadLT = nullptr;
  engine::InputAction* m_UI_GamepadRT = nullptr;
  // One receiver with the subscriptions made for it. The receiver is not owned, so it must stay
  // alive until it is removed.
  struct Registration {
    IUIActions* Receiver;
    // Pairs each action with the token its Subscribe returned, because a token is handed back to
    // the same action that gave it out.
    std::vector<std::pair<engine::InputAction*, int>> Tokens;
  };
  // Holds each receiver at most once and never null. The loops that empty it depend on this, as
  // each removal takes out exactly one entry.
  std::vector<Registration> m_UIActionsCallbackInterfaces;
  // In all five index fields -1 means that the scheme has not been found yet.
  int m_KeyboardMouseSchemeIndex = -1;
  int m_GamepadSchemeIndex = -1;
  int m_TouchSchemeIndex = -1;
  int m_JoystickSchemeIndex = -1;
  int m_XRSchemeIndex = -1;
};

}  // namespace quenwick
