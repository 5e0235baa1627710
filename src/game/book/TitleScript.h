#pragma once

#include <string>

#include "core/state/GameManager.h"
#include "engine/render/Picture.h"
#include "engine/scene/Behaviour.h"
#include "game/shell/ScreenServices.h"

namespace quenwick {

namespace engine {
class Image;
class Node;
class Text;
class TextGraphic;
class Toggle;
}  // namespace engine

class BookPanel;

// One entry of the book's grids or of the titles panel: a picture, a name
// under it, and in the book a toggle that shows the entry's detail and a star
// while it is the chosen one. Locked titles and unreached endings show the
// unknown picture and no name.
class TitleScript : public engine::Cloneable<TitleScript> {
 public:
  explicit TitleScript(ScreenServices& services) : _services(services) {}

  engine::Image* Icon = nullptr;
  engine::Node* NamePanel = nullptr;
  engine::Text* Name = nullptr;
  engine::Node* Star = nullptr;
  // The book whose detail the entry fills; none in the titles panel.
  BookPanel* Book = nullptr;

  void SetCharacter(int num) { SetNamed(num, BookTabs::Heroes, "HERO_"); }
  void SetItem(int num) { SetNamed(num, BookTabs::Items, "ITEM_"); }
  void SetSkill(int num) { SetNamed(num, BookTabs::Skills, "SKILL_"); }
  void SetTitle(int num, bool hasName);
  void SetEnding(int num);
  // The toggle's handler: an entry switched on asks the book for its detail.
  void SetBookDetail();

  int Num() const { return _num; }
  BookTabs Tab() const { return _selectedTab; }
  // The entry's own toggle; none in the titles panel.
  engine::Toggle* GetToggle();

  // Points a text at a key: a text that follows the language (it has a
  // localised-text component) from now on, a bare one gets the text once.
  static void SetKey(engine::TextGraphic* text, const std::string& key);
  // Puts the named picture on an image, which draws nothing without one.
  static void ShowPicture(ScreenServices& services, engine::Image* image, const std::string& name);

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void Awake() override { GetToggle(); }
  void Update() override;

 private:
  void SetNamed(int num, BookTabs tab, const char* prefix);
  void Show(const std::string& picture, const std::string& nameKey);

  int _num = 0;
  engine::Toggle* _toggle = nullptr;
  BookTabs _selectedTab = BookTabs::Heroes;
  ScreenServices& _services;
};

}  // namespace quenwick
