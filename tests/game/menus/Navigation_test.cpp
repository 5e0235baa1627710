// Where a push goes from a control: its neighbour that way, past controls
// that cannot be used now, by their stand-in when they name one.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/shell/SelectOnInput.h"
#include "game/shell/UINavi.h"

namespace quenwick::testing {
namespace {

class NavigationTest : public ::testing::Test {
 protected:
  // A column A..E, each down to the next; E goes down to nothing.
  void SetUp() override {
    root = scene.CreateRoot("Screen");
    for (const char* name : {"A", "B", "C", "D", "E"}) {
      engine::Node* node = root->AddChild(name);
      buttons[name] = node->AddBehaviour<engine::Button>();
      navis[name] = node->AddBehaviour<UINavi>();
    }
    for (const auto& [from, to] : {std::pair{"A", "B"}, {"B", "C"}, {"C", "D"}, {"D", "E"}}) {
      navis[from]->SetDown(buttons[to]);
      navis[to]->SetUp(buttons[from]);
    }
  }
  std::string Down(const char* from) {
    engine::Selectable* to = navis[from]->Walk(SelectDirection::Down);
    return to != nullptr ? to->GetNode()->Name : std::string("none");
  }

  engine::Scene scene;
  engine::Node* root = nullptr;
  std::map<std::string, engine::Button*> buttons;
  std::map<std::string, UINavi*> navis;
};

TEST_F(NavigationTest, APushPassesHiddenAndDisabledControlsTheSameWay) {
  EXPECT_EQ(Down("A"), "B");
  buttons["B"]->GetNode()->SetActive(false);
  EXPECT_EQ(Down("A"), "C");
  buttons["C"]->SetInteractable(false);
  EXPECT_EQ(Down("A"), "D");
  EXPECT_EQ(navis["D"]->GetUp(), buttons["C"]->GetNode());
}

TEST_F(NavigationTest, ADisabledControlSendsThePushToItsStandIn) {
  buttons["B"]->SetInteractable(false);
  navis["B"]->SelectedWhenNotInteractable = buttons["E"];
  EXPECT_EQ(Down("A"), "E");
}

TEST_F(NavigationTest, AWayThatEndsOrComesRoundHasNoTarget) {
  buttons["D"]->GetNode()->SetActive(false);
  buttons["E"]->GetNode()->SetActive(false);
  EXPECT_EQ(Down("C"), "none") << "past D the way ends at a hidden E";
  // D and E send each other round: the walk must not run for ever.
  navis["E"]->SetDown(buttons["D"]);
  EXPECT_EQ(Down("C"), "none");
  EXPECT_EQ(Down("E"), "none") << "from E the way runs D, E, D";
}

TEST_F(NavigationTest, UnusableMeansMissingHiddenOrNotInteractable) {
  EXPECT_TRUE(SelectOnInput::Unusable(nullptr));
  EXPECT_FALSE(SelectOnInput::Unusable(buttons["A"]->GetNode()));
  root->SetActive(false);
  EXPECT_TRUE(SelectOnInput::Unusable(buttons["A"]->GetNode())) << "hidden with its screen";
  root->SetActive(true);
  buttons["A"]->SetInteractable(false);
  EXPECT_TRUE(SelectOnInput::Unusable(buttons["A"]->GetNode()));
  EXPECT_FALSE(SelectOnInput::Unusable(root)) << "a plain node is usable while shown";
}

}  // namespace
}  // namespace quenwick::testing
