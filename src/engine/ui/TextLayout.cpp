#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace quenwick::engine {

namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

std::string Unquote(std::string_view value) {
  value = Trim(value);
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value);
}

// The value of `key=value` in a tag body, or nothing.
bool TagValue(std::string_view body, std::string_view key, std::string& value) {
  if (body.substr(0, key.size()) != key) return false;
  std::string_view rest = Trim(body.substr(key.size()));
  if (rest.empty() || rest.front() != '=') return false;
  value = Unquote(rest.substr(1));
  return true;
}

bool ParseSize(const std::string& value, float enclosing, float& size) {
  std::string_view digits = value;
  bool percent = false;
  if (digits.ends_with('%')) {
    percent = true;
    digits.remove_suffix(1);
  } else if (digits.ends_with("px")) {
    digits.remove_suffix(2);
  }
  float number = 0.0f;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (error != std::errc{} || end != digits.data() + digits.size() || number <= 0.0f) return false;
  size = percent ? enclosing * number / 100.0f : number;
  return true;
}

struct Parser {
  float BaseSize;
  std::vector<TextRun> Runs;
  std::vector<float> Sizes;
  std::vector<Color> Colours;
  std::string Pending;

  void Flush() {
    if (Pending.empty()) return;
    TextRun run;
    run.Text = std::move(Pending);
    run.Size = Sizes.back();
    run.Tinted = Colours.size() > 1;
    run.Colour = Colours.back();
    Runs.push_back(std::move(run));
    Pending.clear();
  }
  void Push(TextRun::Kinds kind, std::string text = {}) {
    Flush();
    TextRun run;
    run.Kind = kind;
    run.Text = std::move(text);
    run.Size = Sizes.back();
    Runs.push_back(std::move(run));
  }
  // Handles one tag body; false when it is no tag of ours and shows as written.
  bool Tag(std::string_view body) {
    std::string value;
    if (body == "br" || body == "br/" || body == "br /") {
      Push(TextRun::Kinds::Break);
    } else if (body.starts_with("sprite")) {
      std::string_view rest = Trim(body.substr(6));
      if (!TagValue(rest, "name", value) && !TagValue(body, "sprite", value)) return false;
      if (value.empty()) return false;
      Push(TextRun::Kinds::Sprite, value);
    } else if (TagValue(body, "size", value)) {
      float size = 0.0f;
      if (!ParseSize(value, Sizes.back(), size)) return false;
      Flush();
      Sizes.push_back(size);
    } else if (body == "/size") {
      Flush();
      if (Sizes.size() > 1) Sizes.pop_back();
    } else if (TagValue(body, "color", value)) {
      if (value.empty() || value.front() != '#') return false;
      Flush();
      Colours.push_back(Color::FromHex(value.c_str()));
    } else if (body == "/color") {
      Flush();
      if (Colours.size() > 1) Colours.pop_back();
    } else {
      return false;
    }
    return true;
  }
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, float baseSize) {
  Parser parser{baseSize, {}, {baseSize}, {Color{}}, {}};
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n') {
      parser.Push(TextRun::Kinds::Break);
    } else if (c == '\r') {
      continue;
    } else if (c == '<') {
      const std::size_t close = text.find('>', i + 1);
      if (close != std::string_view::npos && parser.Tag(Trim(text.substr(i + 1, close - i - 1)))) {
        i = close;
      } else {
        parser.Pending += c;
      }
    } else {
      parser.Pending += c == '\t' ? ' ' : c;
    }
  }
  parser.Flush();
  return parser.Runs;
}

namespace {

struct Atom {
  enum class Kinds { Letters, Space, Sprite, Break };
  Kinds Kind;
  std::size_t Run;
  std::string Text;
  int Size;
  float Width;  // the lead included
  bool Glued;   // no break allowed before it (continues the previous word)
  // The face the letters are drawn in when the text's own font lacks them.
  std::string Face = {};
  // Room kept before it on its line (between two inline pictures).
  float Lead = 0.0f;
};

std::size_t CodePointLength(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text.front());
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  return std::min(length, text.size());
}

