#pragma once

#include <memory>

#include "model/geometry.h"
#include "stand_in_editor.h"

namespace velmora::bench {

// What an editor's window measures and paints on: the screen font, and an image of the view's
// size filled with the window's background before each painting, so that an edit costs in a
// stand-in window what it costs on the screen.
std::unique_ptr<testing::IStandInLook> ScreenLook(TSize view);

}  // namespace velmora::bench
