#pragma once

#include <string>

#include "document/user_dialogs.h"
#include "render/qt/picture_export.h"

// "Als Bild speichern …" and "Als Bild kopieren": the picture of a diagram window's block as the
// window shows it (its view, its minimized blocks), without selection marks.

namespace velmora {

class TBlock;
class TDisplayOptions;

// The save dialog's filters, in the order of TPictureFormat.
inline constexpr const char* kPictureFilter =
    QT_TRANSLATE_NOOP("velmora::FileFilters",
                      "PNG-Bild (*.png)|*.png|SVG-Grafik (*.svg)|*.svg|PDF-Dokument (*.pdf)|*.pdf");

// The name the save dialog offers: the document's file name without its folder and extension
// ("Unbenannt" for a document never saved), with the picture's extension.
std::string DefaultPictureName(const std::string& documentFile, TPictureFormat format);

// The file and format a save dialog's answer asks for: a name with a picture's extension keeps
// it and its format; any other name gets the extension of the filter chosen.
struct TPictureTarget {
  std::string Path;
  TPictureFormat Format = TPictureFormat::Png;
};
TPictureTarget PictureTarget(const IUserDialogs::TSaveAnswer& answer);

// The question before a PNG of that size is written into path: how tall it is, and into how many
// parts it would go (UTF-8).
std::string TallPictureQuestion(const TPictureResult& size, const std::string& path);

// Asks for a file and writes the picture into it, written whole or not at all. A PNG taller than
// common programs open (kCommonPngRows) is offered in parts of that many rows first (TilePath:
// "bild-1.png", …), before anything is written. Failures go to the error box; the files are then
// as they were.
void SavePicture(TBlock& block, const TDisplayOptions& options, bool flowchart,
                 const std::string& documentFile, IUserDialogs& dialogs);

// Puts the picture on the clipboard as PNG and as SVG (and, when it is not too large, as an image
// for programs that take only that). A failure goes to the error box; the clipboard is then as
// it was.
void CopyPicture(TBlock& block, const TDisplayOptions& options, bool flowchart,
                 IMessages& messages);

}  // namespace velmora
