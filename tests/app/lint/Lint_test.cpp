/*
 * Runs the story checker over fixture folders, and over copies built in the binary folder, and
 * compares its lines, error stream and exit code. Tests go through LintTest::Run or, when they
 * need a format or warnings as errors, fill a LintOptions themselves; one takes the command line.
 * A run leaves its tables in GameManager and the language list in LangSystem, both static, so the
 * fixture clears them around each test. Some tests read those tables after a run to see what the
 * loader kept, which works only before the next reset. Table files are written in binary mode with
 * "\r\n", because the row ends are checked too.
 */
#include "app/Lint.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/CommandLine.h"
#include "core/content/LangSystem.h"
#include "core/state/GameManager.h"
#include "engine/resources/Resources.h"
#include "game/bindings/ContentFolder.h"
#include "support/LogCapture.h"

namespace quenwick {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// What one run gave: faults found in a story are in Lines, while a folder that cannot be checked
// at all is told of in Errors, with Lines empty. Both cases end with exit code 1.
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

  // Runs the checker in its text format with default options; without a folder the checker picks
  // the shipped story.
  static LintRun Run(const std::optional<std::string>& folder) {
    std::ostringstream out, err;
    LintRun run;
    run.ExitCode = RunLint(folder, out, err);
    std::istringstream lines(out.str());
    // getline drops the line end and gives no extra empty entry after the last one, so the size of
    // Lines is the number of printed lines.
    for (std::string line; std::getline(lines, line);) run.Lines.push_back(line);
    run.Errors = err.str();
    return run;
  }

  static std::string Fixture(const char* name) { return (fs::path(QUENWICK_TEST_DIR) / name).string(); }
};

// What the loader reports, lint reports too: at the same file and line, in
// English with its code, while the game's log keeps the loader's own words.
TEST_F(LintTest, EveryLoaderFaultIsPrintedWithItsPlaceAndCode) {
  const std::string folder = Fixture("faulty");
  // Builds the start of a printed line, the path and a colon; `rest` goes on with the line and
  // cell.
  auto at = [&](const char* file, const std::string& rest) { return (fs::path(folder) / file).string() + ":" + rest; };
  testing::LogCapture log;
  LintRun run = Run(folder);
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_THAT(run.Errors, IsEmpty());
  EXPECT_THAT(log.Texts(), IsEmpty()) << "lint prints the faults itself, not through the log too";
  // Each line gets its line end back, so that a search for a line plus "\n" also proves that
  // nothing follows the code in brackets.
  const std::string printed = [&] {
    std::string all;
    for (const auto& line : run.Lines) all += line + "\n";
    return all;
  }();
  // Places are line and cell, both counted from 1, and cell 0 stands for the whole row. So 4:0 is
  // the fourth row, which is too short, and 3:2 is the second cell of the third row.
  for (const std::string& line : {
           at("localization.txt", "3:1: error: the text key 'event_1' is already in the table [QW001]"),
           at("events.txt", "2:1: error: event 1 is already in the table [QW001]"),
           at("events.txt", "3:2: error: 'x' is not a number [QW002]"),
           at("events.txt", "4:0: error: the row has 7 cells, the table needs 8 [QW003]"),
           at("answers.txt", "2:1: error: answer 1 belongs to event 9, which is not in the events table [QW005]"),
           at("answers.txt", "3:2: error: event 1 already has an answer 1 [QW001]"),
           at("results.txt", "1:6: error: 'x' in '1;x' is not a number [QW002]"),
           at("results.txt", "3:2: error: result 1 belongs to answer 5, which event 1 does not have [QW005]"),
           at("items.txt",
              "2:0: error: a line feed without a carriage return does not end the row: save the file with \"\\r\\n\" "
              "line ends [QW004]"),
           at("game_finals.txt", "2:1: error: game final 1 is already in the table [QW001]"),
       }) {
    EXPECT_THAT(printed, HasSubstr(line + "\n"));
  }

  // Every fault the loader logs has its line among lint's.
  LangSystem loader;
  std::string error;
  // The same folder is loaded a second time without lint, to get the loader's own list of faults
  // to compare with.
  ASSERT_TRUE(AssignContentFolder(folder, loader, error));
  {
    testing::LogCapture quiet;
    loader.Load();
  }
  // With an empty list the loop below would pass without comparing anything.
  ASSERT_FALSE(loader.Faults.empty());
  for (const auto& fault : loader.Faults) {
    // Only file and line are compared: lint words the fault in English, and the loader in its own
    // way.
    EXPECT_THAT(printed, HasSubstr(at(fault.File.c_str(), std::to_string(fault.Line) + ":"))) << fault.Message;
  }
}

