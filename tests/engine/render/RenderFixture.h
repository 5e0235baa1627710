/*
 * Brings up SDL, the assets and the fonts before each rendering test and takes them down after it;
 * the test itself calls Open to get a renderer before drawing.
 */
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/render/SdlRenderer.h"
#include "engine/render/TtfFonts.h"
#include "engine/resources/Resources.h"

namespace quenwick::engine {

// An offscreen software window, as screenshots are taken, with the built fonts.
class RenderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_TRUE(Resources::Init());
    ASSERT_TRUE(Resources::MountBuiltIn(QUENWICK_BUILT_ASSETS));
    fonts = std::make_unique<TtfFonts>();
    TextMeasurer::SetCurrent(fonts.get());
  }
  void TearDown() override {
    // The renderer goes first, while SDL and the fonts it was given still exist, and the measurer
    // drops its pointer before the fonts are freed.
    renderer.reset();
    TextMeasurer::SetCurrent(nullptr);
    fonts.reset();
    Resources::Shutdown();
    SDL_Quit();
  }
  // A failed ASSERT here leaves Open alone, not the test that called it.
  void Open(int width, int height) {
    WindowOptions options;
    options.Width = width;
    options.Height = height;
    options.Software = true;
    options.Resizable = false;
    renderer = SdlRenderer::Create(options, *fonts);
    ASSERT_NE(renderer, nullptr);
  }
  std::unique_ptr<TtfFonts> fonts;
  std::unique_ptr<SdlRenderer> renderer;
};

}  // namespace quenwick::engine
