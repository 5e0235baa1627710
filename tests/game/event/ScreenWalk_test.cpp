// A walk over every event, answer and result of the shipped story, in each
// language and each of the player's fonts, that looks at what the screen
// draws: letters the faces have, inline pictures that exist, result faces
// showing only what their result did, texts inside their boxes, and every
// usable control on top at its own centre.
#include <algorithm>
#include <set>

#include "ShippedScreen.h"
#include "core/l10n/Localize.h"
#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "engine/app/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/event/ScreenRules.h"
#include "game/event/ScrollPanelScript.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/TextSize.h"

namespace quenwick::testing {
namespace {

// Once at each step of the text size setting.
class ScreenWalkTest : public ShippedScreenTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    // Sizes are the reference's whatever the window: a small one is enough.
    Window = {960, 540};
    ShippedScreenTest::SetUp();
    SaveLoadScript::NodesData->TextSize = GetParam();
    TextSize::Apply();
  }

  // What is wrong with the drawn letters and pictures of one text.
  void CheckText(const std::string& where, engine::TextGraphic& text) {
    if (text.Content.empty() || !text.GetNode()->ActiveInHierarchy()) return;
    const engine::TextBlock& block = text.Block();
    if (block.Overflows) Faults.push_back(where + ": cut off: " + text.Content);
    for (const engine::PlacedRun& run : block.Runs) {
      if (run.Kind == engine::TextRun::Kinds::Sprite) {
        // What the text itself would draw for the tag: its own lookup, or the game's.
        auto* rich = dynamic_cast<engine::RichText*>(&text);
        const auto& lookup =
            rich != nullptr && rich->SpriteLookup ? rich->SpriteLookup : engine::RichText::DefaultSpriteLookup;
        if (!lookup || lookup(run.Text) == nullptr) Faults.push_back(where + ": no picture " + run.Text);
        continue;
      }
      const std::string& face = run.Font.empty() ? text.Font : run.Font;
      if (fonts.Covered(face, run.Text) != run.Text.size()) {
        Faults.push_back(where + ": " + face + " lacks a letter of '" + run.Text + "'");
      }
    }
  }

  // Every text under a node, in every font of the player's list.
  void CheckTexts(const std::string& where, engine::Node* root) {
    auto walk = [&](auto&& self, engine::Node* node) -> void {
      if (!node->ActiveSelf()) return;
      if (auto* text = node->GetBehaviour<engine::TextGraphic>()) CheckText(where + " " + node->Name, *text);
      for (std::size_t i = 0; i < node->ChildCount(); ++i) self(self, node->Child(i));
    };
    walk(walk, root);
  }

  // A usable control that something else covers at its centre cannot be clicked there.
  void CheckControlsOnTop(const std::string& where) {
    scene->Layout(Window);
    auto walk = [&](auto&& self, engine::Node* node) -> void {
      if (!node->ActiveSelf()) return;
      auto* control = node->GetBehaviour<engine::Selectable>();
      if (control != nullptr && control->IsInteractable() && node->Layout().Local.W > 0) {
        const engine::RectLayout& layout = node->Layout();
        const engine::Vec2 centre =
            layout.ToScreen.Apply({layout.Local.X + layout.Local.W / 2, layout.Local.Y + layout.Local.H / 2});
        engine::Node* hit = events->HitTest(centre);
        bool inside = false;
        for (engine::Node* n = hit; n != nullptr && !inside; n = n->Parent()) inside = n == node;
        if (!inside) Faults.push_back(where + ": " + node->Name + " is covered by " + (hit ? hit->Name : "nothing"));
      }
      for (std::size_t i = 0; i < node->ChildCount(); ++i) self(self, node->Child(i));
    };
    walk(walk, game->Root);
  }

  // A result face shows the pictures and names of this result's own effects.
  void CheckResultFace(const std::string& where, CardScript& card, const GameEventsAnswerResults& result) {
    std::set<std::string> given;
    for (const StatScript& effect : result.Stats) {
      const std::string num = std::to_string(effect.Value);
      if (effect.Key == GameManager::STAT_ITEM_ADD || effect.Key == GameManager::STAT_ITEM_REMOVE)
        given.insert("ITEM_" + num);
      if (effect.Key == GameManager::STAT_SKILL_ADD || effect.Key == GameManager::STAT_SKILL_REMOVE)
        given.insert("SKILL_" + num);
      if (effect.Key == GameManager::STAT_TITLE_ADD) given.insert("TITLE_" + num);
    }
    for (std::size_t slot = 0; slot < card.ItemImages.size(); ++slot) {
      engine::Image* icon = card.ItemImages[slot];
      engine::Text* name = slot < card.ItemNames.size() ? card.ItemNames[slot] : nullptr;
      const bool shown = icon->GetNode()->ActiveSelf();
      if (shown) {
        const std::string picture = icon->Picture ? icon->Picture->Name() : std::string("nothing");
        if (!given.contains(picture)) Faults.push_back(where + ": slot shows " + picture + " it did not give");
        if (name != nullptr && name->Content.find(Localize::getLocalization(picture)) == std::string::npos) {
          Faults.push_back(where + ": slot names '" + name->Content + "' beside " + picture);
        }
      } else if (name != nullptr && !name->Content.empty() && name->GetNode()->ActiveInHierarchy()) {
        Faults.push_back(where + ": an empty slot reads '" + name->Content + "'");
      }
    }
  }