// Cuts a piece of letters where the face that has them changes: the text's own
// font where it has the letters, else the first fallback that has them; a
// letter no face has stays in the text's font, which draws its box.
std::vector<std::pair<std::string, std::string_view>> SplitByFace(const std::string& font, std::string_view text,
                                                                  TextMeasurer& measurer) {
  std::vector<std::pair<std::string, std::string_view>> parts;
  const std::size_t whole = measurer.Covered(font, text);
  if (whole >= text.size()) {
    parts.emplace_back(std::string(), text);
    return parts;
  }
  auto add = [&parts](const std::string& face, std::string_view part) {
    if (!parts.empty() && parts.back().first == face &&
        parts.back().second.data() + parts.back().second.size() == part.data()) {
      parts.back().second = std::string_view(parts.back().second.data(), parts.back().second.size() + part.size());
    } else {
      parts.emplace_back(face, part);
    }
  };
  std::size_t own = whole;
  while (!text.empty()) {
    if (own > 0) {
      add(std::string(), text.substr(0, own));
      text.remove_prefix(own);
      if (text.empty()) break;
    }
    std::size_t taken = 0;
    for (const std::string& fallback : measurer.Fallbacks) {
      if (fallback == font) continue;
      // The fallback takes the letters up to where the own font has them again.
      std::size_t length = 0;
      while (length < text.size()) {
        const std::size_t step = CodePointLength(text.substr(length));
        if (length > 0 && measurer.Covered(font, text.substr(length, step)) == step) break;
        if (measurer.Covered(fallback, text.substr(length, step)) != step) break;
        length += step;
      }
      if (length > 0) {
        add(fallback, text.substr(0, length));
        taken = length;
        break;
      }
    }
    if (taken == 0) {
      taken = CodePointLength(text);
      add(std::string(), text.substr(0, taken));
    }
    text.remove_prefix(taken);
    own = text.empty() ? 0 : measurer.Covered(font, text);
  }
  return parts;
}

// An inline picture is as tall as the line it sits in.
float SpriteHeight(const std::string& font, int size, TextMeasurer& measurer) {
  const FontMetrics metrics = measurer.Metrics(font, size);
  return metrics.Ascent + metrics.Descent;
}

struct Line {
  std::vector<Atom> Atoms;
  float Width = 0.0f;
  int EmptySize = 0;  // for a line with nothing on it, the size its height comes from
};

std::vector<Atom> Atomise(const std::vector<TextRun>& runs, const TextSettings& settings, float scale,
                          TextMeasurer& measurer) {
  std::vector<Atom> atoms;
  bool inWord = false;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const TextRun& run = runs[r];
    const int size = std::max(1, static_cast<int>(std::lround(run.Size * scale)));
    if (run.Kind == TextRun::Kinds::Break) {
      atoms.push_back({Atom::Kinds::Break, r, {}, size, 0.0f, false});
      inWord = false;
      continue;
    }
    if (run.Kind == TextRun::Kinds::Sprite) {
      const float height = SpriteHeight(settings.Font, size, measurer);
      // Pictures in a row keep a quarter of the line apart.
      const bool afterPicture = inWord && !atoms.empty() && atoms.back().Kind == Atom::Kinds::Sprite;
      const float lead = afterPicture ? height * 0.25f : 0.0f;
      // A row of pictures may wrap between two of them, never between a word and its picture.
      Atom atom{Atom::Kinds::Sprite, r, run.Text, size, lead + height * settings.SpriteAspect, inWord && !afterPicture};
      atom.Lead = lead;
      atoms.push_back(std::move(atom));
      inWord = true;
      continue;
    }
    std::string_view text = run.Text;
    while (!text.empty()) {
      const bool space = text.front() == ' ';
      std::size_t length = 0;
      while (length < text.size() && (text[length] == ' ') == space) ++length;
      if (space) {
        std::string piece(text.substr(0, length));
        const float width = measurer.Width(settings.Font, size, piece);
        atoms.push_back({Atom::Kinds::Space, r, std::move(piece), size, width, false});
      } else {
        bool glued = inWord;
        for (const auto& [face, part] : SplitByFace(settings.Font, text.substr(0, length), measurer)) {
          const std::string& drawn = face.empty() ? settings.Font : face;
          Atom atom{Atom::Kinds::Letters, r, std::string(part), size, measurer.Width(drawn, size, part), glued};
          atom.Face = face;
          atoms.push_back(std::move(atom));
          glued = true;
        }
      }
      inWord = !space;
      text.remove_prefix(length);
    }
  }
  return atoms;
}

