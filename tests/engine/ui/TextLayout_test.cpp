#include "engine/ui/TextLayout.h"

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"

namespace quenwick::engine {
namespace {

using Kinds = TextRun::Kinds;

struct ParseCase {
  const char* Markup;
  std::vector<TextRun> Expected;
};

TextRun Letters(const char* text, float size) { return {Kinds::Letters, text, size, false, {}}; }
TextRun SpriteRun(const char* name, float size) { return {Kinds::Sprite, name, size, false, {}}; }
TextRun Break(float size) { return {Kinds::Break, {}, size, false, {}}; }

TEST(RichTextParse, TagsBecomeRuns) {
  const ParseCase cases[] = {
      {"plain words", {Letters("plain words", 20)}},
      {"gold <sprite name=\"coin\"> found", {Letters("gold ", 20), SpriteRun("coin", 20), Letters(" found", 20)}},
      {"<sprite name=coin>", {SpriteRun("coin", 20)}},
      {"a<size=40>BIG</size>b", {Letters("a", 20), Letters("BIG", 40), Letters("b", 20)}},
      {"<size=50%>half <sprite name=\"x\"></size>", {Letters("half ", 10), SpriteRun("x", 10)}},
      {"one\ntwo<br>three", {Letters("one", 20), Break(20), Letters("two", 20), Break(20), Letters("three", 20)}},
      // What is not one of our tags shows as written, and a stray closing tag is harmless.
      {"a <b>bold</b> 1<2", {Letters("a <b>bold</b> 1<2", 20)}},
      {"x</size>y", {Letters("x", 20), Letters("y", 20)}},
      {"<size=abc>z", {Letters("<size=abc>z", 20)}},
      {"<sprite name=\"\">", {Letters("<sprite name=\"\">", 20)}},
      {"", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseRichText(c.Markup, 20.0f), c.Expected) << c.Markup;
  }
  const auto coloured = ParseRichText("<color=#C8642A>ember</color>", 20.0f);
  ASSERT_EQ(coloured.size(), 1u);
  EXPECT_TRUE(coloured[0].Tinted);
  EXPECT_EQ(coloured[0].Colour, Color::FromHex("#C8642A"));
}

std::vector<std::string> LineTexts(const TextBlock& block) {
  std::vector<std::string> texts;
  float lastY = -1e9f;
  for (const auto& run : block.Runs) {
    const std::string text = run.Kind == Kinds::Sprite ? "[" + run.Text + "]" : run.Text;
    if (run.Box.Y > lastY + 1.0f && !(run.Kind == Kinds::Sprite && !texts.empty() && run.Box.Y < lastY + 20)) {
      texts.push_back(text);
      lastY = run.Box.Y;
    } else {
      texts.back() += text;
    }
  }
  return texts;
}

TEST(TextLayout, WrapsAtSpacesAndKeepsLongWordsWhole) {
  FixedWidthMeasurer measurer;  // 10 px a letter at size 20, lines 24 px
  TextSettings settings;
  const auto runs = ParseRichText("the road winds on forever", 20.0f);
  const TextBlock block = LayOutText(runs, settings, {100, 200}, 1.0f, measurer);
  EXPECT_EQ(LineTexts(block), (std::vector<std::string>{"the road", "winds on", "forever"}));
  EXPECT_EQ(block.LineCount, 3);
  EXPECT_FLOAT_EQ(block.Height, 72.0f);
  EXPECT_FALSE(block.Overflows);

  const TextBlock tight = LayOutText(ParseRichText("unbreakable", 20.0f), settings, {50, 200}, 1.0f, measurer);
  EXPECT_EQ(tight.LineCount, 1);
  EXPECT_TRUE(tight.Overflows);

  settings.Wrap = false;
  const TextBlock oneLine = LayOutText(runs, settings, {100, 200}, 1.0f, measurer);
  EXPECT_EQ(oneLine.LineCount, 1);
  EXPECT_TRUE(oneLine.Overflows);
}

TEST(TextLayout, SpritesAndSizesTakeTheirRoomOnTheLine) {
  FixedWidthMeasurer measurer;
  TextSettings settings;
  const auto runs = ParseRichText("ab <sprite name=\"gem\"> <size=40>CD</size>\n\nend", 20.0f);
  const TextBlock block = LayOutText(runs, settings, {1000, 500}, 1.0f, measurer);
  ASSERT_EQ(block.Runs.size(), 4u);
  EXPECT_EQ(block.Runs[1].Kind, Kinds::Sprite);
  // "ab " is 30 wide, the sprite one size (20) square.
  EXPECT_FLOAT_EQ(block.Runs[1].Box.X, 30.0f);
  EXPECT_FLOAT_EQ(block.Runs[1].Box.W, 20.0f);
  EXPECT_EQ(block.Runs[2].Text, "CD");
  EXPECT_EQ(block.Runs[2].Size, 40);
  EXPECT_FLOAT_EQ(block.Runs[2].Box.X, 60.0f);
  // The big letters set the first line's baseline: the small ones sit on it.
  EXPECT_FLOAT_EQ(block.Runs[0].Box.Y + block.Runs[0].Box.H - 20 * 0.3f,
                  block.Runs[2].Box.Y + block.Runs[2].Box.H - 40 * 0.3f);
  // Line 1 is 48 high, the empty line 24, then "end".
  EXPECT_EQ(block.LineCount, 3);
  EXPECT_FLOAT_EQ(block.Runs[3].Box.Y, 48.0f + 24.0f);
}

TEST(TextLayout, AlignmentPlacesLinesInTheBox) {
  FixedWidthMeasurer measurer;
  TextSettings settings;
  settings.Alignment = TextAnchor::MiddleCenter;
  const TextBlock centred = LayOutText(ParseRichText("abcd", 20.0f), settings, {100, 100}, 1.0f, measurer);
  ASSERT_EQ(centred.Runs.size(), 1u);
  EXPECT_FLOAT_EQ(centred.Runs[0].Box.X, 30.0f);
  EXPECT_FLOAT_EQ(centred.Runs[0].Box.Y, 38.0f);
  settings.Alignment = TextAnchor::LowerRight;
  const TextBlock corner = LayOutText(ParseRichText("abcd", 20.0f), settings, {100, 100}, 1.0f, measurer);
  EXPECT_FLOAT_EQ(corner.Runs[0].Box.X, 60.0f);
  EXPECT_FLOAT_EQ(corner.Runs[0].Box.Y, 76.0f);
}

TEST(TextLayout, BestFitPicksTheLargestSizeThatFits) {
  FixedWidthMeasurer measurer;
  TextSettings settings;
  const auto runs = ParseRichText("one two three four", 30.0f);
  // At size s a letter is s/2 wide and a line 1.2 s high. In 200x60 no size
  // fits on one line, and two lines fit up to size 25 ("one two three" / "four").
  const int size = BestFitSize(runs, settings, {200, 60}, 30.0f, 10, 40, measurer);
  EXPECT_EQ(size, 25);
  EXPECT_FALSE(LayOutText(runs, settings, {200, 60}, size / 30.0f, measurer).Overflows);
  EXPECT_TRUE(LayOutText(runs, settings, {200, 60}, (size + 1) / 30.0f, measurer).Overflows);
  EXPECT_EQ(BestFitSize(runs, settings, {20, 10}, 30.0f, 10, 40, measurer), 10);
}

TEST(TextWidget, BestFitAndDrawCommandsFollowTheRectangle) {
  Scene scene;
  Node* node = scene.CreateRoot("Label");
  node->Rect.Place({100, 50}, {200, 60});
  auto* text = node->AddBehaviour<Text>();
  text->Content = "one two three four";
  text->FontSize = 30;
  text->BestFit = true;
  text->MinSize = 10;
  text->MaxSize = 40;
  scene.Layout({1920, 1080});
  EXPECT_EQ(text->ResolvedFontSize(), 25);
  DrawList list;
  scene.BuildDrawList(list);
  ASSERT_EQ(list.Commands.size(), 2u);
  EXPECT_EQ(list.Commands[0].Kind, DrawKind::Text);
  EXPECT_EQ(list.Commands[0].Text, "one two three");
  EXPECT_EQ(list.Commands[0].Size, 25);
  const Vec2 topLeft = list.Commands[0].Transform.Apply({list.Commands[0].Rect.X, list.Commands[0].Rect.Y});
  EXPECT_FLOAT_EQ(topLeft.X, 100.0f);
  EXPECT_FLOAT_EQ(topLeft.Y, 50.0f);
  // Text is plain: tags show as written.
  text->Content = "<size=10>x";
  text->BestFit = false;
  EXPECT_EQ(text->Block().Runs[0].Text, "<size=10>x");
}

}  // namespace
}  // namespace quenwick::engine
