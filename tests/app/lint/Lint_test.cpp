#include "app/Lint.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/CommandLine.h"
#include "core/content/LangSystem.h"
#include "core/state/GameManager.h"
#include "game/bindings/ContentFolder.h"
#include "support/LogCapture.h"

namespace quenwick {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

struct LintRun {
  int ExitCode = 0;
  std::vector<std::string> Lines;
  std::string Errors;
};

class LintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameManager::ResetForTests();
    LangSystem::_langArray.clear();
  }
  void TearDown() override {
    GameManager::ResetForTests();
    LangSystem::_langArray.clear();
  }

  static LintRun Run(const std::optional<std::string>& folder) {
    std::ostringstream out, err;
    LintRun run;
    run.ExitCode = RunLint(folder, out, err);
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) run.Lines.push_back(line);
    run.Errors = err.str();
    return run;
  }

  static std::string Fixture(const char* name) { return (fs::path(QUENWICK_TEST_DIR) / name).string(); }
};

TEST_F(LintTest, EveryFaultIsPrintedOnceWithItsPlace) {
  const std::string folder = Fixture("faulty");
  auto at = [&](const char* file, int line, const std::string& message) {
    return (fs::path(folder) / file).string() + ":" + std::to_string(line) + ": error: " + message;
  };
  const std::vector<std::string> expected = {
      at("localization.txt", 3, "Ключ локализации 'event_1' уже существует"),
      at("events.txt", 2, "Ключ события '1' уже существует"),
      at("events.txt", 3, "Таблица 'события', файл 'events.txt', строка 3, ячейка 2: 'x' не является числом"),
      at("events.txt", 4, "Таблица 'события', файл 'events.txt', строка 4: ячеек 7, а нужно 8"),
      at("answers.txt", 2, "Ключ события для ответа '9' отсутствует"),
      at("answers.txt", 3, "Ключ ответа '1' для события '1' уже существует"),
      at("results.txt", 1,
         "Таблица 'результаты', файл 'results.txt', строка 1, ячейка 6: 'x' не является числом, взят 0"),
      at("results.txt", 2, "Ключ события для результата '8' отсутствует"),
      at("results.txt", 3, "Ключ ответа для результата '5' отсутствует"),
      at("characteristics.txt", 2, "Ключ характеристики '1' уже существует"),
      at("characters.txt", 2, "Ключ персонажа '1' уже существует"),
      at("cards.txt", 2, "Ключ карточки 'Card_1' уже существует"),
      at("titles.txt", 2, "Ключ титула '30' уже существует"),
      at("items.txt", 2, "Файл 'items.txt', строка 2: перевод строки без возврата каретки не разделяет строки таблицы"),
      at("items.txt", 2, "Таблица 'предметы', файл 'items.txt', строка 2, ячейка 1: '5\n6' не является числом"),
      at("items.txt", 4, "Ключ предмета '4' уже существует"),
      at("skills.txt", 2, "Ключ навыка '40' уже существует"),
      at("paths.txt", 2, "Ключ пути '1' уже существует"),
      at("statuses.txt", 2, "Ключ статуса '50' уже существует"),
      at("final_info.txt", 2, "Ключ инфо финала '1' уже существует"),
      at("chapter_ends.txt", 2, "Ключ концовки главы '1' уже существует"),
      at("game_finals.txt", 2, "Ключ финала игры '1' уже существует"),
  };
  testing::LogCapture log;
  LintRun run = Run(folder);
  // The message with a line feed inside prints over two lines; join them back.
  std::vector<std::string> lines;
  for (const auto& line : run.Lines) {
    if (!lines.empty() && line.find(": error: ") == std::string::npos) {
      lines.back() += "\n" + line;
    } else {
      lines.push_back(line);
    }
  }
  EXPECT_THAT(lines, ElementsAreArray(expected));
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_THAT(run.Errors, IsEmpty());
  EXPECT_THAT(log.Texts(), IsEmpty()) << "lint prints the faults itself, not through the log too";
}

TEST_F(LintTest, CleanFolderPrintsNothingAndSucceeds) {
  LintRun run = Run(Fixture("clean"));
  EXPECT_THAT(run.Lines, IsEmpty());
  EXPECT_EQ(run.ExitCode, 0);
  ASSERT_NE(GameManager::GameEventsText, nullptr);
  EXPECT_EQ(GameManager::GameEventsText->size(), 2u) << "split tables are both read";
}

