#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cli/window_setup.h"

namespace velmora::testing {

// The small documents the rendering tests paint, by name, as dump text.
const std::string& RenderDocument(const std::string& name);

// Decisions nested `depth` deep, each branch of the innermost holding a statement of 250 'W': a
// diagram some hundred thousand pixels wide.
std::unique_ptr<TBlock> WideDecisions(int depth);

// A diagram window on the named document set up from velmora-cli arguments (those after the
// file name, e.g. {"--view", "struktogramm", "--select", "/2"}); fails the test on wrong usage.
void OpenTestWindow(const std::string& document, const std::vector<std::string>& args,
                    cli::TWindowSetup& window);

}  // namespace velmora::testing
