#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "model/block.h"

// A slow, literal reading of the import, kept only to check the fast one against it: the text is
// rewritten in place, the rest is a string cut from the front, keywords are searched from the
// front of the upper-cased rest every time. No nesting limit: feed it modest texts only.

namespace velmora::testing {

// One normalisation pass, in place, exactly as its steps say.
std::string LiteralReplaceOutsideQuotes(std::string text, std::string_view pattern);

// The four passes after dropping 0x00 and 0x01.
std::string LiteralNormalise(std::string_view text);

// The whole import.
std::unique_ptr<TBlock> LiteralImport(std::string_view text);

}  // namespace velmora::testing
