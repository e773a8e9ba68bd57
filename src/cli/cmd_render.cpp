#include "cli/cli_messages.h"
#include "cli/commands.h"
#include "cli/window_setup.h"
#include "render/picture_format.h"

#ifdef VELMORA_HAVE_QT
#include "model/file_io.h"
#include "render/qt/picture_export.h"
#endif

namespace velmora::cli {

// -o is there (the command needs it); its extension names the format, in any case.
std::string CheckRender(const TCliOptions& options) {
  if (PictureFormatOf(*options.Output)) return {};
  return msg::PictureExtensions(options.Command);
}

#ifdef VELMORA_HAVE_QT

// The picture of the window as it shows the diagram: screen font and spacing, nothing selected
// (so no selection marks), on white, as large as the window's scroll ranges times the scale.
// The bytes go into a temporary file beside the output as they are made (a PNG strip by strip),
// which replaces the output only when the picture is complete: no half-written file is left.
int RunRender(const TCliOptions& options) {
  TWindowSetup window;
  if (TSetupFailure failure = LoadWindowSetup(options, window); failure.Status) {
    return ReportSetupFailure(options.Command, failure);
  }
  EnsureGuiApplication();
  TPictureOptions picture;
  picture.Format = *PictureFormatOf(*options.Output);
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

int RunRender(const TCliOptions& options) {
  return UsageError(options.Command, msg::NeedsQt(options.Command));
}

#endif

}  // namespace velmora::cli