// One fault of each code the story tables can show, each on its own row.
TEST_F(LintTest, EachCheckReportsItsFaultAtItsCell) {
  const fs::path folder = Fixture("every_code");
  // The map faults point at the story's own game.json by its full path.
  auto at = [&](const char* file, const std::string& rest) {
    // Tables are printed under the folder as it was given. The game.json faults here carry no line
    // or cell, so their `rest` starts with a space and the result reads "game.json: error: ...".
    const fs::path path =
        std::string(file) == "game.json" ? fs::absolute(folder / file).lexically_normal() : folder / file;
    return path.string() + ":" + rest;
  };
  // The order counts: the files come in a fixed order from localization.txt to game.json, and
  // within a table the faults go by line, whichever check found them. A row added to the fixture
  // needs its fault at that place in this list, and it moves the line numbers of the rows after
  // it.
  const std::vector<std::string> expected = {
      at("localization.txt", "6:0: error: 'EVENT_5' has no ru_RU text [QW031]"),
      at("localization.txt", "30:1: error: the text key 'EVENT_2' is already in the table [QW001]"),
      at("localization.txt",
         "32:0: error: a line feed without a carriage return does not end the row: save the file with \"\\r\\n\" line "
         "ends [QW004]"),
      at("events.txt", "2:5: error: speaker 99 is not in the characters table [QW022]"),
      at("events.txt", "3:1: error: event 3 has no answer: play stops on it with a story fault [QW052]"),
      at("events.txt",
         "5:1: warning: every answer of event 5 has conditions: when none holds, the event offers no card [QW051]"),
      at("events.txt",
         "9:9: warning: the row has 9 cells, the table has 8 columns: the extra ones are ignored [QW007]"),
      at("events.txt", "10:1: warning: event 10 is reached from no path start, draw or jump [QW050]"),
      at("answers.txt", "4:3: error: no picture 'Card_nowhere' (the answer's card face) [QW040]"),
      at("answers.txt", "6:2: error: answer 42 has no result: picking it is a story fault [QW053]"),
      at("answers.txt", "7:2: error: no text for 'EVENT_4_ANSWER_43' (the answer card's text) [QW030]"),
      at("answers.txt",
         "10:2: warning: every result of answer 61 has conditions: when none holds, picking it is a story fault "
         "[QW054]"),
      at("answers.txt", "13:5: error: '2' is an effect, not a condition: it never holds [QW012]"),
      at("answers.txt", "20:1: error: answer 991 belongs to event 99, which is not in the events table [QW005]"),
      at("results.txt", "5:4: error: result 401 goes on to event 77, which does not exist [QW020]"),
      at("results.txt", "11:6: error: '99' is no effect the game knows (opcodes are 1 to 64) [QW010]"),
      at("results.txt", "12:6: error: '3' is a condition key, which does nothing in an effect list [QW011]"),
      at("results.txt", "14:6: error: '2;999' names item 999, which the story does not define [QW021]"),
      at("results.txt",
         "15:4: error: result 801 has no next event and sends the hero nowhere (no map, draw, chapter end or final) "
         "[QW055]"),
      at("results.txt", "16:6: warning: the list '1;-1001$' has an empty piece: a stray separator [QW008]"),
      at("results.txt", "17:6: error: path 9 is opened here but has no point on any map [QW060]"),
      at("items.txt", "2:1: error: 'abc' is not a number [QW002]"),
      at("statuses.txt", "1:0: error: the row has 1 cell, the table needs 3 [QW003]"),
      at("game.json", " error: gate passage 5 has 1 gate, not two [QW061]"),
      at("game.json",
         " error: map 1: point 2 stands on road point 3, which the roads do not join to the start [QW062]"),
  };
  LintRun run = Run(folder.string());
  // The match is exact, so a fault that is not listed fails the test as surely as a missing one.
  EXPECT_THAT(run.Lines, ElementsAreArray(expected));
  EXPECT_EQ(run.ExitCode, 1);
}

