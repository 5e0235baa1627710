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

// A word wider than its line, broken when asked: after a hyphen it has,
// else at a syllable's end near the line's end, a hyphen marking each break.
TEST(TextLayout, ALongWordBreaksAtASyllableOnlyWhenAsked) {
  FixedWidthMeasurer measurer;  // 10 px a letter at size 20: nine letters and a hyphen a line
  TextSettings settings;
  settings.BreakLongWords = true;
  const struct {
    const char* Word;
    std::vector<std::string> Lines;
  } cases[] = {
      {"Harrowmeremarket", {"Harrowme-", "remarket"}},
      {"Wolf-Friendship", {"Wolf-", "Friendship"}},
      {"Достопримечательность", {"Достопри-", "мечатель-", "ность"}},
      {"Sealed Letter", {"Sealed", "Letter"}},
      {"lanterns", {"lanterns"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Word);
    const TextBlock block = LayOutText(ParseRichText(c.Word, 20.0f), settings, {100, 200}, 1.0f, measurer);
    EXPECT_EQ(LineTexts(block), c.Lines);
    EXPECT_FALSE(block.Overflows);
    EXPECT_LE(block.Width, 100.0f);
  }
  settings.BreakLongWords = false;
  const TextBlock whole = LayOutText(ParseRichText("Harrowmeremarket", 20.0f), settings, {100, 200}, 1.0f, measurer);
  EXPECT_EQ(LineTexts(whole), std::vector<std::string>{"Harrowmeremarket"});
  EXPECT_TRUE(whole.Overflows);
}

// Best fit shrinks a long word whole as far as it may, and breaks it only
// when even the smallest size leaves it too wide.
TEST(TextLayout, BestFitShrinksALongWordBeforeItBreaksIt) {
  FixedWidthMeasurer measurer;
  TextSettings settings;
  settings.BreakLongWords = true;
  const auto runs = ParseRichText("Harrowmeremarket", 20.0f);
  // Sixteen letters fit 100 px whole up to size 12.
  EXPECT_EQ(BestFitSize(runs, settings, {100, 100}, 20.0f, 10, 20, measurer), 12);
  // Not at 14 or more: broken, at the largest size whose two lines fit 50 px.
  const int broken = BestFitSize(runs, settings, {100, 50}, 20.0f, 14, 30, measurer);
  EXPECT_EQ(broken, 20);
  const TextBlock block = LayOutText(runs, settings, {100, 50}, broken / 20.0f, measurer);
  EXPECT_EQ(LineTexts(block), (std::vector<std::string>{"Harrowme-", "remarket"}));
  EXPECT_TRUE(LayOutText(runs, settings, {100, 50}, (broken + 1) / 20.0f, measurer).Overflows);
}

TEST(TextLayout, SpritesAndSizesTakeTheirRoomOnTheLine) {
  FixedWidthMeasurer measurer;
  TextSettings settings;
  const auto runs = ParseRichText("ab <sprite name=\"gem\"> <size=40>CD</size>\n\nend", 20.0f);
  const TextBlock block = LayOutText(runs, settings, {1000, 500}, 1.0f, measurer);
  ASSERT_EQ(block.Runs.size(), 4u);
  EXPECT_EQ(block.Runs[1].Kind, Kinds::Sprite);
  // "ab " is 30 wide, the sprite as tall and wide as a line of size 20
  // (ascent 18 plus descent 6).
  EXPECT_FLOAT_EQ(block.Runs[1].Box.X, 30.0f);
  EXPECT_FLOAT_EQ(block.Runs[1].Box.W, 24.0f);
  EXPECT_EQ(block.Runs[2].Text, "CD");
  EXPECT_EQ(block.Runs[2].Size, 40);
  EXPECT_FLOAT_EQ(block.Runs[2].Box.X, 64.0f);
  // The big letters set the first line's baseline: the small ones sit on it.
  EXPECT_FLOAT_EQ(block.Runs[0].Box.Y + block.Runs[0].Box.H - 20 * 0.3f,
                  block.Runs[2].Box.Y + block.Runs[2].Box.H - 40 * 0.3f);
  // Line 1 is 48 high, the empty line 24, then "end".
  EXPECT_EQ(block.LineCount, 3);
  EXPECT_FLOAT_EQ(block.Runs[3].Box.Y, 48.0f + 24.0f);
}

// Consequence icons read as part of the line: each one spans the line from the
// top of its letters to the bottom of its descenders, and a row of them keeps
// a quarter of the line apart, wrapping between pictures when it must.
TEST(TextLayout, InlinePicturesAreLineTallOnTheBaselineAndKeepAQuarterLineApart) {
  FixedWidthMeasurer measurer;
  TextSettings settings;
  const auto runs = ParseRichText("Hp <sprite name=\"a\"><sprite name=\"a\"><sprite name=\"a\">", 20.0f);
  const TextBlock block = LayOutText(runs, settings, {1000, 500}, 1.0f, measurer);
  ASSERT_EQ(block.Runs.size(), 4u);
  const PlacedRun& letters = block.Runs[0];
  const float baseline = letters.Box.Y + 18.0f;
  for (std::size_t i = 1; i < 4; ++i) {
    const RectF& box = block.Runs[i].Box;
    EXPECT_FLOAT_EQ(box.H, 24.0f) << i;
    EXPECT_FLOAT_EQ(box.W, 24.0f) << i;
    EXPECT_FLOAT_EQ(box.Y, baseline - 18.0f) << i;
    EXPECT_FLOAT_EQ(box.Y + box.H, baseline + 6.0f) << i;
  }
  EXPECT_FLOAT_EQ(block.Runs[1].Box.X, 30.0f);
  EXPECT_FLOAT_EQ(block.Runs[2].Box.X - (block.Runs[1].Box.X + 24.0f), 6.0f);
  EXPECT_FLOAT_EQ(block.Runs[3].Box.X - (block.Runs[2].Box.X + 24.0f), 6.0f);

  // Ten pictures in a 100 wide box: three to a line (24 + 30 + 30), and a
  // wrapped line starts at the left edge with no gap before its first one.
  std::string row;
  for (int i = 0; i < 10; ++i) row += "<sprite name=\"a\">";
  const TextBlock wrapped = LayOutText(ParseRichText(row, 20.0f), settings, {100, 500}, 1.0f, measurer);
  EXPECT_EQ(wrapped.LineCount, 4);
  EXPECT_FALSE(wrapped.Overflows);
  ASSERT_EQ(wrapped.Runs.size(), 10u);
  EXPECT_FLOAT_EQ(wrapped.Runs[3].Box.X, 0.0f);
  EXPECT_GT(wrapped.Runs[3].Box.Y, wrapped.Runs[2].Box.Y);
}

// A face that lacks letters ("Latin" has none past ASCII) hands them to the
// first fallback that has them, piece by piece inside one word; a letter no
// face has stays in the text's own font.
class PartialMeasurer : public FixedWidthMeasurer {
 public:
  std::size_t Covered(const std::string& font, std::string_view text) override {
    std::size_t at = 0;
    while (at < text.size()) {
      const auto byte = static_cast<unsigned char>(text[at]);
      const bool ascii = byte < 0x80;
      const bool emoji = byte >= 0xF0;
      if (font == "Latin" && !ascii) return at;
      if (font == "Plain" && emoji) return at;
      at += ascii ? 1 : emoji ? 4 : 2;
    }
    return at;
  }
};

TEST(TextLayout, LettersAFontLacksAreDrawnFromTheFallbackFace) {
  PartialMeasurer measurer;
  measurer.Fallbacks = {"Plain"};
  TextSettings settings;
  settings.Font = "Latin";
  const TextBlock block = LayOutText(ParseRichText("Hi \xd0\x94\xd0\xb0! ok \xf0\x9f\x98\x80", 20.0f), settings,
                                     {1000, 500}, 1.0f, measurer);
  std::vector<std::pair<std::string, std::string>> pieces;
  for (const PlacedRun& run : block.Runs) pieces.emplace_back(run.Text, run.Font);
  const std::vector<std::pair<std::string, std::string>> expected{
      {"Hi ", ""}, {"\xd0\x94\xd0\xb0", "Plain"}, {"! ok \xf0\x9f\x98\x80", ""}};
  EXPECT_EQ(pieces, expected);
  // The pieces follow each other on the line without a gap.
  ASSERT_EQ(block.Runs.size(), 3u);
  EXPECT_FLOAT_EQ(block.Runs[1].Box.X, block.Runs[0].Box.X + block.Runs[0].Box.W);
  EXPECT_FLOAT_EQ(block.Runs[2].Box.X, block.Runs[1].Box.X + block.Runs[1].Box.W);
  EXPECT_EQ(block.LineCount, 1);

  // The widget draws each piece in its face.
  Scene scene;
  Node* node = scene.CreateRoot("Label");
  node->Rect.Place({0, 0}, {1000, 100});
  auto* text = node->AddBehaviour<Text>();
  text->Font = "Latin";
  text->Content = "a\xd0\x94";
  TextMeasurer::SetCurrent(&measurer);
  scene.Layout({1920, 1080});
  DrawList list;
  scene.BuildDrawList(list);
  TextMeasurer::SetCurrent(nullptr);
  ASSERT_EQ(list.Commands.size(), 2u);
  EXPECT_EQ(list.Commands[0].Font, "Latin");
  EXPECT_EQ(list.Commands[1].Font, "Plain");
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
