#include "cli/cli_messages.h"
#include "cli/commands.h"
#include "cli/option_table.h"
#include "cli/window_setup.h"
#include "render/picture_format.h"

#ifdef VELMORA_HAVE_QT
#include "render/qt/picture_file.h"
#endif

namespace velmora::cli {

// -o is there (the command needs it); its extension names the format, in any case. Only a PNG
// goes into tiles.
std::string CheckRender(const TCliOptions& options) {
  const std::optional<TPictureFormat> format = PictureFormatOf(*options.Output);
  if (!format) return msg::PictureExtensions(options.Command);
  if (options.Tiles && *format != TPictureFormat::Png) return msg::TilesNeedAPng(opt::Tiles.Name);
  return {};
}

#ifdef VELMORA_HAVE_QT

// The picture of the window as it shows the diagram: screen font and spacing, nothing selected
// (so no selection marks), on white, as large as the window's scroll ranges times the scale.
// The bytes go into a temporary file beside the output as they are made (a PNG strip by strip),
// which replaces the output only when the picture is complete: no half-written file is left.
// With --tiles, a PNG taller than ROWS rows goes into OUT-1.png, OUT-2.png, …, all of them
// replacing what was there only once every one is written.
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

  const TPictureFileResult result =
      SavePictureFile(*window.Block, window.Options, window.Flowchart, picture, *options.Output,
                      options.Tiles.value_or(0));
  if (!result.Failure.empty()) return PrintFailure(result.Failure);  // the output is as it was
  return kExitOk;
}

#else

int RunRender(const TCliOptions& options) {
  return UsageError(options.Command, msg::NeedsQt(options.Command));
}

#endif

}  // namespace velmora::cli