  std::vector<std::string> Faults;
};

TEST_P(ScreenWalkTest, EveryEventAnswerAndResultIsDrawnWhole) {
  const std::vector<std::string>& fontList = game->Canvas->Fonts;
  ASSERT_EQ(fontList.size(), 3u);
  CardScript& card = *game->Event.Cards[0];
  ScrollPanelScript* scroll = Screen().GetScrollPanel();
  ASSERT_NE(scroll, nullptr);
  const std::vector<int32_t> startValues = GameManager::Parameters;
  const auto& run = SaveLoadScript::Nodes;
  int results = 0;

  for (const char* language : {"en_US", "ru_RU"}) {
    SaveLoadScript::NodesData->Language = language;
    for (int font = 0; font < 3; ++font) {
      SaveLoadScript::NodesData->FontNum = font;
      RunFor(engine::Time::FIXED_DELTA_TIME);  // the interface's texts follow the choice
      const std::string shape = std::string(language) + " " + fontList[static_cast<std::size_t>(font)];
      CheckTexts(shape + " top bar", game->Event.TopBar);
      CheckTexts(shape + " event screen", game->Event.Screen);
      CheckControlsOnTop(shape + " event screen");
    }

    for (const auto& [eventNum, event] : *GameManager::GameEventsText) {
      const std::string eventKey = "EVENT_" + std::to_string(eventNum);
      for (int font = 0; font < 3; ++font) {
        SaveLoadScript::NodesData->FontNum = font;
        const std::string where = std::string(language) + " " + fontList[static_cast<std::size_t>(font)] + " ";
        if (Localize::containsLocalizationKey(eventKey)) {
          scroll->EventText->Font = fontList[static_cast<std::size_t>(font)];
          scroll->EventText->Content = Localize::getLocalization(eventKey);
          CheckText(where + eventKey, *scroll->EventText);
        }
      }
      for (const auto& [answerNum, answer] : event->GameEventsAnswersText) {
        const auto& rows = answer->GameEventsAnswerResultsText;
        for (std::size_t index = 0; index < rows.size(); ++index) {
          const auto& result = rows[index];
          const std::string resultKey = eventKey + "_RESULT_" + std::to_string(result->ResultNum);
          // A result without a face that leaves for the map shows nothing to look at.
          if (!Localize::containsLocalizationKey(resultKey) &&
              screen::HoldsKey(result->Stats, GameManager::STAT_TO_MAP))
            continue;
          // A fresh hero for each pick: its gains are shown, not passed over as already held.
          GameManager::Parameters = startValues;
          GameManager::IsDeath = false;
          if (run->Items) run->Items->clear();
          if (run->Skills) run->Skills->clear();
          if (run->StatsProgress) run->StatsProgress->clear();
          GameManager::ActiveResults.assign(3, 0);
          GameManager::ActiveResultsNums.assign(3, 0);
          GameManager::ActiveResults[0] = static_cast<int32_t>(index);
          GameManager::ActiveResultsNums[0] = result->ResultNum;
          card.GetNode()->SetActive(true);
          card.SetAnswer(eventNum, answer, true);
          for (int font = 0; font < 3; ++font) {
            SaveLoadScript::NodesData->FontNum = font;
            card.UpdateAnswerText();
            CheckText(std::string(language) + " " + fontList[static_cast<std::size_t>(font)] + " " + eventKey +
                          "_ANSWER_" + std::to_string(answerNum),
                      *card.AnswerText);
          }
          SaveLoadScript::NodesData->FontNum = 0;
          card.AnswerButton();
          ++results;
          const bool face = !card.ResultText->Content.empty() || card.ItemImages[0]->GetNode()->ActiveSelf();
          if (!face) continue;
          card.Answer->SetActive(false);
          card.Result->SetActive(true);
          scene->Layout(Window);
          for (int font = 0; font < 3; ++font) {
            const std::string where =
                std::string(language) + " " + fontList[static_cast<std::size_t>(font)] + " " + resultKey;
            SaveLoadScript::NodesData->FontNum = font;
            card.UpdateResultText();
            for (engine::Text* name : card.ItemNames) name->Font = fontList[static_cast<std::size_t>(font)];
            CheckTexts(where, card.Result);
            CheckResultFace(where, card, *result);
          }
          card.Result->SetActive(false);
          card.Answer->SetActive(true);
        }
      }
    }
  }
  EXPECT_GT(results, 300);
  std::string list;
  for (std::size_t i = 0; i < Faults.size() && i < 60; ++i) list += Faults[i] + "\n";
  EXPECT_TRUE(Faults.empty()) << Faults.size() << " faults:\n" << list;
}

INSTANTIATE_TEST_SUITE_P(TextSizes, ScreenWalkTest, ::testing::Range(0, TextSize::STEPS));

}  // namespace
}  // namespace quenwick::testing
