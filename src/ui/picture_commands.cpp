#include "ui/picture_commands.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLocale>
#include <QMimeData>
#include <QSettings>

#include "render/qt/picture_file.h"
#include "ui/settings_keys.h"

namespace velmora {
namespace {

const char* Extension(TPictureFormat format) {
  switch (format) {
    case TPictureFormat::Svg:
      return "svg";
    case TPictureFormat::Pdf:
      return "pdf";
    case TPictureFormat::Png:
      break;
  }
  return "png";
}

// The clipboard also gets the picture as an image up to this many pixels: programs that take
// only images get one; larger ones would only fill the memory.
constexpr long long kMaxClipboardImagePixels = 16LL << 20;

// Large pictures take a moment: the pointer says so.
class TBusy {
 public:
  // Qt stacks override cursors, so each set needs its restore; the destructor does this on early
  // returns too.
  TBusy() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TBusy() { QApplication::restoreOverrideCursor(); }
};

// The picture's bytes in memory; an empty string with the message when it cannot be made.
std::string PictureBytes(TBlock& block, const TDisplayOptions& options, bool flowchart,
                         TPictureFormat format, std::string& failure) {
  TPictureOptions picture;
  picture.Format = format;
  std::string bytes;
  const TPictureResult result =
      WriteDiagramPicture(block, options, flowchart, picture, [&](std::string_view b) {
        bytes.append(b);
        return true;
      });
  if (result.Error == TPictureError::TooLarge) failure = PictureTooLargeText(result);
  // Bytes may have arrived before the error; callers take an empty string as failure, so a partial
  // picture must not remain.
  if (result.Error != TPictureError::None) bytes.clear();
  return bytes;
}

}  // namespace

std::string DefaultPictureName(const std::string& documentFile, TPictureFormat format) {
  QString base = QFileInfo(QString::fromStdString(documentFile)).completeBaseName();
  if (base.isEmpty()) base = QCoreApplication::translate("velmora::SavePicture", "Unbenannt");
  return base.toStdString() + "." + Extension(format);
}

TPictureTarget PictureTarget(const IUserDialogs::TSaveAnswer& answer) {
  TPictureTarget target{answer.Path, TPictureFormat::Png};
  // An extension typed by the user wins over the chosen filter. Without a known one the filter
  // decides: "bild" with filter 2 becomes "bild.pdf", and a filter other than 1 or 2 gives PNG.
  if (std::optional<TPictureFormat> named = PictureFormatOf(answer.Path)) {
    target.Format = *named;
    return target;
  }
  if (answer.Filter == 1) target.Format = TPictureFormat::Svg;
  if (answer.Filter == 2) target.Format = TPictureFormat::Pdf;
  target.Path += std::string(".") + Extension(target.Format);
  return target;
}

namespace {

// 3500000 as "3.500.000".
std::string GroupedNumber(long long n) {
  return QLocale(QLocale::German).toString(n).toStdString();
}

}  // namespace

std::string TallPictureQuestion(const TPictureResult& size, const std::string& path) {
  const long long tiles = (size.Height + kCommonPngRows - 1) / kCommonPngRows;
  const QString first = QFileInfo(QString::fromStdString(TilePath(path, 0, tiles))).fileName();
  const QString last =
      QFileInfo(QString::fromStdString(TilePath(path, tiles - 1, tiles))).fileName();
  return QCoreApplication::translate(
             "SavePicture",
             "Das Bild wird %1 Pixel hoch. Viele Programme öffnen kein PNG-Bild mit mehr als %2 "
             "Zeilen.\n\nSoll es in %3 Teilen zu höchstens %2 Zeilen gespeichert werden (%4 "
             "bis %5)?")
      .arg(QString::fromStdString(GroupedNumber(size.Height)),
           QString::fromStdString(GroupedNumber(kCommonPngRows)), QString::number(tiles), first,
           last)
      .toStdString();
}

void SavePicture(TBlock& block, const TDisplayOptions& options, bool flowchart,
                 const std::string& documentFile, IUserDialogs& dialogs) {
  const std::optional<IUserDialogs::TSaveAnswer> answer = dialogs.SaveFileNameAndFilter(
      kPictureFilter, DefaultPictureName(documentFile, TPictureFormat::Png));
  if (!answer) return;
  const TPictureTarget target = PictureTarget(*answer);
  // The size (for the screen or for paper) and the editing aids, as chosen last time.
  QSettings settings;
  TPictureChoice last;
  last.Scale = settings.value(QLatin1String(setting::kPictureScale), 1.0).toDouble();
  last.WithoutEditingAids =
      settings.value(QLatin1String(setting::kPictureWithoutAids), false).toBool();
  last.HighContrast = settings.value(QLatin1String(setting::kPictureHighContrast), false).toBool();
  const std::optional<TPictureChoice> choice = dialogs.AskPictureChoice(last, flowchart);
  if (!choice) return;
  settings.setValue(QLatin1String(setting::kPictureScale), choice->Scale);
  settings.setValue(QLatin1String(setting::kPictureWithoutAids), choice->WithoutEditingAids);
  settings.setValue(QLatin1String(setting::kPictureHighContrast), choice->HighContrast);
  TPictureOptions picture;
  picture.Format = target.Format;
  picture.Scale = choice->Scale;
  picture.WithoutEditingAids = flowchart && choice->WithoutEditingAids;
  picture.HighContrast = choice->HighContrast;
  // A PNG taller than most programs open is offered in parts, before anything is written.
  long long tileRows = 0;
  if (target.Format == TPictureFormat::Png) {
    const TPictureResult size = [&] {
      TBusy busy;
      return DiagramPictureSize(block, options, flowchart, picture);
    }();
    if (size.Height > kCommonPngRows && size.Width <= kMaxPngWidth) {
      switch (dialogs.AskTallPicture(TallPictureQuestion(size, target.Path))) {
        case TTallPictureChoice::Parts:
          tileRows = kCommonPngRows;
          break;
        case TTallPictureChoice::Whole:
          break;
        case TTallPictureChoice::Cancel:
          return;
      }
    }
  }
  TBusy busy;
  const TPictureFileResult result =
      SavePictureFile(block, options, flowchart, picture, target.Path, tileRows);
  if (!result.Failure.empty()) dialogs.ShowError(ErrorBoxText(result.Failure));
}

void CopyPicture(TBlock& block, const TDisplayOptions& options, bool flowchart,
                 IMessages& messages) {
  TBusy busy;
  std::string failure;
  const std::string png = PictureBytes(block, options, flowchart, TPictureFormat::Png, failure);
  const std::string svg = PictureBytes(block, options, flowchart, TPictureFormat::Svg, failure);
  if (png.empty() || svg.empty()) {
    messages.ShowError(ErrorBoxText(
        failure.empty() ? QCoreApplication::translate("velmora::SavePicture",
                                                      "Das Bild kann nicht erstellt werden")
                              .toStdString()
                        : failure));
    return;
  }
  auto* data = new QMimeData;
  data->setData(QStringLiteral("image/png"), QByteArray::fromStdString(png));
  data->setData(QStringLiteral("image/svg+xml"), QByteArray::fromStdString(svg));
  QByteArray pngBytes = data->data(QStringLiteral("image/png"));
  QBuffer buffer(&pngBytes);
  QImageReader reader(&buffer, "PNG");
  const QSize size = reader.size();
  if (size.isValid() &&
      static_cast<long long>(size.width()) * size.height() <= kMaxClipboardImagePixels) {
    const QImage image = reader.read();
    if (!image.isNull()) data->setImageData(image);
  }
  QApplication::clipboard()->setMimeData(data);
}

}  // namespace velmora
