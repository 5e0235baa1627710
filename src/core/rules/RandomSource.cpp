#include "core/rules/RandomSource.h"

namespace quenwick {

RandomSource& RandomSource::Current() {
  if (!_current) Install(nullptr);
  return *_current;
}

void RandomSource::Install(std::shared_ptr<RandomSource> source) {
  if (!source) source = std::make_shared<SeededRandom>(std::random_device{}());
  _current = std::move(source);
}

void RandomSource::Seed(uint32_t seed) { _current = std::make_shared<SeededRandom>(seed); }

int32_t SeededRandom::Range(int32_t minInclusive, int32_t maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // 64 random bits scaled onto the span: unbiased enough for spans this game uses.
  const uint64_t bits = (static_cast<uint64_t>(_engine()) << 32) | _engine();
  const uint64_t offset = static_cast<uint64_t>((static_cast<unsigned __int128>(bits) * span) >> 64);
  return static_cast<int32_t>(minInclusive + static_cast<int64_t>(offset));
}

float SeededRandom::Value() {
  // 24 bits fill a float's mantissa exactly, so the result never rounds up to 1.
  return static_cast<float>(_engine() >> 8) / static_cast<float>(1u << 24);
}

}  // namespace quenwick