float TrailingSpace(const Line& line) {
  float width = 0.0f;
  for (auto it = line.Atoms.rbegin(); it != line.Atoms.rend() && it->Kind == Atom::Kinds::Space; ++it) {
    width += it->Width;
  }
  return width;
}

bool IsVowel(std::string_view letter) {
  static constexpr std::string_view VOWELS[] = {"a", "e", "i", "o", "u", "y", "A", "E", "I", "O", "U", "Y", "à",
                                                "á", "â", "ä", "è", "é", "ê", "ë", "ì", "í", "î", "ï", "ò", "ó",
                                                "ô", "ö", "ù", "ú", "û", "ü", "а", "е", "ё", "и", "о", "у", "ы",
                                                "э", "ю", "я", "А", "Е", "Ё", "И", "О", "У", "Ы", "Э", "Ю", "Я"};
  return std::find(std::begin(VOWELS), std::end(VOWELS), letter) != std::end(VOWELS);
}

// Letters that belong to the one before them and never open a line.
bool Clings(std::string_view letter) {
  static constexpr std::string_view CLINGING[] = {"ь", "ъ", "й", "Ь", "Ъ", "Й"};
  return std::find(std::begin(CLINGING), std::end(CLINGING), letter) != std::end(CLINGING);
}

bool IsLetter(std::string_view letter) {
  const auto lead = static_cast<unsigned char>(letter.front());
  return lead >= 0x80 || std::isalpha(lead) != 0;
}

// Two letters read as one sound, which a break would part.
bool Digraph(std::string_view first, std::string_view second) {
  if (first.size() != 1 || second.size() != 1) return false;
  const char a = static_cast<char>(std::tolower(static_cast<unsigned char>(first[0])));
  const char b = static_cast<char>(std::tolower(static_cast<unsigned char>(second[0])));
  return (b == 'h' && std::string_view("cgpstw").find(a) != std::string_view::npos) || (a == 'c' && b == 'k');
}

