#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "core/content/LangSystem.h"
#include "core/state/GameManager.h"
#include "support/LogCapture.h"

namespace quenwick::testing {

// Joins rows with the tables' "\r\n" line end (and ends the last one too).
inline std::string Rows(std::initializer_list<std::string> rows) {
  std::string text;
  for (const auto& row : rows) text += row + "\r\n";
  return text;
}

inline const std::string MINIMAL_LOCALIZATION = Rows({"LocalizeString\ten_US\tru_RU"});

// Every test starts from an empty store and language list, with a loader that
// has a localisation file so the other tables are read at all.
class LoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameManager::ResetForTests();
    LangSystem::_langArray.clear();
    LangSystem::_langIndex = 1;
    Loader.LocalizationFiles = {{"localization.txt", MINIMAL_LOCALIZATION}};
  }
  void TearDown() override {
    GameManager::ResetForTests();
    LangSystem::_langArray.clear();
  }

  // Loads and returns the logged errors.
  std::vector<std::string> Load() {
    Log.Clear();
    Loader.Load();
    return Log.Errors();
  }

  LangSystem Loader;
  LogCapture Log;
};

}  // namespace quenwick::testing
