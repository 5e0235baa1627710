/*
 * Flattens a node tree of pictures and fills into one picture, of the size its first picture has
 * on screen. Start walks the tree at once and collects its draw commands; Compose then works from
 * that list alone on another thread, turning commands into layers and blending them in draw order,
 * in bands of rows. Take waits for the result. A tree that cannot be flattened faithfully gives no
 * picture: an empty command list or nullptr stands for that along the path, so callers of Take
 * must expect nullptr.
 */
#include "game/event/BackdropSnapshot.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <thread>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneHooks.h"

namespace quenwick {

namespace {

constexpr float AXIS_EPSILON = 1e-5f;
// Larger than any screen; a bigger snapshot is not worth its memory.
constexpr int LARGEST_SIDE = 8192;
constexpr unsigned MOST_BANDS = 8;

// The context is passed by value, so an alpha applies to a node and what lies below it, not to its
// siblings: a group of 0.5 inside another of 0.5 draws at 0.25.
void Walk(const engine::Node& node, engine::DrawContext context, bool root, engine::DrawList& out, bool& flat) {
  if (!node.ActiveInHierarchy() || node.IsDestroyed()) return;
  for (const auto& behaviour : node.Behaviours()) {
    if (!behaviour->IsActiveAndEnabled()) continue;
    // The root's own group is left out, so a root caught in the middle of a fade still gives a
    // full-strength snapshot.
    if (auto* group = dynamic_cast<const engine::AlphaGroup*>(behaviour.get()); group != nullptr && !root) {
      context.Alpha *= group->GroupAlpha();
    }
    if (dynamic_cast<const engine::Clipper*>(behaviour.get()) != nullptr ||
        dynamic_cast<const engine::ReducedLayer*>(behaviour.get()) != nullptr) {
      // Clipping and reduced layers have no counterpart in Layer, so one of them rules the
      // snapshot out.
      flat = false;
    }
  }
  if (context.Alpha <= 0.0f) return;
  // A second pass, because a group may stand after a drawable on the same node and must still
  // count for it.
  for (const auto& behaviour : node.Behaviours()) {
    if (!behaviour->IsActiveAndEnabled()) continue;
    if (auto* drawable = dynamic_cast<const engine::Drawable*>(behaviour.get())) drawable->Draw(out, context);
  }
  for (const auto& child : node.Children()) Walk(*child, context, false, out, flat);
}

struct Layer {
  const engine::DrawCommand* Command = nullptr;
  // Null marks a plain fill, which has no texels to sample.
  SDL_Surface* Pixels = nullptr;
  // From a snapshot pixel (its centre) to the layer: picture coordinates with
  // texel centres on whole numbers, or the command's rectangle for a fill.
  engine::Affine Map;
  // Half-open bounds in Map's coordinates: a whole 100 by 50 picture runs from -0.5 to 99.5 and
  // from -0.5 to 49.5, a fill from 0 to its width and height.
  float Left = 0, Top = 0, Right = 0, Bottom = 0;
  std::uint32_t R = 255, G = 255, B = 255, A = 255;
};

std::uint32_t Channel(float value) {
  return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// Lays a colour (not premultiplied) with coverage a over a pixel, as the
// renderer's blend does.
void Over(std::uint8_t* pixel, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
  if (a == 0) return;
  const std::uint32_t under = pixel[3];
  if (a == 255 || under == 0) {
    pixel[0] = static_cast<std::uint8_t>(r);
    pixel[1] = static_cast<std::uint8_t>(g);
    pixel[2] = static_cast<std::uint8_t>(b);
    pixel[3] = static_cast<std::uint8_t>(a);
    return;
  }
  // An opaque pixel stays opaque, so integer arithmetic is enough; the 127 rounds the division by
  // 255. Red 200 at a = 128 over red 100 gives 38427 / 255, which is 150.
  if (under == 255) {
    const std::uint32_t rest = 255 - a;
    pixel[0] = static_cast<std::uint8_t>((r * a + pixel[0] * rest + 127) / 255);
    pixel[1] = static_cast<std::uint8_t>((g * a + pixel[1] * rest + 127) / 255);
    pixel[2] = static_cast<std::uint8_t>((b * a + pixel[2] * rest + 127) / 255);
    return;
  }
  const float sa = static_cast<float>(a) / 255.0f, da = static_cast<float>(under) / 255.0f * (1.0f - sa);
  const float out = sa + da;
  const std::uint32_t colour[3] = {r, g, b};
  for (int c = 0; c < 3; ++c) {
    const float v = (static_cast<float>(colour[c]) * sa + static_cast<float>(pixel[c]) * da) / out;
    pixel[c] = static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
  }
  pixel[3] = static_cast<std::uint8_t>(std::lround(out * 255.0f));
}

// floor() for the coordinates a snapshot samples, without the library call
// that the baseline instruction set needs for it.
float Floor(float value) {
  // The cast cuts toward zero, so -0.3 gives 0 and needs the step down to -1. The value has to fit
  // an int.
  const auto whole = static_cast<float>(static_cast<int>(value));
  return whole > value ? whole - 1.0f : whole;
}

// Whether a picture layer lands on the snapshot pixel for pixel: its pixels
// are then read as they are, which is what the smooth sampling gives there.
bool PixelForPixel(const Layer& layer) {
  const engine::Affine& m = layer.Map;
  return m.A == 1.0f && m.B == 0.0f && m.C == 0.0f && m.D == 1.0f && m.Tx == Floor(m.Tx) && m.Ty == Floor(m.Ty) &&
         layer.Left + 0.5f == Floor(layer.Left + 0.5f) && layer.Top + 0.5f == Floor(layer.Top + 0.5f);
}

// Draws the rows from `from` up to but not including `to`. Bands read the same layers and write
// separate rows, so they need no lock. The layer loop is outermost because a later layer has to
// land on the result of the earlier ones.
void DrawRows(const std::vector<Layer>& layers, SDL_Surface* target, int from, int to) {
  const int width = target->w;
  for (const Layer& layer : layers) {
    const engine::Affine& m = layer.Map;
    const bool picture = layer.Pixels != nullptr;
    const int lastX = picture ? static_cast<int>(layer.Right - 0.5f) : 0;
    const int lastY = picture ? static_cast<int>(layer.Bottom - 0.5f) : 0;
    const int firstX = picture ? static_cast<int>(layer.Left + 0.5f) : 0;
    const int firstY = picture ? static_cast<int>(layer.Top + 0.5f) : 0;
    const auto* pixels = picture ? static_cast<const std::uint8_t*>(layer.Pixels->pixels) : nullptr;
    const int pitch = picture ? layer.Pixels->pitch : 0;
    const auto tinted = [&layer](std::uint32_t* c) {
      if (layer.R != 255) c[0] = (c[0] * layer.R + 127) / 255;
      if (layer.G != 255) c[1] = (c[1] * layer.G + 127) / 255;
      if (layer.B != 255) c[2] = (c[2] * layer.B + 127) / 255;
      if (layer.A != 255) c[3] = (c[3] * layer.A + 127) / 255;
    };
    if (picture && PixelForPixel(layer)) {
      const int tx = static_cast<int>(m.Tx), ty = static_cast<int>(m.Ty);
      for (int v = from; v < to; ++v) {
        const int y = v + ty;
        if (y < firstY || y > lastY) continue;
        auto* row = static_cast<std::uint8_t*>(target->pixels) + static_cast<std::ptrdiff_t>(v) * target->pitch;
        const std::uint8_t* in = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
        const int u0 = std::max(0, firstX - tx), u1 = std::min(width, lastX - tx + 1);
        for (int u = u0; u < u1; ++u) {
          const std::uint8_t* p = in + static_cast<std::ptrdiff_t>(u + tx) * 4;
          std::uint32_t c[4] = {p[0], p[1], p[2], p[3]};
          if (c[3] == 0) continue;
          tinted(c);
          Over(row + static_cast<std::ptrdiff_t>(u) * 4, c[0], c[1], c[2], c[3]);
        }
      }
      continue;
    }
    for (int v = from; v < to; ++v) {
      auto* row = static_cast<std::uint8_t*>(target->pixels) + static_cast<std::ptrdiff_t>(v) * target->pitch;
      // Computed afresh for each row, so the rounding of the additions along u does not build up
      // over rows or depend on the bands.
      float x = m.C * static_cast<float>(v) + m.Tx, y = m.D * static_cast<float>(v) + m.Ty;
      for (int u = 0; u < width; ++u, x += m.A, y += m.B) {
        if (x < layer.Left || x >= layer.Right || y < layer.Top || y >= layer.Bottom) continue;
        std::uint8_t* pixel = row + static_cast<std::ptrdiff_t>(u) * 4;
        if (!picture) {
          Over(pixel, layer.R, layer.G, layer.B, layer.A);
          continue;
        }
        // Smooth sampling, as the renderer scales, with the edges held.
        const float fx = Floor(x), fy = Floor(y);
        int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy), x1 = x0 + 1, y1 = y0 + 1;
        // Past an edge both neighbours become the edge texel: with firstX = 0 and x = -0.3 the
        // floor is -1, and x0 and x1 are both set to 0.
        if (x0 < firstX) x0 = x1 = firstX;
        if (x0 >= lastX) x0 = x1 = lastX;
        if (y0 < firstY) y0 = y1 = firstY;
        if (y0 >= lastY) y0 = y1 = lastY;
        const auto wx = static_cast<std::uint32_t>((x - fx) * 256.0f + 0.5f);
        const auto wy = static_cast<std::uint32_t>((y - fy) * 256.0f + 0.5f);
        const std::uint8_t* r0 = pixels + static_cast<std::ptrdiff_t>(y0) * pitch;
        const std::uint8_t* r1 = pixels + static_cast<std::ptrdiff_t>(y1) * pitch;
        const std::uint8_t* p00 = r0 + x0 * 4;
        const std::uint8_t* p01 = r0 + x1 * 4;
        const std::uint8_t* p10 = r1 + x0 * 4;
        const std::uint8_t* p11 = r1 + x1 * 4;
        std::uint32_t c[4];
        for (int k = 0; k < 4; ++k) {
          const std::uint32_t top = p00[k] * (256 - wx) + p01[k] * wx;
          const std::uint32_t bottom = p10[k] * (256 - wx) + p11[k] * wx;
          // Two weightings scale by 256 * 256, which the shift by 16 takes off; 32768 is half of
          // that, for rounding. Texels 100 and 200 at wx = 64, wy = 0 give 125.
          c[k] = (top * (256 - wy) + bottom * wy + 32768) >> 16;
        }
        if (c[3] == 0) continue;
        tinted(c);
        Over(pixel, c[0], c[1], c[2], c[3]);
      }
    }
  }
}

}  // namespace

// An empty list means either nothing to draw or a tree that cannot be flattened.
std::vector<engine::DrawCommand> BackdropSnapshot::CommandsOf(const engine::Node& root) {
  engine::DrawList list;
  bool flat = true;
  Walk(root, engine::DrawContext{}, true, list, flat);
  std::vector<engine::DrawCommand> commands = std::move(list.Commands);
  for (const engine::DrawCommand& command : commands) {
    if (command.Kind == engine::DrawKind::Text) flat = false;
  }
  if (!flat) commands.clear();
  return commands;
}

engine::Sprite BackdropSnapshot::Compose(const std::vector<engine::DrawCommand>& commands) {
  if (commands.empty()) return nullptr;
  const engine::DrawCommand& base = commands.front();
  if (base.Kind != engine::DrawKind::Picture || !base.Picture) return nullptr;
  const engine::Affine& t = base.Transform;
  // The snapshot is an upright rectangle, so a rotated or skewed base cannot fill it; mirroring
  // passes, as the size is taken from absolute values.
  if (std::fabs(t.B) > AXIS_EPSILON || std::fabs(t.C) > AXIS_EPSILON) return nullptr;
  const long width = std::lround(std::fabs(t.A * base.Rect.W)), height = std::lround(std::fabs(t.D * base.Rect.H));
  if (width < 1 || height < 1 || width > LARGEST_SIDE || height > LARGEST_SIDE) return nullptr;
  const auto w = static_cast<int>(width), h = static_cast<int>(height);
  // From a snapshot pixel's centre to the screen, through the base's rectangle.
  const engine::Affine toScreen =
      t * engine::Affine::Translation({base.Rect.X, base.Rect.Y}) *
      engine::Affine::Scale({base.Rect.W / static_cast<float>(w), base.Rect.H / static_cast<float>(h)}) *
      engine::Affine::Translation({0.5f, 0.5f});
  std::vector<Layer> layers;
  for (const engine::DrawCommand& command : commands) {
    // Nothing to draw, and the division by Rect and the inverse below need these to be non-zero.
    if (command.Rect.W <= 0.0f || command.Rect.H <= 0.0f || std::fabs(command.Transform.Determinant()) < 1e-9f) {
      continue;
    }
    Layer layer;
    layer.Command = &command;
    layer.R = Channel(command.Tint.R);
    layer.G = Channel(command.Tint.G);
    layer.B = Channel(command.Tint.B);
    layer.A = Channel(command.Tint.A);
    if (layer.A == 0) continue;
    const engine::Affine toLocal =
        engine::Affine::Translation({-command.Rect.X, -command.Rect.Y}) * command.Transform.Inverse() * toScreen;
    if (command.Kind == engine::DrawKind::Fill) {
      layer.Map = toLocal;
      layer.Right = command.Rect.W;
      layer.Bottom = command.Rect.H;
      layers.push_back(layer);
      continue;
    }
    if (command.Kind != engine::DrawKind::Picture || !command.Picture) return nullptr;
    SDL_Surface* pixels = command.Picture->Surface();
    // DrawRows reads texels as four bytes in R, G, B, A order. Leaving the layer out instead would
    // give a picture that differs from the tree.
    if (pixels == nullptr || pixels->format->format != SDL_PIXELFORMAT_RGBA32) return nullptr;
    engine::RectF source{0, 0, static_cast<float>(pixels->w), static_cast<float>(pixels->h)};
    if (command.Source.W > 0 && command.Source.H > 0) source = command.Source;
    source.X = std::max(source.X, 0.0f);
    source.Y = std::max(source.Y, 0.0f);
    // Trimmed to the surface, so sampling stays inside its pixels: X = 90 with W = 20 on a
    // 100-wide picture leaves 10. An X past the right edge makes W negative, which the test below
    // drops.
    source.W = std::min(source.W, static_cast<float>(pixels->w) - source.X);
    source.H = std::min(source.H, static_cast<float>(pixels->h) - source.Y);
    if (source.W < 1.0f || source.H < 1.0f) continue;
    layer.Pixels = pixels;
    layer.Map = engine::Affine::Translation({source.X - 0.5f, source.Y - 0.5f}) *
                engine::Affine::Scale({source.W / command.Rect.W, source.H / command.Rect.H}) * toLocal;
    layer.Left = source.X - 0.5f;
    layer.Top = source.Y - 0.5f;
    layer.Right = source.X + source.W - 0.5f;
    layer.Bottom = source.Y + source.H - 0.5f;
    layers.push_back(layer);
  }
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (target == nullptr) return nullptr;
  // Bands of rows side by side: each lays every layer over its own rows.
  const unsigned bands = std::clamp(std::thread::hardware_concurrency(), 1u, MOST_BANDS);
  std::vector<std::thread> workers;
  // Rounded up so the bands cover the last rows: 1080 rows in 8 bands give 135 each, while 10 rows
  // give a step of 2 and just 5 bands.
  const int step = (h + static_cast<int>(bands) - 1) / static_cast<int>(bands);
  for (int from = step; from < h; from += step) {
    workers.emplace_back(DrawRows, std::cref(layers), target, from, std::min(h, from + step));
  }
  DrawRows(layers, target, 0, std::min(h, step));
  // The workers hold references to layers and write into target, so both have to wait for them.
  for (std::thread& worker : workers) worker.join();
  // Handed over as a prefetch would make it, with its pixels in the
  // textures' channel order too, so the frame that first shows it only
  // copies them into a texture. The decoder runs once, on the prefetch.
  auto snapshot = std::make_shared<engine::Picture>(base.Picture->Name(), w, h, [target] { return target; });
  snapshot->Prefetch();
  snapshot->TexturePixels();
  return snapshot;
}

BackdropSnapshot BackdropSnapshot::Start(const engine::Node& root) {
  BackdropSnapshot snapshot;
  std::vector<engine::DrawCommand> commands = CommandsOf(root);
  if (commands.empty() || commands.front().Kind != engine::DrawKind::Picture) return snapshot;
  // The task owns its list and does not touch the nodes, which may change or go meanwhile. The
  // shared future lets Take be called more than once; the last holder to let go waits for the task
  // to end.
  snapshot._pending =
      std::async(std::launch::async, [commands = std::move(commands)] { return Compose(commands); }).share();
  return snapshot;
}

// Blocks until Compose is done; later calls return the same picture at once.
engine::Sprite BackdropSnapshot::Take() { return _pending.valid() ? _pending.get() : nullptr; }

}  // namespace quenwick
