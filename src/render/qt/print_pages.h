#pragma once

#include <string>

class QPagedPaintDevice;

namespace velmora {

class TBlock;
class TDisplayOptions;

// Prints what a diagram window showing block prints ("Drucken") in its original size, on as many
// pages of device (a QPrinter or a QPdfWriter) as it needs, in reading order: rows of pages from
// the top, each from the left. A page ends where it cuts no text line (moving up to an element
// edge when it must); every page is headed by the caption and footed by "Seite K von N". The
// printed area of the device's pages (their size, orientation and margins) is used as it is.
// options is the window's display state, switched to the printing values and back. False when
// painting on the device could not begin.
bool PrintDiagramOnPages(QPagedPaintDevice& device, TBlock& block, const std::string& caption,
                         TDisplayOptions& options, bool flowchart);

}  // namespace velmora