TEST_F(LintTest, JsonListsTheSameFaultsForEditors) {
  const fs::path folder = Fixture("every_code");
  LintOptions options;
  options.ContentFolder = folder.string();
  options.Format = "json";
  std::ostringstream out, err;
  EXPECT_EQ(RunLint(options, out, err), 1);
  const auto list = nlohmann::json::parse(out.str());
  // The text run over the same folder is the measure: the JSON list must have one entry for each
  // printed line.
  LintRun text = Run(folder.string());
  ASSERT_EQ(list.size(), text.Lines.size());
  const auto& first = list.at(0);
  EXPECT_EQ(first.at("file"), (folder / "localization.txt").string());
  EXPECT_EQ(first.at("line"), 6);
  EXPECT_EQ(first.at("cell"), 0);
  EXPECT_EQ(first.at("severity"), "error");
  EXPECT_EQ(first.at("code"), "QW031");
  EXPECT_EQ(first.at("message"), "'EVENT_5' has no ru_RU text");
  // Entry 5, counted from 0, is the first warning in that folder: event 5, whose answers all have
  // conditions. The entries before it are errors.
  EXPECT_EQ(list.at(5).at("severity"), "warning");
}

TEST_F(LintTest, WarningsFailOnlyWhenAskedTo) {
  const std::string folder = Fixture("warning_only");
  LintRun run = Run(folder);
  EXPECT_THAT(run.Lines,
              ElementsAreArray({(fs::path(folder) / "events_2.txt").string() +
                                ":2:1: warning: event 3 is reached from no path start, draw or jump [QW050]"}));
  // The warning is printed, yet the run succeeds; the same folder gives 1 below once
  // WarningsAsErrors is set.
  EXPECT_EQ(run.ExitCode, 0);
  LintOptions options;
  options.ContentFolder = folder;
  options.WarningsAsErrors = true;
  std::ostringstream out, err;
  EXPECT_EQ(RunLint(options, out, err), 1);
  options.Format = "yaml";
  EXPECT_EQ(RunLint(options, out, err), 1);
  // WarningsAsErrors is still set for the second call, which would give 1 for the warning alone,
  // so it is this message that shows the format was refused.
  EXPECT_THAT(err.str(), HasSubstr("--format is text or json"));
}

TEST_F(LintTest, CleanFolderPrintsNothingAndSucceeds) {
  LintRun run = Run(Fixture("clean"));
  EXPECT_THAT(run.Lines, IsEmpty());
  EXPECT_EQ(run.ExitCode, 0);
  // The tables stay loaded after the run. The pointer is checked first because the next line reads
  // through it.
  ASSERT_NE(GameManager::GameEventsText, nullptr);
  EXPECT_EQ(GameManager::GameEventsText->size(), 2u) << "split tables are both read";
}

