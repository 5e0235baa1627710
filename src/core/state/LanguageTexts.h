#pragma once

#include <algorithm>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quenwick {

// One language's text of a localisation key. The loader leaves it a view into
// the bytes its table keeps for every text (see LocalizeTextMap), so a long
// story's texts cost no allocation each; a text set by code, and any copy,
// holds a string of its own, so it cannot outlive what it shows.
class LocalText {
 public:
  LocalText() = default;
  LocalText(const LocalText& other) { *this = other; }
  LocalText(LocalText&& other) noexcept = default;
  LocalText& operator=(const LocalText& other) {
    if (this == &other) return *this;
    if (other.empty()) {
      _stored = {};
      _own.reset();
    } else {
      *this = std::string(other.view());
    }
    return *this;
  }
  LocalText& operator=(LocalText&& other) noexcept = default;

  // A view of bytes that outlive this text: only the table's own blocks.
  static LocalText Stored(std::string_view text) {
    LocalText stored;
    stored._stored = text;
    return stored;
  }

  LocalText& operator=(std::string text) {
    _stored = {};
    if (_own) {
      *_own = std::move(text);
    } else {
      _own = std::make_unique<std::string>(std::move(text));
    }
    return *this;
  }
  LocalText& operator+=(std::string_view more) {
    if (!_own) *this = std::string(_stored);
    _own->append(more);
    return *this;
  }

  // Taken from the owned string each time: its bytes may sit in the string
  // itself, which moves when the text does.
  std::string_view view() const { return _own ? std::string_view(*_own) : _stored; }
  operator std::string_view() const { return view(); }
  operator std::string() const { return std::string(view()); }
  bool empty() const { return view().empty(); }
  size_t size() const { return view().size(); }
  const char* data() const { return view().data(); }

  friend bool operator==(const LocalText& a, const LocalText& b) { return a.view() == b.view(); }
  friend bool operator==(const LocalText& a, std::string_view b) { return a.view() == b; }
  friend std::ostream& operator<<(std::ostream& out, const LocalText& text) { return out << text.view(); }

 private:
  std::string_view _stored;
  // Only texts set by code have one, so a loaded text stays small.
  std::unique_ptr<std::string> _own;
};

// The texts of one localisation key, by language code, in the order the
// languages were read. A key has a text in a handful of languages at most,
// and there are a hundred thousand keys in a long story, so this is a flat
// list searched in place rather than a hash map of its own for each key, and
// the first two languages (all a story usually has) are kept inside it
// without an allocation of their own.
class LanguageTexts {
 public:
  using value_type = std::pair<std::string, LocalText>;
  using iterator = value_type*;
  using const_iterator = const value_type*;

  LanguageTexts() = default;
  // A copy owns its texts (see LocalText), so it may outlive the table.
  LanguageTexts(const LanguageTexts& other) { *this = other; }
  // A move keeps views into the table's blocks: the table moves its entries
  // when it grows, and those stay in it.
  LanguageTexts(LanguageTexts&& other) noexcept { *this = std::move(other); }
  LanguageTexts& operator=(const LanguageTexts& other) {
    if (this == &other) return *this;
    Assign(other.begin(), other.end(), [](const value_type& text) -> const value_type& { return text; });
    return *this;
  }
  LanguageTexts& operator=(LanguageTexts&& other) noexcept {
    if (this == &other) return *this;
    if (other._size > INLINE) {
      for (auto& kept : _inline) kept = value_type();
      _more = std::move(other._more);
      _size = other._size;
    } else {
      _more.clear();
      for (size_t i = 0; i < other._size; ++i) _inline[i] = std::move(other._inline[i]);
      _size = other._size;
    }
    other._more.clear();
    other._size = 0;
    return *this;
  }

  iterator begin() { return _size > INLINE ? _more.data() : _inline; }
  iterator end() { return begin() + _size; }
  const_iterator begin() const { return _size > INLINE ? _more.data() : _inline; }
  const_iterator end() const { return begin() + _size; }
  size_t size() const { return _size; }
  bool empty() const { return _size == 0; }
  void reserve(size_t count) {
    if (count > INLINE) _more.reserve(count);
  }

  iterator find(std::string_view language) {
    return std::find_if(begin(), end(), [&](const value_type& text) { return text.first == language; });
  }
  const_iterator find(std::string_view language) const {
    return std::find_if(begin(), end(), [&](const value_type& text) { return text.first == language; });
  }
  bool contains(std::string_view language) const { return find(language) != end(); }
  size_t count(std::string_view language) const { return contains(language) ? 1 : 0; }

  const LocalText& at(std::string_view language) const {
    auto text = find(language);
    if (text == end()) throw std::out_of_range("no text in language " + std::string(language));
    return text->second;
  }

  // The language's text, added empty when it has none yet.
  LocalText& operator[](std::string_view language) {
    auto text = find(language);
    if (text != end()) return text->second;
    return Add(std::string(language), LocalText()).second;
  }

  // Adds the text unless the language already has one; true when added.
  bool try_emplace(std::string_view language, std::string text) {
    if (contains(language)) return false;
    LocalText owned;
    owned = std::move(text);
    Add(std::string(language), std::move(owned));
    return true;
  }
  // The same for a text the table keeps (see LocalText::Stored).
  bool try_emplace(std::string_view language, LocalText text) {
    if (contains(language)) return false;
    Add(std::string(language), std::move(text));
    return true;
  }

  friend bool operator==(const LanguageTexts& a, const LanguageTexts& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  static constexpr size_t INLINE = 2;

  value_type& Add(std::string language, LocalText text) {
    if (_size < INLINE) {
      _inline[_size] = {std::move(language), std::move(text)};
      return _inline[_size++];
    }
    if (_size == INLINE) {
      _more.reserve(INLINE * 2);
      for (auto& kept : _inline) _more.push_back(std::move(kept));
      for (auto& kept : _inline) kept = value_type();
    }
    _more.emplace_back(std::move(language), std::move(text));
    ++_size;
    return _more.back();
  }

  template <class Iterator, class Get>
  void Assign(Iterator from, Iterator to, Get get) {
    _more.clear();
    for (auto& kept : _inline) kept = value_type();
    _size = 0;
    for (; from != to; ++from) Add(get(*from).first, get(*from).second);
  }

  // The texts while there are at most INLINE of them, then all in _more.
  value_type _inline[INLINE];
  std::vector<value_type> _more;
  size_t _size = 0;
};

}  // namespace quenwick
