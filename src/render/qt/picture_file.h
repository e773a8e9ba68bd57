#pragma once

#include <string>
#include <vector>

#include "render/qt/picture_export.h"

// A picture written into files: the one way velmora-cli render and "Als Bild speichern …" write
// one.

namespace velmora {

struct TPictureFileResult {
  TPictureResult Picture;
  std::string Failure;             // the failure's text (UTF-8); empty when everything was written
  std::vector<std::string> Paths;  // the files written
};

// Writes the picture into the file at path. With tileRows (PNG only), in tiles of at most that
// many rows, each into its file (TilePath: path itself when one tile holds the picture). Every
// file is written whole, and they replace what was there only once every one of them has been
// written: on failure nothing has changed.
TPictureFileResult SavePictureFile(TBlock& block, const TDisplayOptions& windowOptions,
                                   bool flowchart, const TPictureOptions& picture,
                                   const std::string& path, long long tileRows = 0);

}  // namespace velmora