// Where a word too long for its line is cut: just after a hyphen the word
// has, else at a syllable's end near the end of the line (after a vowel
// before a consonant and a vowel, or between two consonants that stand
// between vowels), else
// where the line is full. At least two letters stay before a break and
// three after it, and two letters that make one sound stay together. Returns the head's length in
// bytes, or 0 when no head fits.
std::size_t LongWordCut(std::string_view word, const std::string& font, int size, float boxWidth,
                        TextMeasurer& measurer) {
  std::vector<std::size_t> ends;  // byte offset after each code point
  for (std::size_t at = 0; at < word.size();) {
    at += CodePointLength(word.substr(at));
    ends.push_back(at);
  }
  // A head keeps two letters, a tail three: two letters alone on a line read as a word of their own.
  constexpr std::size_t KEEP = 2, KEEP_TAIL = 3;
  if (ends.size() < KEEP + KEEP_TAIL) return 0;
  auto letter = [&](std::size_t index) {
    const std::size_t start = index == 0 ? 0 : ends[index - 1];
    return word.substr(start, ends[index] - start);
  };
  auto fits = [&](std::size_t letters) {
    std::string head(word.substr(0, ends[letters - 1]));
    if (head.back() != '-') head += '-';
    return measurer.Width(font, size, head) <= boxWidth + 0.01f;
  };
  // Heads grow wider letter by letter: the longest that fits, by halving.
  std::size_t low = KEEP, high = ends.size() - KEEP_TAIL, longest = 0;
  while (low <= high) {
    const std::size_t middle = (low + high) / 2;
    if (fits(middle)) {
      longest = middle;
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  if (longest == 0) return 0;
  for (std::size_t head = longest; head >= KEEP; --head) {
    if (letter(head - 1) == "-") return ends[head - 1];
  }
  auto parts = [&](std::size_t head) {
    const std::string_view last = letter(head - 1), next = letter(head);
    return !IsLetter(last) || !IsLetter(next) || Clings(next) || Digraph(last, next);
  };
  // A syllable's end no further back than two fifths of the head.
  const std::size_t nearest = std::max(KEEP, longest - longest * 2 / 5);
  for (std::size_t head = longest; head >= nearest; --head) {
    if (parts(head)) continue;
    const std::string_view last = letter(head - 1), next = letter(head);
    const bool vowelAfter = head + 1 < ends.size() && IsVowel(letter(head + 1));
    if (!vowelAfter || IsVowel(next)) continue;
    // A vowel's end (mo-ther), or between two consonants after a vowel
    // (sil-ver), a soft or hard sign going with the consonant before it.
    const bool afterVowel = head >= 2 && (IsVowel(letter(head - 2)) || Clings(last));
    if (IsVowel(last) || afterVowel) return ends[head - 1];
  }
  for (std::size_t head = longest; head >= nearest; --head) {
    if (!parts(head)) return ends[head - 1];
  }
  return ends[longest - 1];
}

// A word of one piece of letters wider than the line, cut into heads that
// each fill a line with their hyphen, and what is left.
std::vector<Atom> BreakLongWord(const Atom& word, const TextSettings& settings, float boxWidth,
                                TextMeasurer& measurer) {
  std::vector<Atom> pieces;
  const std::string& font = word.Face.empty() ? settings.Font : word.Face;
  std::string_view rest = word.Text;
  while (measurer.Width(font, word.Size, rest) > boxWidth + 0.01f) {
    const std::size_t cut = LongWordCut(rest, font, word.Size, boxWidth, measurer);
    if (cut == 0) break;
    Atom head = word;
    head.Text = std::string(rest.substr(0, cut));
    if (head.Text.back() != '-') head.Text += '-';
    head.Width = measurer.Width(font, word.Size, head.Text);
    pieces.push_back(std::move(head));
    rest.remove_prefix(cut);
  }
  Atom tail = word;
  tail.Text = std::string(rest);
  tail.Width = measurer.Width(font, word.Size, rest);
  pieces.push_back(std::move(tail));
  return pieces;
}

std::vector<Line> BreakLines(const std::vector<Atom>& atoms, const TextSettings& settings, float boxWidth,
                             int firstSize, bool& overflows, TextMeasurer& measurer) {
  std::vector<Line> lines(1);
  lines.back().EmptySize = firstSize;
  std::size_t i = 0;
  while (i < atoms.size()) {
    const Atom& atom = atoms[i];
    if (atom.Kind == Atom::Kinds::Break) {
      Line& ended = lines.back();
      ended.Width -= TrailingSpace(ended);
      while (!ended.Atoms.empty() && ended.Atoms.back().Kind == Atom::Kinds::Space) ended.Atoms.pop_back();
      lines.emplace_back();
      lines.back().EmptySize = atom.Size;
      ++i;
      continue;
    }
    if (atom.Kind == Atom::Kinds::Space) {
      if (!lines.back().Atoms.empty()) {
        lines.back().Atoms.push_back(atom);
        lines.back().Width += atom.Width;
      }
      ++i;
      continue;
    }
    // A word: this atom and every glued one after it.
    std::size_t end = i + 1;
    float width = atom.Width;
    while (end < atoms.size() && atoms[end].Glued) width += atoms[end++].Width;
    Line* line = &lines.back();
    const bool hasWord = !line->Atoms.empty();
    if (settings.Wrap && hasWord && line->Width + width > boxWidth + 0.01f) {
      line->Width -= TrailingSpace(*line);
      while (!line->Atoms.empty() && line->Atoms.back().Kind == Atom::Kinds::Space) line->Atoms.pop_back();
      lines.emplace_back();
      line = &lines.back();
      line->EmptySize = atom.Size;
    }
    // What opens a line keeps no room before it.
    if (line->Atoms.empty()) width -= atom.Lead;
    if (settings.BreakLongWords && settings.Wrap && width > boxWidth + 0.01f && end == i + 1 &&
        atom.Kind == Atom::Kinds::Letters) {
      // Each head fills a line of its own; the tail opens the next.
      std::vector<Atom> pieces = BreakLongWord(atom, settings, boxWidth, measurer);
      for (std::size_t p = 0; p + 1 < pieces.size(); ++p) {
        line->Atoms.push_back(pieces[p]);
        line->Width += pieces[p].Width;
        lines.emplace_back();
        line = &lines.back();
        line->EmptySize = atom.Size;
      }
      const Atom& tail = pieces.back();
      if (tail.Width > boxWidth + 0.01f) overflows = true;
      line->Atoms.push_back(tail);
      line->Width += tail.Width;
      i = end;
      continue;
    }
    if (width > boxWidth + 0.01f) overflows = true;
    for (std::size_t k = i; k < end; ++k) line->Atoms.push_back(atoms[k]);
    line->Width += width;
    i = end;
  }
  Line& last = lines.back();
  last.Width -= TrailingSpace(last);
  while (!last.Atoms.empty() && last.Atoms.back().Kind == Atom::Kinds::Space) last.Atoms.pop_back();
  return lines;
}

int Column(TextAnchor anchor) { return static_cast<int>(anchor) % 3; }
int Row(TextAnchor anchor) { return static_cast<int>(anchor) / 3; }

}  // namespace

TextBlock LayOutText(const std::vector<TextRun>& runs, const TextSettings& settings, Vec2 box, float scale,
                     TextMeasurer& measurer) {
  TextBlock block;
  const std::vector<Atom> atoms = Atomise(runs, settings, scale, measurer);
  const int firstSize = runs.empty() ? 1 : std::max(1, static_cast<int>(std::lround(runs.front().Size * scale)));
  const std::vector<Line> lines = BreakLines(atoms, settings, box.X, firstSize, block.Overflows, measurer);
  // An empty text has no lines at all.
  if (atoms.empty()) return block;

  struct Metrics {
    float Ascent = 0, Descent = 0, Height = 0;
  };
  std::vector<Metrics> metrics(lines.size());
  for (std::size_t l = 0; l < lines.size(); ++l) {
    Metrics& m = metrics[l];
    // An inline picture spans its line's ascent and descent, so the text's
    // own face decides its room as it does for letters.
    auto take = [&](int size, const std::string& face) {
      const FontMetrics font = measurer.Metrics(face.empty() ? settings.Font : face, size);
      m.Ascent = std::max(m.Ascent, font.Ascent);
      m.Descent = std::max(m.Descent, font.Descent);
      m.Height = std::max(m.Height, font.LineHeight);
    };
    for (const Atom& atom : lines[l].Atoms) take(atom.Size, atom.Face);
    if (lines[l].Atoms.empty()) take(lines[l].EmptySize, std::string());
    block.Height += m.Height * (l + 1 < lines.size() ? settings.LineSpacing : 1.0f);
    block.Width = std::max(block.Width, lines[l].Width);
  }
  block.LineCount = static_cast<int>(lines.size());
  if (block.Height > box.Y + 0.01f) block.Overflows = true;
  if (!settings.Wrap && block.Width > box.X + 0.01f) block.Overflows = true;

  float top = (box.Y - block.Height) * 0.5f * static_cast<float>(Row(settings.Alignment));
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const Line& line = lines[l];
    const float baseline = top + metrics[l].Ascent;
    float x = (box.X - line.Width) * 0.5f * static_cast<float>(Column(settings.Alignment));
    for (std::size_t a = 0; a < line.Atoms.size(); ++a) {
      const Atom& atom = line.Atoms[a];
      const TextRun& run = runs[atom.Run];
      if (atom.Kind == Atom::Kinds::Sprite) {
        // A picture first on its line needs no room before it.
        const float lead = a == 0 ? 0.0f : atom.Lead;
        const FontMetrics font = measurer.Metrics(settings.Font, atom.Size);
        const float height = font.Ascent + font.Descent;
        PlacedRun placed{TextRun::Kinds::Sprite, atom.Text, atom.Size, false, {}, {}};
        placed.Box = {x + lead, baseline - font.Ascent, atom.Width - atom.Lead, height};
        block.Runs.push_back(std::move(placed));
        x += atom.Width - atom.Lead + lead;
        continue;
      }
      // Letters and spaces of one run and one face on one line are drawn as one piece.
      std::string text = atom.Text;
      float width = atom.Width;
      auto continues = [&](const Atom& next) {
        if (next.Run != atom.Run || next.Kind == Atom::Kinds::Sprite) return false;
        return next.Kind == Atom::Kinds::Space || next.Face == atom.Face;
      };
      while (a + 1 < line.Atoms.size() && continues(line.Atoms[a + 1])) {
        ++a;
        text += line.Atoms[a].Text;
        width += line.Atoms[a].Width;
      }
      const FontMetrics font = measurer.Metrics(atom.Face.empty() ? settings.Font : atom.Face, atom.Size);
      if (Trim(text).empty()) {
        x += width;
        continue;
      }
      PlacedRun placed{TextRun::Kinds::Letters, std::move(text), atom.Size, run.Tinted, run.Colour, {}};
      placed.Box = {x, baseline - font.Ascent, width, font.Ascent + font.Descent};
      placed.Font = atom.Face;
      block.Runs.push_back(std::move(placed));
      x += width;
    }
    top += metrics[l].Height * settings.LineSpacing;
  }
  return block;
}