// What a spreadsheet writes when it saves "UTF-8 text" begins each file with a
// byte-order mark; the story reads as without it, and lint warns. So does a
// pause no player would sit through. Warnings alone leave lint successful.
TEST_F(LintTest, AByteOrderMarkIsSkippedAndALongPauseWarnedOfWithoutFailing) {
  const fs::path folder = fs::path(QUENWICK_BINARY_DIR) / "lint_bom_folder";
  fs::remove_all(folder);
  fs::copy(Fixture("clean"), folder);
  for (const char* name : {"localization.txt", "events_1.txt"}) {
    std::ifstream in(folder / name, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    in.close();
    std::ofstream(folder / name, std::ios::binary | std::ios::trunc) << "\xEF\xBB\xBF" << text;
  }
  std::ofstream(folder / "results.txt", std::ios::binary | std::ios::trunc)
      << "1\t1\t1\t2\t\t20;2147483647\r\n1\t1\t2\t2\t\t20;600\r\n";

  LintRun run = Run(folder.string());
  const std::string at = folder.string() + "/";
  EXPECT_THAT(run.Lines,
              ElementsAreArray({
                  at + "localization.txt:1: warning: Файл 'localization.txt' начинается с метки порядка байтов UTF-8; "
                       "она пропущена",
                  at + "events_1.txt:1: warning: Файл 'events_1.txt' начинается с метки порядка байтов UTF-8; она "
                       "пропущена",
                  at + "results.txt:1: warning: Таблица 'результаты', файл 'results.txt', строка 1, ячейка 6: пауза "
                       "2147483647 с длиннее 600 с",
              }));
  EXPECT_EQ(run.ExitCode, 0);
  ASSERT_NE(GameManager::LocalizeText, nullptr);
  auto hello = GameManager::LocalizeText->find("EVENT_1");
  ASSERT_NE(hello, GameManager::LocalizeText->end()) << "the first key is read without the mark";
  ASSERT_NE(GameManager::GameEventsText, nullptr);
  EXPECT_EQ(GameManager::GameEventsText->size(), 2u) << "the first event's number is read without the mark";
  EXPECT_EQ(LangSystem::_langArray, (std::vector<std::string>{"en_US", "ru_RU"}));
  fs::remove_all(folder);
}

TEST_F(LintTest, EmptyFolderHasNoLocalisationFiles) {
  const fs::path folder = fs::path(QUENWICK_BINARY_DIR) / "lint_empty_folder";
  fs::remove_all(folder);
  fs::create_directories(folder);
  LintRun run = Run(folder.string());
  EXPECT_THAT(run.Lines, ElementsAreArray({"error: Файлы локализаций отсутствует"}));
  EXPECT_EQ(run.ExitCode, 1);
  fs::remove_all(folder);
}

TEST_F(LintTest, AFolderThatIsMissingOrAFileIsAClearError) {
  LintRun missing = Run(Fixture("no_such_folder"));
  EXPECT_EQ(missing.ExitCode, 1);
  EXPECT_THAT(missing.Lines, IsEmpty());
  EXPECT_THAT(missing.Errors, HasSubstr("does not exist"));

  LintRun file = Run(Fixture("clean/items.txt"));
  EXPECT_EQ(file.ExitCode, 1);
  EXPECT_THAT(file.Errors, HasSubstr("is not a folder"));
}

TEST_F(LintTest, CommandLineRunsTheCheckerOnTheGivenFolder) {
  auto runCommand = [](std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    return RunCommandLine(static_cast<int>(argv.size()), argv.data());
  };
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(runCommand({"quenwick", "lint", "--content", Fixture("clean")}), 0);
  EXPECT_EQ(runCommand({"quenwick", "lint", "--content", Fixture("faulty")}), 1);
  std::string printed = ::testing::internal::GetCapturedStdout();
  EXPECT_THAT(printed, HasSubstr("game_finals.txt:2: error: Ключ финала игры '1' уже существует"));
}

TEST_F(LintTest, WithoutAFolderTheShippedStoryIsCheckedAndLoadsClean) {
  // Nothing is installed beside the test binary, so the source tree's story.
  EXPECT_EQ(ShippedContentFolder(), fs::path(QUENWICK_SOURCE_DIR) / "assets" / "content");
  LintRun run = Run(std::nullopt);
  EXPECT_THAT(run.Lines, IsEmpty());
  EXPECT_THAT(run.Errors, IsEmpty());
  EXPECT_EQ(run.ExitCode, 0);
}

}  // namespace
}  // namespace quenwick
