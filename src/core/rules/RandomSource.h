#pragma once

#include <cstdint>
#include <memory>
#include <random>

namespace quenwick {

// The game's one source of chance. Every draw in the rules goes through the
// installed source, so a seeded run replays exactly and tests script the draws.
class RandomSource {
 public:
  virtual ~RandomSource() = default;

  // A whole number at least minInclusive and below maxExclusive; minInclusive
  // itself when that range is empty.
  virtual int32_t Range(int32_t minInclusive, int32_t maxExclusive) = 0;
  // A number at least 0 and below 1.
  virtual float Value() = 0;

  // The installed source; a seeded engine is installed on first use.
  static RandomSource& Current();
  // Installs a source; null puts a freshly seeded engine back.
  static void Install(std::shared_ptr<RandomSource> source);
  // Installs the default engine started from this seed, for replays.
  static void Seed(uint32_t seed);

 private:
  static inline std::shared_ptr<RandomSource> _current;
};

// The default engine. The mapping from raw bits to a range is our own, not the
// standard library's distributions, so a seed gives the same run on every build.
class SeededRandom : public RandomSource {
 public:
  explicit SeededRandom(uint32_t seed) : _engine(seed) {}

  int32_t Range(int32_t minInclusive, int32_t maxExclusive) override;
  float Value() override;

 private:
  std::mt19937 _engine;
};

}  // namespace quenwick
