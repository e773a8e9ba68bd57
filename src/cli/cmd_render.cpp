#include "cli/commands.h"
#include "cli/window_setup.h"

#ifdef VELMORA_HAVE_QT
#include "model/file_io.h"
#include "render/qt/picture_export.h"
#endif

namespace velmora::cli {

std::string CheckRender(const TCliOptions& options) {
  if (!options.Output) return "render needs -o OUT.png|OUT.svg|OUT.pdf";
  const std::string& path = *options.Output;
  for (const char* extension : {".png", ".svg", ".pdf"}) {
    if (path.size() > 4 && path.ends_with(extension)) return {};
  }
  return "render writes .png, .svg or .pdf";
}

#ifdef VELMORA_HAVE_QT

// The picture of the window as it shows the diagram: screen font and spacing, nothing selected
// (so no selection marks), on white, as large as the window's scroll ranges times the scale.
// The bytes go into a temporary file beside the output as they are made (a PNG strip by strip),
// which replaces the output only when the picture is complete: no half-written file is left.
int RunRender(const TCliOptions& options) {
  TWindowSetup window;
  if (TSetupFailure failure = LoadWindowSetup(options, window); failure.Status) {
    return ReportSetupFailure(failure);
  }
  EnsureGuiApplication();
  TPictureOptions picture;
  picture.Format = PictureFormatOf(*options.Output).value_or(TPictureFormat::Png);
  picture.Scale = options.Scale;
  picture.Transparent = options.Transparent;

  TAtomicFile file;
  if (TFileError error = file.Open(*options.Output)) return PrintFailure(error.Message);
  const TPictureResult result =
      WriteDiagramPicture(*window.Block, window.Options, window.Flowchart, picture,
                          [&](std::string_view bytes) { return file.Write(bytes); });
  if (result.Error == TPictureError::TooLarge) return PrintFailure(PictureTooLargeText(result));
  if (result.Error == TPictureError::Write) {
    return PrintFailure(file.WriteFailure().Message);  // the output stays as it was
  }
  if (TFileError error = file.Commit()) {
    return PrintFailure(error.Message);
  }
  return kExitOk;
}

#else

int RunRender(const TCliOptions&) {
  return UsageError("render needs the Qt build");
}

#endif

}  // namespace velmora::cli
