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
// list searched in place rather than a hash map of its own for each key.
class LanguageTexts {
 public:
  using value_type = std::pair<std::string, std::string>;
  using iterator = std::vector<value_type>::iterator;
  using const_iterator = std::vector<value_type>::const_iterator;

  iterator begin() { return _texts.begin(); }
  iterator end() { return _texts.end(); }
  const_iterator begin() const { return _texts.begin(); }
  const_iterator end() const { return _texts.end(); }
  size_t size() const { return _texts.size(); }
  bool empty() const { return _texts.empty(); }
  void reserve(size_t count) { _texts.reserve(count); }

  iterator find(std::string_view language) {
    return std::find_if(_texts.begin(), _texts.end(), [&](const value_type& text) { return text.first == language; });
  }
  const_iterator find(std::string_view language) const {
    return std::find_if(_texts.begin(), _texts.end(), [&](const value_type& text) { return text.first == language; });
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
    return _texts.emplace_back(std::string(language), std::string()).second;
  }

  // Adds the text unless the language already has one; true when added.
  bool try_emplace(std::string_view language, std::string text) {
    if (contains(language)) return false;
    _texts.emplace_back(std::string(language), std::move(text));
    return true;
  }

  friend bool operator==(const LanguageTexts&, const LanguageTexts&) = default;

 private:
  std::vector<value_type> _texts;
};

}  // namespace quenwick
