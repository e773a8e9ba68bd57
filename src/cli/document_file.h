#pragma once

#include <string>

#include "model/structure_file.h"

namespace velmora::cli {

// Reads a structure file as the editor loads a document: the root's Titled and BeginEnd cleared.
TReadResult LoadDocument(const std::string& path);

}  // namespace velmora::cli
