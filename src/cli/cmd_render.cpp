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

namespace {

TPictureFormat FormatOf(const std::string& path) {
  if (path.ends_with(".svg")) return TPictureFormat::Svg;
  if (path.ends_with(".pdf")) return TPictureFormat::Pdf;
  return TPictureFormat::Png;
}

}  // namespace

// The picture of the window as it shows the diagram: screen font and spacing, nothing selected
// (so no selection marks), on a white picture, as large as the window's scroll ranges. The
// picture is made in memory and written in one go, so that no half-written file is left.
int RunRender(const TCliOptions& options) {
  TWindowSetup window;
  if (TSetupFailure failure = LoadWindowSetup(options, window); failure.Status) {
    return ReportSetupFailure(failure);
  }
  EnsureGuiApplication();
  const TPicture picture = RenderDiagramPicture(*window.Block, window.Options, window.Flowchart,
                                                FormatOf(*options.Output));
  if (picture.Bytes.empty()) {
    return PrintFailure("Das Bild wäre zu groß (" + std::to_string(picture.Size.W) + " × " +
                        std::to_string(picture.Size.H) + " Pixel, höchstens " +
                        std::to_string(kMaxPictureSide) + " je Seite)");
  }
  if (TFileError error = WriteWholeFile(*options.Output, picture.Bytes)) {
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
