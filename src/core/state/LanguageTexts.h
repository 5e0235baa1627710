#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quenwick {

// The texts of one localisation key, by language code, in the order the
// languages were read. A key has a text in a handful of languages at most,
// and there are a hundred thousand keys in a long story, so this is a flat
// list searched in place rather than a hash map of its own for each key, and
// the first two languages (all a story usually has) are kept inside it
// without an allocation of their own.
class LanguageTexts {
 public:
  using value_type = std::pair<std::string, std::string>;
  using iterator = value_type*;
  using const_iterator = const value_type*;

  LanguageTexts() = default;
  LanguageTexts(const LanguageTexts& other) { *this = other; }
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

  const std::string& at(std::string_view language) const {
    auto text = find(language);
    if (text == end()) throw std::out_of_range("no text in language " + std::string(language));
    return text->second;
  }

  // The language's text, added empty when it has none yet.
  std::string& operator[](std::string_view language) {
    auto text = find(language);
    if (text != end()) return text->second;
    return Add(std::string(language), std::string()).second;
  }

  // Adds the text unless the language already has one; true when added.
  bool try_emplace(std::string_view language, std::string text) {
    if (contains(language)) return false;
    Add(std::string(language), std::move(text));
    return true;
  }

  friend bool operator==(const LanguageTexts& a, const LanguageTexts& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  static constexpr size_t INLINE = 2;

  value_type& Add(std::string language, std::string text) {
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
