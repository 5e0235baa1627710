/*
 * Builds a slot summary, stamped with the current local time unless the caller supplies the values
 * itself.
 */
#include "core/save/NodesSaveDataV1.h"

namespace quenwick {

NodesSaveDataV1::NodesSaveDataV1() : SaveTime(LocalNow()) {}

NodesSaveDataV1::NodesSaveDataV1(int32_t chapterNum, int32_t lastPath, LocalDateTime saveTime, bool flagEnd,
                                 bool flagProcess)
    : ChapterNum(chapterNum), LastPath(lastPath), SaveTime(saveTime), FlagEnd(flagEnd), FlagProcess(flagProcess) {}

}  // namespace quenwick
