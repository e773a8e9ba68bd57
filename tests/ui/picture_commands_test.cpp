// The editor's pictures and printouts: "Als Bild speichern …", "Als Bild kopieren",
// "Druckvorschau …" with its two ways to print, remembered for "Drucken".
#include <sys/resource.h>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPrinter>
#include <QTemporaryDir>
#include <csignal>

#include "cli_runner.h"
#include "editor_fixture.h"
#include "model/structure_file.h"
#include "render/qt/picture_export.h"
#include "tree_fixtures.h"
#include "ui/picture_commands.h"
#include "ui/print_preview.h"

namespace velmora::testing {
namespace {

using Pictures = TEditorTest;

// A PDF without the second it was made in.
std::string WithoutDate(std::string bytes) {
  const size_t at = bytes.find("/CreationDate (");
  if (at != std::string::npos) bytes.erase(at, bytes.find(')', at) - at);
  return bytes;
}

// The picture the window shows, as the export writes it.
std::string PictureOf(TForm1& window, bool flowchart, TPictureFormat format) {
  TPictureOptions picture;
  picture.Format = format;
  std::string bytes;
  WriteDiagramPicture(*window.ShownBlock(), window.Options(), flowchart, picture,
                      [&](std::string_view b) {
                        bytes.append(b);
                        return true;
                      });
  return bytes;
}

int PdfPages(const std::string& pdf) {
  int pages = 0;
  for (size_t at = pdf.find("/Type /Page"); at != std::string::npos;
       at = pdf.find("/Type /Page", at + 1)) {
    if (pdf.compare(at, 12, "/Type /Pages") != 0) ++pages;
  }
  return pages;
}

TEST_F(Pictures, SaveWritesTheActiveWindowsBlockInTheFormatChosen) {
  Load("B r\n  B Teil\n    A a\n    A b\n  A c\n");
  Select(Whole(), Path("/1"));
  Whole().Commands().InneuemFensteranzeigen();
  TForm1& part = *Editor().ActiveDiagramWindow();
  ASSERT_NE(&part, &Whole());
  QTemporaryDir dir;
  struct TCase {
    const char* answer;
    int filter;
    const char* written;
    TPictureFormat format;
  };
  const std::vector<TCase> cases = {
      {"a.png", 0, "a.png", TPictureFormat::Png},
      {"b", 1, "b.svg", TPictureFormat::Svg},          // the filter's extension is added
      {"c.PDF", 0, "c.PDF", TPictureFormat::Pdf},      // a picture's extension wins
      {"d.txt", 2, "d.txt.pdf", TPictureFormat::Pdf},  // any other gets the filter's
  };
  for (const TCase& c : cases) {
    dialogs_.SaveAnswers.push_back(
        IUserDialogs::TSaveAnswer{dir.filePath(c.answer).toStdString(), c.filter});
    Action("AlsBildspeichern1")->trigger();
    const std::string written = ReadFileBytes(dir.filePath(c.written).toStdString());
    EXPECT_EQ(WithoutDate(written), WithoutDate(PictureOf(part, true, c.format))) << c.answer;
    EXPECT_FALSE(written.empty()) << c.answer;
  }
  EXPECT_EQ(dialogs_.Filters.back(), kPictureFilter);
  EXPECT_TRUE(dialogs_.Errors.empty());
  // The selection is the window's as before.
  EXPECT_TRUE(part.Options().ShowSelection);
}

TEST_F(Pictures, SaveOffersTheDocumentsNameWithThePicturesExtension) {
  Action("AlsBildspeichern1")->trigger();  // cancelled: nothing written, nothing said
  EXPECT_EQ(dialogs_.DefaultNames.back(), "Unbenannt.png");
  EXPECT_TRUE(dialogs_.Errors.empty());
  QTemporaryDir dir;
  const std::string path = dir.filePath("sortieren.str").toStdString();
  ASSERT_FALSE(SaveStructureFile(*WorkedExample(), path));
  dialogs_.FileAnswers.push_back(path);
  Action("Struktogrammladen1")->trigger();
  Action("AlsBildspeichern1")->trigger();
  EXPECT_EQ(dialogs_.DefaultNames.back(), "sortieren.png");
  Action("Neu1")->trigger();
  Action("AlsBildspeichern1")->trigger();
  EXPECT_EQ(dialogs_.DefaultNames.back(), "Unbenannt.png");
}

TEST_F(Pictures, SaveIntoAFolderThatIsMissingSaysSoAndWritesNothing) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("fehlt/bild.png").toStdString();
  dialogs_.SaveAnswers.push_back(IUserDialogs::TSaveAnswer{path, 0});
  Action("AlsBildspeichern1")->trigger();
  ASSERT_EQ(dialogs_.Errors.size(), 1u);
  EXPECT_EQ(dialogs_.Errors[0],
            "Datei " + path + " kann nicht erstellt werden: der Ordner existiert nicht.");
}

// A picture that cannot be written whole (here the limit of a file's size, as the system sets
// it) names the cause, and the file is not left half-written.
TEST_F(Pictures, ASaveThatFailsWhileWritingNamesTheCause) {
  Load("B r\n  A a\n  A b\n");
  QTemporaryDir dir;
  const std::string path = dir.filePath("bild.svg").toStdString();
  dialogs_.SaveAnswers.push_back(IUserDialogs::TSaveAnswer{path, 1});
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  struct rlimit small = saved;
  small.rlim_cur = 100;
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  Action("AlsBildspeichern1")->trigger();
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(dialogs_.Errors,
            std::vector<std::string>{"Stream-Schreibfehler: die Datei wird zu groß."});
  EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

TEST_F(Pictures, CopyPutsAPngImageAndSvgOnTheClipboard) {
  Load("B r\n  A x := 1\n  I x > 0\n    B Ja-Block\n      A y\n    B Nein-Block\n");
  Select(Whole(), Path("/1"));
  QGuiApplication::clipboard()->clear();
  Action("AlsBildkopieren1")->trigger();
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->hasFormat("image/png"));
  EXPECT_TRUE(data->hasFormat("image/svg+xml"));
  EXPECT_EQ(data->data("image/png").toStdString(), PictureOf(Whole(), true, TPictureFormat::Png));
  EXPECT_EQ(data->data("image/svg+xml").toStdString(),
            PictureOf(Whole(), true, TPictureFormat::Svg));
  EXPECT_TRUE(data->hasImage());
  const QImage image = qvariant_cast<QImage>(data->imageData());
  QImage png;
  ASSERT_TRUE(png.loadFromData(data->data("image/png"), "PNG"));
  EXPECT_EQ(image.size(), png.size());
  EXPECT_TRUE(dialogs_.Errors.empty());
}

// ---- The two ways to print ----

TEST_F(Pictures, ThePreviewsWayIsRememberedForPrinting) {
  StorePrintMode(TPrintMode::FitOnOnePage);
  editor_->Document().ReplaceDocument(MixedTree(300, 5, 2));
  QTemporaryDir dir;
  const std::string preview = dir.filePath("vorschau.pdf").toStdString();
  printer_.PreviewChoice = TPrintMode::OriginalSizeOnPages;
  printer_.PreviewToPdf = preview;
  Action("Druckvorschau1")->trigger();
  ASSERT_EQ(printer_.PreviewShown.size(), 1u);
  EXPECT_EQ(printer_.PreviewShown[0], TPrintMode::FitOnOnePage);  // the default at first
  EXPECT_GT(PdfPages(ReadFileBytes(preview)), 1);
  EXPECT_EQ(StoredPrintMode(), TPrintMode::OriginalSizeOnPages);

  // "Drucken" prints the way chosen; the next preview starts with it.
  const std::string pages = dir.filePath("seiten.pdf").toStdString();
  printer_.PrintToPdf = pages;
  Action("Drucken2")->trigger();
  EXPECT_EQ(PdfPages(ReadFileBytes(pages)), PdfPages(ReadFileBytes(preview)));
  printer_.PreviewChoice = TPrintMode::FitOnOnePage;
  Action("Druckvorschau1")->trigger();
  EXPECT_EQ(printer_.PreviewShown[1], TPrintMode::OriginalSizeOnPages);
  const std::string one = dir.filePath("eine.pdf").toStdString();
  printer_.PrintToPdf = one;
  Action("Drucken2")->trigger();
  EXPECT_EQ(PdfPages(ReadFileBytes(one)), 1);
  EXPECT_TRUE(dialogs_.Errors.empty());
  EXPECT_TRUE(Whole().Options().ShowSelection);
}

TEST(PrintPreview, OffersTheTwoWaysAndRepaintsInTheWayChosen) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  std::vector<TPrintMode> painted;
  TPrintPreview preview(&printer, TPrintMode::FitOnOnePage, [&](QPrinter&, TPrintMode mode) {
    painted.push_back(mode);
    return true;
  });
  QComboBox* choice = preview.ModeChoice();
  ASSERT_EQ(choice->count(), 2);
  EXPECT_EQ(choice->itemText(0), "Auf eine Seite verkleinern");
  EXPECT_EQ(choice->itemText(1), "In Originalgröße auf mehrere Seiten");
  EXPECT_EQ(choice->currentIndex(), 0);
  preview.show();
  QApplication::processEvents();
  EXPECT_TRUE(choice->isVisible());
  // The user picks the second way.
  choice->setCurrentIndex(1);
  emit choice->activated(1);
  EXPECT_EQ(preview.Mode(), TPrintMode::OriginalSizeOnPages);
  ASSERT_FALSE(painted.empty());
  EXPECT_EQ(painted.back(), TPrintMode::OriginalSizeOnPages);
  EXPECT_FALSE(preview.Failed());
}

TEST(PrintPreview, APrintoutThatCannotBeginIsReported) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  TPrintPreview preview(&printer, TPrintMode::OriginalSizeOnPages,
                        [&](QPrinter&, TPrintMode) { return false; });
  EXPECT_EQ(preview.ModeChoice()->currentIndex(), 1);
  preview.SetMode(TPrintMode::FitOnOnePage);
  EXPECT_GT(preview.Paintings(), 0);
  EXPECT_TRUE(preview.Failed());
}

}  // namespace
}  // namespace velmora::testing
