#include <gtest/gtest.h>

#include "engine/render/SdlRenderer.h"

namespace quenwick::engine {
namespace {

// The names drivers give as GL_RENDERER: those that draw on the processor send
// the window to the software renderer, a graphics card keeps OpenGL.
TEST(SoftwareRasterizerTest, TellsProcessorDriversFromGraphicsCards) {
  struct Case {
    const char* Name;
    bool Software;
  };
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa DRI swrast", true},
      {"Software Rasterizer", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsSoftwareRasterizer(c.Name), c.Software) << c.Name;
}

}  // namespace
}  // namespace quenwick::engine
