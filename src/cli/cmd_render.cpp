#include "cli/commands.h"
#include "cli/diagram_window.h"

#ifdef VELMORA_HAVE_QT
#include "model/file_io.h"
#include "render/qt/picture_export.h"
#endif

namespace velmora::cli {

#ifdef VELMORA_HAVE_QT

// The picture of the window as it shows the diagram: screen font and spacing, nothing selected
// (so no selection marks), on white, as large as the window's scroll ranges times the scale.
// The bytes go into a temporary file beside the output as they are made (a PNG strip by strip),
// which replaces the output only when the picture is complete: no half-written file is left.
int RunRender(const TCliOptions& options) {
  TDiagramWindow window;
  if (TOpenFailure failure = OpenDiagramWindow(options, window); failure.Status) {
    return ReportOpenFailure(failure);
  }
  EnsureGuiApplication();
  TPictureOptions picture;
  picture.Format = PictureFormatOf(*options.Output).value_or(TPictureFormat::Png);
  picture.Scale = options.Scale;
  picture.Transparent = options.Transparent;

  TAtomicFile file;
  if (TFileError error = file.Open(*options.Output)) {
    PrintFailure(error.Message);
    return kExitFile;
  }
  const TPictureResult result =
      WriteDiagramPicture(*window.Block, window.Options, window.Flowchart, picture,
                          [&](std::string_view bytes) { return file.Write(bytes); });
  if (result.Error == TPictureError::TooLarge) {
    PrintFailure(PictureTooLargeText(result));
    return kExitFile;
  }
  if (result.Error == TPictureError::Write) {
    PrintFailure(StreamWriteErrorText());  // the output stays as it was
    return kExitFile;
  }
  if (TFileError error = file.Commit()) {
    PrintFailure(error.Message);
    return kExitFile;
  }
  return kExitOk;
}

#else

int RunRender(const TCliOptions&) { return UsageError("render needs the Qt build"); }

#endif

}  // namespace velmora::cli
