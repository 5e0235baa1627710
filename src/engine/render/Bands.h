#pragma once

#include <algorithm>
#include <thread>

namespace quenwick::engine {

// While a place fades, the passes over the whole screen run in bands of rows
// side by side (each pixel depends only on the pixels under it, so the bands
// never meet): those frames have the most to do, for a moment. A still
// screen's frames run them on one core, which costs the least in all.
inline constexpr unsigned MOST_BANDS = 4;
// Fewer rows than this are not worth a thread.
inline constexpr int ROWS_A_BAND = 64;

template <typename Rows>
void InBands(int rows, bool side, const Rows& pass) {
  static const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const int most = side ? static_cast<int>(std::min(cores, MOST_BANDS)) : 1;
  const int bands = std::clamp(std::min(most, rows / ROWS_A_BAND), 1, static_cast<int>(MOST_BANDS));
  const int step = (rows + bands - 1) / bands;
  std::thread workers[MOST_BANDS];
  int started = 0;
  for (int from = step; from < rows; from += step) {
    workers[started++] = std::thread(pass, from, std::min(rows, from + step));
  }
  pass(0, std::min(rows, step));
  for (int i = 0; i < started; ++i) workers[i].join();
}

}  // namespace quenwick::engine
