#pragma once

#include <string_view>
#include <vector>

#include "core/content/LangSystem.h"
#include "core/content/TextResource.h"

namespace quenwick {

// Whether a story folder's file is one of the content tables, by its name:
// "localization*.txt", "events*.txt", "answers*.txt", "results*.txt" or one
// of the one-file tables such as "items.txt".
bool IsContentFileName(std::string_view fileName);

// Replaces the loader's fifteen resource lists with the files, each handed to
// the list of its table. The split tables are
// read in file-name order; a one-file table with no file stays empty, and a
// file of any other name is left out.
void AssignContentFiles(std::vector<TextResource> files, LangSystem& loader);

}  // namespace quenwick
