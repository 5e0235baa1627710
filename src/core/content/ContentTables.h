#pragma once

#include "core/content/ContentTableReader.h"
#include "core/content/LangSystem.h"

namespace quenwick {

// Reads the eleven one-file tables, characteristics to game finals, in order,
// each into a dictionary of GameManager created just before it is read.
void LoadSingleFileTables(const LangSystem& loader, ContentTableReader& reader);

}  // namespace quenwick
