/*
 * Lays out the download screen for a picture bundle and ties its script to the rest of the game
 * through three callbacks. The script gets the bundle's address and version from the settings, and
 * the two labels it reports on. UseBundle mounts a fetched archive, ProbeFound asks the canvas for
 * a known picture, and Finish goes on to the main menu. The callbacks hold the root canvas by
 * reference, so it must outlive the script.
 */
#include "game/scene/LoadingAssetBundleAssembly.h"

#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scene/Look.h"
#include "game/scene/MenuWidgets.h"
#include "game/scene/ScenePieces.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/LoadingAssetBundlePanelScript.h"
#include "game/shell/ResourcePictures.h"

namespace quenwick {

using namespace scene;

namespace {

constexpr engine::Vec2 STATUS_CENTRE{960, 780}, STATUS_SIZE{1200, 70};
constexpr engine::Vec2 PROGRESS_CENTRE{960, 860}, PROGRESS_SIZE{1200, 56};
constexpr engine::Vec2 CARD_CENTRE{960, 440}, CARD_SIZE{300, 420};

}  // namespace

LoadingAssetBundlePanelScript* BuildLoadingAssetBundlePanel(engine::Node* canvas, const SceneLook& look,
                                                            const GameSettings& settings, GameCanvas& game) {
  engine::Node* panel = Filling(canvas, "LoadingAssetBundlePanel");
  QuietPanel(panel, look, "Darkness", WOOD);
  engine::Node* card = Pin(Centred(panel, "Card", CARD_CENTRE, CARD_SIZE), MIDDLE);
  QuietPicture(card, look.RolePicture("CardBack"))->PreserveAspect = true;

  auto* screen = panel->AddBehaviour<LoadingAssetBundlePanelScript>();
  screen->BundleURL = settings.BundleURL;
  screen->BundleVersion = settings.BundleVersion;
  screen->LoadingText = Label(Pin(Centred(panel, "LoadingText", STATUS_CENTRE, STATUS_SIZE), MIDDLE), look.StoryFont,
                              40, 30, PARCHMENT, engine::TextAnchor::MiddleCenter);
  screen->ProgressText = Label(Pin(Centred(panel, "ProgressText", PROGRESS_CENTRE, PROGRESS_SIZE), MIDDLE),
                               look.PlainFont, 28, 22, PARCHMENT_SHADE, engine::TextAnchor::MiddleCenter);
  screen->UseBundle = [&game](const std::string& archive) {
    // The bundle is searched after the built-in pictures, so it can add
    // pictures but never replace the game's own.
    if (!engine::Resources::MountLast(archive)) {
      // The bundle pointer is static, so a failed mount also clears one set by an earlier success.
      GameCanvas::Bundle.reset();
      return;
    }
    GameCanvas::Bundle = std::make_shared<ResourcePictures>(archive, true);
    // Comes after the mount and the new bundle: names already noted as missing must be looked up
    // again, or ProbeFound could still miss a picture that has just arrived.
    game.ForgetMissingSprites();
  };
  screen->ProbeFound = [&game] { return game.GetSprite(LoadingAssetBundlePanelScript::PROBE_PICTURE) != nullptr; };
  screen->Finish = [&game, panel] {
    // The menu is opened before this panel closes, so at no step are both closed.
    game.OpenPanel(game.MainMenuPanel, "MainMenuPanel");
    game.ClosePanel(panel);
  };
  game.LoadingAssetBundlePanel = panel;
  panel->SetActive(false);
  return screen;
}

}  // namespace quenwick
