#pragma once

#include <string>

class QPagedPaintDevice;

namespace velmora {

class TBlock;
class TDisplayOptions;

// Prints what a diagram window showing block prints ("Drucken") on one page of device (a
// QPrinter or a QPdfWriter): the caption and the diagram in units of 1/96 inch, so that the
// printout has the size of the screen picture, scaled down as a whole when it would not fit on
// the page. options is the window's display state; it is switched to the printing values and
// back. False when painting on the device could not begin.
bool PrintDiagram(QPagedPaintDevice& device, TBlock& block, const std::string& caption,
                  TDisplayOptions& options, bool flowchart);

}  // namespace velmora
