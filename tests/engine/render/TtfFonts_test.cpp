#include "engine/render/TtfFonts.h"

#include <string>
#include <vector>

#include "RenderFixture.h"
#include "support/LogCapture.h"

namespace quenwick::engine {
namespace {

constexpr const char* SHIPPED_FONTS[] = {"EBGaramond", "DejaVuSans", "OpenDyslexic"};
constexpr const char* TEXTS[] = {"The causeway runs straight into the marsh.",
                                 "Матушка Эш вкладывает вам в руки письмо", "«Хартия» — AV To Wa fi ffl"};
// Out of order and repeated, as a fit's trials and the shown texts ask.
constexpr int SIZES[] = {28, 12, 64, 13, 28, 7, 40, 1, 39, 12};

// A face opened afresh at one size, as the drawing faces are.
class FreshFace {
 public:
  FreshFace(const std::string& font, int size) {
    if (auto bytes = Resources::LoadFont(font)) {
      _bytes = std::move(*bytes);
      _face = TTF_OpenFontRW(SDL_RWFromConstMem(_bytes.data(), static_cast<int>(_bytes.size())), 1, size);
      if (_face != nullptr) TTF_SetFontHinting(_face, TTF_HINTING_LIGHT);
    }
  }
  ~FreshFace() {
    if (_face != nullptr) TTF_CloseFont(_face);
  }
  FreshFace(const FreshFace&) = delete;
  FreshFace& operator=(const FreshFace&) = delete;
  TTF_Font* Face() const { return _face; }

 private:
  std::vector<std::uint8_t> _bytes;
  TTF_Font* _face = nullptr;
};

// How many bytes from the start the face has letters for, read one code
// point at a time.
std::size_t CoveredBy(TTF_Font* face, const std::string& text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3F);
    if (code > 0x20 && TTF_GlyphIsProvided32(face, static_cast<Uint32>(code)) == 0) return at;
    at += length;
  }
  return at;
}

// The letters as the face draws them, row by row.
std::vector<Uint8> Drawn(TTF_Font* face, const char* text) {
  SDL_Surface* surface = TTF_RenderUTF8_Blended(face, text, SDL_Color{255, 255, 255, 255});
  if (surface == nullptr) return {};
  std::vector<Uint8> pixels;
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    pixels.insert(pixels.end(), row, row + surface->w * 4);
  }
  pixels.push_back(static_cast<Uint8>(surface->w));
  SDL_FreeSurface(surface);
  return pixels;
}

class TtfFontsTest : public RenderFixture {};

// One face measures a font at every size, and measures as a face opened at
// that size would: the same line metrics, the same width for whole texts and
// for each letter, the same letters covered.
TEST_F(TtfFontsTest, MeasuresAtEverySizeAsAFaceOpenedAtIt) {
  for (const char* font : SHIPPED_FONTS) {
    SCOPED_TRACE(font);
    const long opened = fonts->FacesOpened();
    for (int size : SIZES) {
      SCOPED_TRACE(size);
      const FreshFace fresh(font, size);
      ASSERT_NE(fresh.Face(), nullptr);
      const FontMetrics metrics = fonts->Metrics(font, size);
      EXPECT_EQ(metrics.Ascent, static_cast<float>(TTF_FontAscent(fresh.Face())));
      EXPECT_EQ(metrics.Descent, static_cast<float>(-TTF_FontDescent(fresh.Face())));
      EXPECT_EQ(metrics.LineHeight, static_cast<float>(TTF_FontLineSkip(fresh.Face())));
      for (const char* text : TEXTS) {
        int w = 0, h = 0;
        ASSERT_EQ(TTF_SizeUTF8(fresh.Face(), text, &w, &h), 0);
        EXPECT_EQ(fonts->Width(font, size, text), static_cast<float>(w)) << text;
        EXPECT_EQ(fonts->Covered(font, text), CoveredBy(fresh.Face(), text)) << text;
      }
      for (const char* letter : {"W", "f", "Щ", "ё", "—", "«"}) {
        int w = 0, h = 0;
        ASSERT_EQ(TTF_SizeUTF8(fresh.Face(), letter, &w, &h), 0);
        EXPECT_EQ(fonts->Width(font, size, letter), static_cast<float>(w)) << letter;
      }
    }
    EXPECT_EQ(fonts->FacesOpened() - opened, 1) << "faces opened to measure every size";
  }
  // A letter none of the faces has is reported where it stands.
  EXPECT_EQ(fonts->Covered("EBGaramond", "ab\xF0\x9F\x82\xA1"), 2u);
}

// Faces that draw stay few: past the bound the least recently asked for
// closes, one asked for again opens afresh and draws the same letters, and
// the ones in use stay open.
TEST_F(TtfFontsTest, DrawingFacesStayBoundedAndDrawAsOpenedAfresh) {
  const std::vector<Uint8> first = Drawn(fonts->Get("EBGaramond", 30), TEXTS[1]);
  ASSERT_FALSE(first.empty());
  TTF_Font* kept = fonts->Get("DejaVuSans", 30);
  for (int size = 1; size <= static_cast<int>(TtfFonts::MAX_OPEN_FACES) * 2; ++size) {
    ASSERT_NE(fonts->Get("OpenDyslexic", size), nullptr);
    if (size % 8 == 0) {
      EXPECT_EQ(fonts->Get("DejaVuSans", 30), kept) << "a face asked for again is the same";
    }
    EXPECT_LE(fonts->OpenFaces(), TtfFonts::MAX_OPEN_FACES);
  }
  EXPECT_EQ(fonts->OpenFaces(), TtfFonts::MAX_OPEN_FACES);
  const FreshFace fresh("EBGaramond", 30);
  EXPECT_EQ(Drawn(fonts->Get("EBGaramond", 30), TEXTS[1]), first);
  EXPECT_EQ(Drawn(fresh.Face(), TEXTS[1]), first);
  // Outlines are faces of their own.
  TTF_Font* outlined = fonts->Get("EBGaramond", 30, 2);
  ASSERT_NE(outlined, nullptr);
  EXPECT_NE(outlined, fonts->Get("EBGaramond", 30));
  EXPECT_EQ(TTF_GetFontOutline(outlined), 2);
}

// A font that is not there is logged once and drawn and measured by the
// plain face, whose faces are not closed twice for standing in.
TEST_F(TtfFontsTest, AMissingFontIsThePlainFace) {
  testing::LogCapture log;
  for (int size : SIZES) {
    SCOPED_TRACE(size);
    EXPECT_EQ(fonts->Get("NoSuchFont", size), fonts->Get(TtfFonts::FALLBACK_FONT, size));
    EXPECT_EQ(fonts->Width("NoSuchFont", size, TEXTS[0]), fonts->Width(TtfFonts::FALLBACK_FONT, size, TEXTS[0]));
    EXPECT_EQ(fonts->Metrics("NoSuchFont", size).LineHeight, fonts->Metrics(TtfFonts::FALLBACK_FONT, size).LineHeight);
  }
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"font NoSuchFont is missing"});
  // Sizes no face has measure by the stand-in, as before any font was set.
  FixedWidthMeasurer standIn;
  EXPECT_EQ(fonts->Width("EBGaramond", 0, "abc"), standIn.Width("EBGaramond", 0, "abc"));
}

}  // namespace
}  // namespace quenwick::engine
