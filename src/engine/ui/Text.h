#pragma once

#include <functional>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace quenwick::engine {

// What plain and rich text share: font, size, alignment, wrapping and best fit.
// The layout is cached until something it depends on changes, so a text that
// stays the same costs nothing per frame.
class TextGraphic : public Graphic {
 public:
  std::string Content;
  std::string Font = "DejaVuSans";
  int FontSize = 28;
  TextAnchor Alignment = TextAnchor::UpperLeft;
  float LineSpacing = 1.0f;
  bool Wrap = true;
  // A word too wide for a whole line is broken with a hyphen (see
  // TextSettings); best fit shrinks a word to MinSize before it breaks it.
  bool BreakLongWords = false;
  // Picks the largest size from MinSize to MaxSize at which the text fits.
  bool BestFit = false;
  int MinSize = 10;
  int MaxSize = 40;
  // A dark rim round the letters, for text over pictures.
  int Outline = 0;
  Color OutlineColor{0, 0, 0, 1};

  // How much larger than written every text is drawn, for players who read
  // better with bigger letters. A text never comes out smaller than its own
  // size, nor cut where it would fit unscaled: best fit reaches up to the
  // scaled MaxSize, and a text without best fit grows only as far as its box
  // holds it.
  static inline float TextScale = 1.0f;

  // The laid-out block for the node's current rectangle.
  const TextBlock& Block() const;
  // The same for a rectangle of `box`: what a layout about to give the node
  // that box measures it by (the block is kept, so the node's own layout in
  // that box costs nothing more).
  const TextBlock& BlockIn(Vec2 box) const;
  // The size the text is drawn at (FontSize, or the best fit's choice).
  int ResolvedFontSize() const;

  void Draw(DrawList& list, const DrawContext& context) const override;

 protected:
  virtual std::vector<TextRun> Runs() const = 0;
  virtual Sprite LookUpSprite(const std::string&) const { return nullptr; }

 private:
  struct Cache {
    std::string Content, Font;
    int FontSize = -1, MinSize = 0, MaxSize = 0;
    TextAnchor Alignment{};
    float LineSpacing = 0, Scale = 0;
    bool Wrap = false, BestFit = false, BreakLongWords = false;
    Vec2 Box{-1, -1};
    const TextMeasurer* Measurer = nullptr;
    int Resolved = 0;
    TextBlock Block;
  };
  void Refresh() const;
  void Refresh(Vec2 box) const;
  mutable Cache _cache;
};

// Plain text: what is written is what shows; "\n" breaks the line.
class Text : public Cloneable<Text, TextGraphic> {
 protected:
  std::vector<TextRun> Runs() const override;
};

// Text with inline pictures `<sprite name="X">` and `<size=N>...</size>`
// (see ParseRichText). Pictures are found by SpriteLookup.
class RichText : public Cloneable<RichText, TextGraphic> {
 public:
  // Finds a picture by name for every rich text that has no lookup of its own.
  static inline std::function<Sprite(const std::string&)> DefaultSpriteLookup;
  std::function<Sprite(const std::string&)> SpriteLookup;

 protected:
  std::vector<TextRun> Runs() const override;
  Sprite LookUpSprite(const std::string& name) const override;
};

}  // namespace quenwick::engine