// What a spreadsheet writes when it saves "UTF-8 text" begins each file with a
// byte-order mark; the story reads as without it, and lint warns. So does a
// pause no player would sit through. Warnings alone leave lint successful.
TEST_F(LintTest, AByteOrderMarkIsSkippedAndALongPauseWarnedOfWithoutFailing) {
  const fs::path folder = fs::path(QUENWICK_BINARY_DIR) / "lint_bom_folder";
  // fs::copy without options fails on files that already exist, so what an earlier run left has to
  // go first.
  fs::remove_all(folder);
  fs::copy(Fixture("clean"), folder);
  for (const char* name : {"localization.txt", "events_1.txt"}) {
    std::ifstream in(folder / name, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    // Closed before the same file is opened again for writing, which empties it; the whole text is
    // already in memory by then.
    in.close();
    std::ofstream(folder / name, std::ios::binary | std::ios::trunc) << "\xEF\xBB\xBF" << text;
  }
  std::ofstream(folder / "results.txt", std::ios::binary | std::ios::trunc)
      << "1\t1\t1\t2\t\t20;2147483647\r\n1\t1\t2\t2\t\t20;600\r\n2\t21\t201\t1\t\t\r\n";

  // The first row pauses for 2147483647 seconds and the second for 600. The limit itself is still
  // allowed, so of the two only the first is warned of, at cell 6, where the effects stand.
  LintRun run = Run(folder.string());
  const std::string at = folder.string() + "/";
  EXPECT_THAT(
      run.Lines,
      ElementsAreArray({
          at + "localization.txt:1:0: warning: Файл 'localization.txt' начинается с метки порядка байтов UTF-8; "
               "она пропущена [QW009]",
          at + "events_1.txt:1:0: warning: Файл 'events_1.txt' начинается с метки порядка байтов UTF-8; она "
               "пропущена [QW009]",
          at + "results.txt:1:0: warning: Таблица 'результаты', файл 'results.txt', строка 1, ячейка 6: пауза "
               "2147483647 с длиннее 600 с [QW009]",
      }));
  EXPECT_EQ(run.ExitCode, 0);
  ASSERT_NE(GameManager::LocalizeText, nullptr);
  // Had the mark been kept, it would be the first three bytes of the key in the first row, and
  // this search would not find it.
  auto hello = GameManager::LocalizeText->find("EVENT_1");
  ASSERT_NE(hello, GameManager::LocalizeText->end()) << "the first key is read without the mark";
  ASSERT_NE(GameManager::GameEventsText, nullptr);
  EXPECT_EQ(GameManager::GameEventsText->size(), 2u) << "the first event's number is read without the mark";
  EXPECT_EQ(LangSystem::_langArray, (std::vector<std::string>{"en_US", "ru_RU"}));
  fs::remove_all(folder);
}

// A clean story copied where a test may change it.
fs::path CleanCopy(const char* name) {
  const fs::path folder = fs::path(QUENWICK_BINARY_DIR) / name;
  // A test that stops at a failed ASSERT does not reach its own clean-up, so the folder may still
  // be here from the last run.
  fs::remove_all(folder);
  // The path is spelled out because LintTest::Fixture is protected and out of reach for a free
  // function.
  fs::copy(fs::path(QUENWICK_TEST_DIR) / "clean", folder);
  return folder;
}

// The loader refuses a row with a cell over its limit (a pasted file, a
// runaway quote); lint names the cell, and the row is not read by either.
TEST_F(LintTest, ACellOverTheLimitIsReportedAtItsCellAndItsRowSkipped) {
  const fs::path folder = CleanCopy("lint_oversized_folder");
  // A cell of just the limit is read; one byte more is not.
  std::ofstream(folder / "items.txt", std::ios::binary | std::ios::trunc)
      << "101\t" << std::string(1024 * 1024, 'a') << "\r\n102\t" << std::string(1024 * 1024 + 1, 'a') << "\r\n";
  LintRun run = Run(folder.string());
  // Item 101 has a text of 1024 * 1024 = 1048576 bytes, just the limit, and item 102 has 1048577.
  // So the one fault is at row 2, cell 2.
  EXPECT_THAT(run.Lines, ElementsAreArray({(folder / "items.txt").string() +
                                           ":2:2: error: the cell is 1048577 bytes long, over the limit of 1048576 "
                                           "bytes: the game skips the row [QW013]"}));
  EXPECT_EQ(run.ExitCode, 1);
  ASSERT_NE(GameManager::ItemsText, nullptr);
  EXPECT_EQ(*GameManager::ItemsText, (std::vector<int32_t>{101})) << "the loader skips the same row";
  fs::remove_all(folder);
}

// A showcase video that is nowhere leaves the showcase off with only a line
// in the game's log; lint warns where game.json names it. One in the story's
// own folder is found.
TEST_F(LintTest, AShowcaseVideoThatIsNowhereIsWarnedOfInGameJson) {
  const fs::path folder = CleanCopy("lint_showcase_folder");
  std::ofstream(folder / "game.json") << "{\n  \"SavesCount\": 3,\n  \"Showcase\": {\n    \"Video\": "
                                         "\"video/fair.mp4\"\n  }\n}\n";
  LintRun run = Run(folder.string());
  // "Video" stands on the fourth line of the file written above, hence 4; cell 0, as JSON has no
  // cells.
  EXPECT_THAT(run.Lines, ElementsAreArray({fs::absolute(folder / "game.json").lexically_normal().string() +
                                           ":4:0: warning: the showcase video 'video/fair.mp4' is neither in the "
                                           "story folder nor in the game's assets: the showcase never plays [QW070]"}));
  EXPECT_EQ(run.ExitCode, 0);

  fs::create_directories(folder / "video");
  // The content does not matter to lint: a file of that name is enough to end the warning.
  std::ofstream(folder / "video" / "fair.mp4") << "not really a video";
  EXPECT_THAT(Run(folder.string()).Lines, IsEmpty());
  // The game looks up plain relative names only.
  std::ofstream(folder / "game.json", std::ios::trunc)
      << "{\"Showcase\": {\"Video\": \"" << (folder / "video" / "fair.mp4").string() << "\"}}";
  // The file exists, but game.json now names it by its absolute path, so the warning is back.
  EXPECT_THAT(Run(folder.string()).Lines, ElementsAre(HasSubstr("[QW070]")));
  fs::remove_all(folder);
}

// A road event stops the hero's walk on the map; each of its results must
// send the hero back there, or go on to another road event that does. The
// fixture is the clean twin; each case rewrites one of its results.
TEST_F(LintTest, ARoadEventResultThatDoesNotGoBackToTheMapIsAnError) {
  // The untouched fixture must be without faults, so that what the cases below report comes from
  // the rows they rewrite.
  EXPECT_THAT(Run(Fixture("road_event")).Lines, IsEmpty());

  // One rewrite of the fixture and the faults it must give; an empty Expected means a run without
  // faults and exit code 0.
  struct Case {
    // The whole row of result 201: event, answer, result, next event, conditions, effects, without
    // its line end.
    const char* Result201;
    // Goes into the last cell of answer 21, the answer that result 201 belongs to.
    const char* Answer21Effects;
    // Each text starts after the path of results.txt, which is put before it in the loop.
    std::vector<std::string> Expected;
  };
  // Cell 4 is the next event, where 0 means staying at the result's own event, and effect 14 sends
  // the hero back to the map. With next event 0 and no way back the fault is at cell 6, the
  // effects; with next event 1, which is off the road, it is at cell 4.
  const Case cases[] = {
      {"2\t21\t201\t0\t\t",
       "",
       {":2:6: error: result 201 of road event 2 does not send the hero back to the map: the story goes on at its own "
        "event instead [QW056]"}},
      {"2\t21\t201\t1\t\t",
       "",
       {":2:4: error: result 201 of road event 2 goes on to event 1 instead of back to the map: the story carries on "
        "off the road [QW056]"}},
      // Other effects do not stand in for the way back.
      {"2\t21\t201\t0\t\t2;101",
       "",
       {":2:6: error: result 201 of road event 2 does not send the hero back to the map: the story goes on at its own "
        "event instead [QW056]"}},
      // The answer's own effects send every result of it back.
      {"2\t21\t201\t0\t\t", "14", {}},
      // The game ends on the road: there is no map to go back to.
      {"2\t21\t201\t0\t\t45;1", "", {}},
      // On to another road event, which goes back itself.
      {"2\t21\t201\t3\t\t", "", {}},
  };
  const fs::path folder = fs::path(QUENWICK_BINARY_DIR) / "lint_road_event_folder";
  for (const Case& c : cases) {
    fs::remove_all(folder);
    fs::copy(Fixture("road_event"), folder);
    // The rows around result 201 stay the same in all cases. Result 202 goes on to event 3, whose
    // result 301 has effect 14, so the way over another road event does end at the map; the last
    // case sends result 201 the same way.
    std::ofstream(folder / "results.txt", std::ios::binary | std::ios::trunc)
        << "1\t1\t1\t0\t\t14\r\n"
        << c.Result201 << "\r\n2\t21\t202\t3\t\t\r\n3\t31\t301\t0\t\t14\r\n";
    std::ofstream(folder / "answers.txt", std::ios::binary | std::ios::trunc)
        << "1\t1\tCard_lantern\t0\t\t\r\n2\t21\tCard_lantern\t0\t\t" << c.Answer21Effects
        << "\r\n3\t31\tCard_lantern\t0\t\t\r\n";
    std::vector<std::string> expected;
    for (const std::string& rest : c.Expected) expected.push_back((folder / "results.txt").string() + rest);
    LintRun run = Run(folder.string());
    // The streamed row and effects tell which case failed, since all of them share this line.
    EXPECT_THAT(run.Lines, ElementsAreArray(expected)) << c.Result201 << " / " << c.Answer21Effects;
    EXPECT_EQ(run.ExitCode, expected.empty() ? 0 : 1) << c.Result201;
  }
  fs::remove_all(folder);
}

TEST_F(LintTest, EmptyFolderHasNoLocalisationFiles) {
  const fs::path folder = fs::path(QUENWICK_BINARY_DIR) / "lint_empty_folder";
  fs::remove_all(folder);
  fs::create_directories(folder);
  LintRun run = Run(folder.string());
  // The fault belongs to the folder and not to a row, so it has no line or cell. The exact match
  // also shows that the other absent tables add no lines of their own.
  EXPECT_THAT(
      run.Lines,
      ElementsAreArray({folder.string() + ": error: the story has no localisation files (localization*.txt) [QW006]"}));
  EXPECT_EQ(run.ExitCode, 1);
  fs::remove_all(folder);
}

TEST_F(LintTest, AFolderThatIsMissingOrAFileIsAClearError) {
  LintRun missing = Run(Fixture("no_such_folder"));
  EXPECT_EQ(missing.ExitCode, 1);
  // Unlike the empty folder above, a folder that is not there gives no fault line, only a message
  // on the error stream.
  EXPECT_THAT(missing.Lines, IsEmpty());
  EXPECT_THAT(missing.Errors, HasSubstr("does not exist"));

  // This path exists but is a file, so it gets a message of its own.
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
  // The capture spans both runs. Only the end of the path is matched, from the file name on.
  EXPECT_THAT(printed, HasSubstr("game_finals.txt:2:1: error: game final 1 is already in the table [QW001]"));
}

TEST_F(LintTest, WithoutAFolderTheShippedStoryIsCheckedAndLoadsClean) {
  // The built assets beside the test program, found as the game finds its own.
  EXPECT_EQ(ShippedContentFolder(), engine::Resources::ProgramFolder() / "assets" / "content");
  // Compares the folders on disk and not the spelling of their paths, so links or ".." in either
  // do not matter.
  EXPECT_TRUE(fs::equivalent(ShippedContentFolder(), fs::path(QUENWICK_BUILT_ASSETS) / "content"));
  LintRun run = Run(std::nullopt);
  EXPECT_THAT(run.Lines, IsEmpty());
  EXPECT_THAT(run.Errors, IsEmpty());
  EXPECT_EQ(run.ExitCode, 0);
}

}  // namespace
}  // namespace quenwick
