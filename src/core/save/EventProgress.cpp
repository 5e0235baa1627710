/*
 * Rebuilds event progress from its saved texts, all or nothing: the first six are read by position
 * as single numbers, the last two as number lists, and one unreadable number makes the whole
 * result absent.
 */
#include "core/save/EventProgress.h"

#include "core/content/CellSyntax.h"

namespace quenwick {

namespace {

std::optional<std::vector<int32_t>> ReadNumberChain(const std::string& text) {
  std::vector<int32_t> numbers;
  for (auto piece : CellSyntax::SplitNonEmpty(text, "#")) {
    auto number = CellSyntax::ParseInt(piece);
    if (!number) return std::nullopt;
    numbers.push_back(*number);
  }
  return numbers;
}

}  // namespace

std::optional<EventProgress> EventProgress::Read(const std::vector<std::string>& texts) {
  if (texts.size() < 8) return std::nullopt;
  EventProgress progress;
  // This order is the order of the saved texts: swapping two entries would still read without
  // failure but put numbers into the wrong fields.
  int32_t* numbers[] = {&progress.EventNum,       &progress.BattleEventCount,  &progress.BattleEventType,
                        &progress.BattleEventNum, &progress.RandomEventsCount, &progress.RandomEventsType};
  for (size_t i = 0; i < std::size(numbers); ++i) {
    auto number = CellSyntax::ParseInt(texts[i]);
    if (!number) return std::nullopt;
    *numbers[i] = *number;
  }
  auto randomEvents = ReadNumberChain(texts[6]);
  auto tracks = ReadNumberChain(texts[7]);
  if (!randomEvents || !tracks) return std::nullopt;
  progress.RandomEventNums = std::move(*randomEvents);
  progress.MusicTracks = std::move(*tracks);
  return progress;
}

}  // namespace quenwick
