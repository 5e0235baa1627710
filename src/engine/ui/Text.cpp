/*
 * Turns a text's content and settings into placed runs and then into draw commands. Refresh
 * compares the settings with the one cached set and, on a difference, takes runs from the
 * subclass's Runs, picks a size and lays them out. Block, BlockIn and ResolvedFontSize go through
 * Refresh before they read the cache, and Draw starts from Block.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace quenwick::engine {

void TextGraphic::Refresh() const { Refresh({GetNode()->Layout().Local.W, GetNode()->Layout().Local.H}); }

void TextGraphic::Refresh(Vec2 box) const {
  TextMeasurer& measurer = TextMeasurer::Current();
  const float scale = TextScale > 0.0f ? TextScale : 1.0f;
  Cache& c = _cache;
  // A setting that Runs or the layout reads must be compared here and copied below, or changing it
  // would leave the old block in place. Outline and colours are absent because only Draw reads
  // them.
  if (c.Content == Content && c.Font == Font && c.FontSize == FontSize && c.MinSize == MinSize &&
      c.MaxSize == MaxSize && c.Alignment == Alignment && c.LineSpacing == LineSpacing && c.Wrap == Wrap &&
      c.BestFit == BestFit && c.BreakLongWords == BreakLongWords && c.Box == box && c.Measurer == &measurer &&
      c.Scale == scale) {
    return;
  }
  c.Content = Content;
  c.Font = Font;
  c.FontSize = FontSize;
  c.MinSize = MinSize;
  c.MaxSize = MaxSize;
  c.Alignment = Alignment;
  c.LineSpacing = LineSpacing;
  c.Wrap = Wrap;
  c.BestFit = BestFit;
  c.BreakLongWords = BreakLongWords;
  c.Box = box;
  c.Measurer = &measurer;
  c.Scale = scale;

  const std::vector<TextRun> runs = Runs();
  TextSettings settings;
  settings.Font = Font;
  settings.Alignment = Alignment;
  settings.LineSpacing = LineSpacing;
  settings.Wrap = Wrap;
  settings.BreakLongWords = BreakLongWords;
  const float base = static_cast<float>(FontSize > 0 ? FontSize : 1);
  auto scaled = [scale](int size) { return static_cast<int>(static_cast<float>(size) * scale + 0.5f); };
  if (BestFit) {
    // The larger of the two limits wins, so a scale of 0.5 still leaves a MaxSize of 40 at 40.
    c.Resolved = BestFitSize(runs, settings, box, base, MinSize, std::max(MaxSize, scaled(MaxSize)), measurer);
  } else if (scale > 1.0f) {
    // When no size fits, the search returns its lower bound, here FontSize.
    c.Resolved = BestFitSize(runs, settings, box, base, FontSize, scaled(FontSize), measurer);
  } else {
    c.Resolved = FontSize;
  }
  // Runs carry sizes written against FontSize, so the ratio shrinks or grows them together: at
  // FontSize 28 resolved to 14, a run of size 40 is laid out at 20.
  c.Block = LayOutText(runs, settings, box, static_cast<float>(c.Resolved) / base, measurer);
}

const TextBlock& TextGraphic::Block() const {
  Refresh();
  return _cache.Block;
}

// The cache holds one box, so asking for another replaces the block that earlier references show.
const TextBlock& TextGraphic::BlockIn(Vec2 box) const {
  Refresh(box);
  return _cache.Block;
}

int TextGraphic::ResolvedFontSize() const {
  Refresh();
  return _cache.Resolved;
}

void TextGraphic::Draw(DrawList& list, const DrawContext& context) const {
  const Color tint = FinalTint(context);
  if (tint.A <= 0.0f || Content.empty()) return;
  const TextBlock& block = Block();
  const RectLayout& layout = GetNode()->Layout();
  for (const PlacedRun& run : block.Runs) {
    DrawCommand command;
    command.Transform = layout.ToScreen;
    // Run boxes count from the box's corner, so the local rectangle's origin is added.
    command.Rect = {layout.Local.X + run.Box.X, layout.Local.Y + run.Box.Y, run.Box.W, run.Box.H};
    if (run.Kind == TextRun::Kinds::Sprite) {
      command.Picture = LookUpSprite(run.Text);
      if (!command.Picture) continue;
      command.Kind = DrawKind::Picture;
      // White keeps the picture's own colours; only the fade carries over.
      command.Tint = Color{1, 1, 1, tint.A};
    } else {
      command.Kind = DrawKind::Text;
      command.Text = run.Text;
      command.Font = run.Font.empty() ? Font : run.Font;
      command.Size = run.Size;
      command.Outline = Outline;
      command.OutlineTint = OutlineColor.WithAlpha(OutlineColor.A * tint.A);
      command.Tint = run.Tinted ? run.Colour.WithAlpha(run.Colour.A * tint.A) : tint;
    }
    list.Commands.push_back(std::move(command));
  }
}

// Consecutive newlines give consecutive breaks: "a\n\nb" becomes a, Break, Break, b.
std::vector<TextRun> Text::Runs() const {
  std::vector<TextRun> runs;
  std::size_t start = 0;
  const float size = static_cast<float>(FontSize);
  while (start <= Content.size()) {
    const std::size_t end = Content.find('\n', start);
    std::string line = Content.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::erase(line, '\r');
    if (!line.empty()) runs.push_back({TextRun::Kinds::Letters, std::move(line), size, false, {}});
    if (end == std::string::npos) break;
    runs.push_back({TextRun::Kinds::Break, {}, size, false, {}});
    start = end + 1;
  }
  return runs;
}

std::vector<TextRun> RichText::Runs() const { return ParseRichText(Content, static_cast<float>(FontSize)); }

Sprite RichText::LookUpSprite(const std::string& name) const {
  // A lookup of its own is final: if it finds nothing, the default is not tried.
  if (SpriteLookup) return SpriteLookup(name);
  if (DefaultSpriteLookup) return DefaultSpriteLookup(name);
  return nullptr;
}

}  // namespace quenwick::engine