namespace {

// The largest size that fits, and whether any did.
std::pair<int, bool> LargestFit(const std::vector<TextRun>& runs, const TextSettings& settings, Vec2 box,
                                float baseSize, int minSize, int maxSize, TextMeasurer& measurer) {
  int low = minSize, high = maxSize, best = minSize;
  bool found = false;
  while (low <= high) {
    const int middle = (low + high) / 2;
    const TextBlock block = LayOutText(runs, settings, box, static_cast<float>(middle) / baseSize, measurer);
    if (!block.Overflows) {
      best = middle;
      found = true;
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  return {best, found};
}

}  // namespace

int BestFitSize(const std::vector<TextRun>& runs, const TextSettings& settings, Vec2 box, float baseSize, int minSize,
                int maxSize, TextMeasurer& measurer) {
  if (baseSize <= 0.0f) return minSize;
  if (maxSize < minSize) std::swap(maxSize, minSize);
  // A whole word reads better a little smaller than broken in two.
  TextSettings whole = settings;
  whole.BreakLongWords = false;
  const auto [size, fits] = LargestFit(runs, whole, box, baseSize, minSize, maxSize, measurer);
  if (fits || !settings.BreakLongWords) return size;
  return LargestFit(runs, settings, box, baseSize, minSize, maxSize, measurer).first;
}

}  // namespace quenwick::engine
