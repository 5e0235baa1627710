#pragma once

#include <string>

namespace quenwick {

// The text widget a Localize component keeps up to date. The game adapts an
// engine text or rich text widget with the root canvas's font lists; tests
// record what is written.
class LocalizeTarget {
 public:
  virtual ~LocalizeTarget() = default;
  virtual float FontSize() const = 0;
  virtual void SetFontSize(int size) = 0;
  // Entry fontNum of the font list for this kind of widget; nothing when the
  // list is empty.
  virtual void SetFont(int fontNum) = 0;
  virtual void SetText(const std::string& text) = 0;
};

// Letter case applied to the looked-up text.
enum class TextStyle { None = 0, Upper = 1, Lower = 2 };

// Keeps one text widget showing the text of one key in the current language.
// The static lookups serve code that composes texts itself.
class Localize {
 public:
  // The text of the key in the profile's language. There is deliberately no
  // fall-back language: a missing text shows its error text to the player, so
  // writers see the hole in play instead of a quiet substitute.
  static std::string getLocalization(const std::string& key);
  // Whether the table has the key in any language.
  static bool containsLocalizationKey(const std::string& key);

  // Filled by the scene; the key is upper-cased when the component wakes.
  std::string LocalizeKey;
  TextStyle textStyle = TextStyle::None;
  std::string prefix;
  std::string postfix;

  // Lifecycle, run by the widget's behaviour: when created (with the widget,
  // or none), before the first frame, each time shown, each fixed step.
  void Awake(LocalizeTarget* target);
  void Start();
  void OnEnable();
  void FixedUpdate();

  // A different key refreshes the widget; the same key leaves it alone.
  void SetLocalizationKey(const std::string& key);
  // Stored for the next refresh only.
  void SetPrefix(const std::string& text) { prefix = text; }
  void SetPostfix(const std::string& text) { postfix = text; }
  // Refreshes the widget with the key's text in the language it shows.
  void SetText();

  const std::string& ShownLanguage() const { return _lang; }

 private:
  void CheckLanguage();
  void ApplyLanguage();

  LocalizeTarget* _target = nullptr;
  std::string _lang;
  int _fontNum = 0;
  float _fontSize = 0.0f;
};

}  // namespace quenwick
