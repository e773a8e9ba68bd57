#include <string_view>

#include "cli/commands.h"
#include "cli/window_setup.h"

#ifdef VELMORA_HAVE_QT
#include "render/qt/picture_file.h"
#endif

namespace velmora::cli {

std::string CheckRender(const TCliOptions& options) {
  if (!options.Output) return "render needs -o OUT.png|OUT.svg|OUT.pdf";
  const std::string& path = *options.Output;
  for (const char* extension : {".png", ".svg", ".pdf"}) {
    if (path.size() > 4 && path.ends_with(extension)) {
      if (options.Tiles && std::string_view(extension) != ".png") return "--tiles needs a PNG";
      return {};
    }
  }
  return "render writes .png, .svg or .pdf";
}

#ifdef VELMORA_HAVE_QT

// The picture of the window as it shows the diagram: screen font and spacing, nothing selected
// (so no selection marks), on white, as large as the window's scroll ranges times the scale.
// The bytes go into a temporary file beside the output as they are made (a PNG strip by strip),
// which replaces the output only when the picture is complete: no half-written file is left.
// With --tiles, a PNG taller than ROWS rows goes into OUT-1.png, OUT-2.png, ….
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

  const TPictureFileResult result =
      SavePictureFile(*window.Block, window.Options, window.Flowchart, picture, *options.Output,
                      options.Tiles.value_or(0));
  if (!result.Failure.empty()) return PrintFailure(result.Failure);  // the output is as it was
  return kExitOk;
}

#else

int RunRender(const TCliOptions&) {
  return UsageError("render needs the Qt build");
}

#endif

}  // namespace velmora::cli
