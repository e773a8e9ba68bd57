// The editor's pictures and printouts: "Als Bild speichern …", "Als Bild kopieren",
// "Druckvorschau …" with its two ways to print, remembered for "Drucken".
#include <sys/resource.h>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QPrintPreviewWidget>
#include <QScreen>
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
#include "ui/picture_choice_dialog.h"
#include "ui/picture_commands.h"
#include "ui/print_preview.h"

namespace velmora::testing {
namespace {

using Pictures = TEditorTest;

// A PDF without the second it was made in.
std::string WithoutDate(std::string bytes) {
  // Cuts from the key up to the closing parenthesis, which itself stays: "/CreationDate (D:1)"
  // becomes ")". Bytes without this key, such as those of a PNG or SVG, come back unchanged, so
  // one comparison serves the three formats.
  const size_t at = bytes.find("/CreationDate (");
  if (at != std::string::npos) bytes.erase(at, bytes.find(')', at) - at);
  return bytes;
}

// The picture the window shows, as the export writes it.
std::string PictureOf(TForm1& window, bool flowchart, TPictureFormat format) {
  TPictureOptions picture;
  picture.Format = format;
  std::string bytes;
  // The picture arrives in pieces that are joined here; returning true tells the writer that a
  // piece was taken. Everything but the format keeps its default, so the commands are measured
  // against the plain export.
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
    // The search text also matches "/Type /Pages", the node that groups the pages. Comparing 12
    // characters, one more than the search text has, sorts it out: a file with one such node and
    // two page objects gives 2.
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
  EXPECT_TRUE(dialogs_.TallPictureQuestions.empty());  // a picture that common programs open
  // The selection is the window's as before.
  EXPECT_TRUE(part.Options().ShowSelection);
}

// "Als Bild speichern …" asks how large the picture is (the screen's size, twice that, 300 dpi
// for paper) and, for a flowchart, whether the editing aids stay out; the choice is offered
// again next time. Cancelled, nothing is written.
TEST_F(Pictures, SaveOffersASizeForPaperAndAPictureWithoutEditingAids) {
  Load("B r\n  B Teil\n    A a\n    A b\n  A c\n");
  QTemporaryDir dir;
  auto save = [&](const char* name, std::optional<TPictureChoice> choice) {
    dialogs_.SaveAnswers.push_back(IUserDialogs::TSaveAnswer{dir.filePath(name).toStdString(), 0});
    dialogs_.PictureChoices.push_back(choice);
    Action("AlsBildspeichern1")->trigger();
    return QImage(dir.filePath(name));
  };
  const QImage screen = save("bildschirm.png", TPictureChoice{1, false});
  ASSERT_FALSE(screen.isNull());
  const QImage twice = save("doppelt.png", TPictureChoice{2, false});
  const QImage paper = save("papier.png", TPictureChoice{kPageScale, false});
  EXPECT_NEAR(twice.width(), 2 * screen.width(), 2);
  EXPECT_NEAR(paper.width(), kPageScale * screen.width(), 4);
  EXPECT_NEAR(paper.height(), kPageScale * screen.height(), 4);
  EXPECT_TRUE(save("nichts.png", std::nullopt).isNull());
  const QImage clean = save("ohne.png", TPictureChoice{1, true});
  EXPECT_EQ(clean.size(), screen.size());
  EXPECT_NE(clean, screen) << "the dotted frames and the tint are gone";
  // Offered again as chosen last; a Struktogramm offers no aids to leave out.
  dialogs_.SaveAnswers.push_back(IUserDialogs::TSaveAnswer{dir.filePath("x.png").toStdString(), 0});
  Action("Struktogramm1")->trigger();
  Action("AlsBildspeichern1")->trigger();
  EXPECT_EQ(dialogs_.PictureChoiceFlowcharts, (std::vector<bool>{true, true, true, true, true, false}));
  const QImage strukt = QImage(dir.filePath("x.png"));
  EXPECT_FALSE(strukt.isNull());

  TPictureChoiceDialog dialog(TPictureChoice{kPageScale, true}, true);
  EXPECT_TRUE(dialog.PageSize()->isChecked());
  EXPECT_TRUE(dialog.WithoutAids()->isChecked());
  dialog.DoubleSize()->setChecked(true);
  EXPECT_EQ(dialog.Choice().Scale, 2);
  EXPECT_TRUE(dialog.Choice().WithoutEditingAids);
  TPictureChoiceDialog struktogramm(TPictureChoice{1, true}, false);
  EXPECT_TRUE(struktogramm.ScreenSize()->isChecked());
  EXPECT_FALSE(struktogramm.WithoutAids()->isEnabled());
  EXPECT_FALSE(struktogramm.Choice().WithoutEditingAids);
}

// 1280065 as "1.280.065".
std::string Grouped(long long n) {
  std::string digits = std::to_string(n);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ".");
  return digits;
}

// The rows of a PNG file, from its header.
uint32_t PngRows(const std::string& path) {
  const std::string b = ReadFileBytes(path);
  if (b.size() < 24) return 0;
  uint32_t rows = 0;
  for (int i = 20; i < 24; ++i) rows = rows << 8 | static_cast<unsigned char>(b[i]);
  return rows;
}

// A PNG taller than common programs open: the editor says so and offers it in parts before it
// writes anything.
TEST_F(Pictures, ATallPngIsOfferedInPartsBeforeAnythingIsWritten) {
  Doc().ReplaceDocument(LongSequence(40000));
  TPictureOptions png;
  const TPictureResult size =
      DiagramPictureSize(*Whole().ShownBlock(), Whole().Options(), true, png);
  ASSERT_GT(size.Height, 1'000'000);
  ASSERT_LE(size.Height, 2'000'000);
  QTemporaryDir dir;
  const std::string path = dir.filePath("bild.png").toStdString();
  const std::string question = "Das Bild wird " + Grouped(size.Height) +
                               " Pixel hoch. Viele Programme öffnen kein PNG-Bild mit mehr als "
                               "1.000.000 Zeilen.\n\nSoll es in 2 Teilen zu höchstens 1.000.000 "
                               "Zeilen gespeichert werden (bild-1.png bis bild-2.png)?";
  const auto entries = [&] {
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  };

  dialogs_.SaveAnswers.push_back(IUserDialogs::TSaveAnswer{path, 0});
  dialogs_.TallPictureAnswers.push_back(TTallPictureChoice::Cancel);
  Action("AlsBildspeichern1")->trigger();
  EXPECT_EQ(dialogs_.TallPictureQuestions, std::vector<std::string>{question});
  EXPECT_TRUE(entries().isEmpty());

  dialogs_.SaveAnswers.push_back(IUserDialogs::TSaveAnswer{path, 0});
  dialogs_.TallPictureAnswers.push_back(TTallPictureChoice::Parts);
  Action("AlsBildspeichern1")->trigger();
  EXPECT_EQ(entries(), QStringList({"bild-1.png", "bild-2.png"}));
  EXPECT_EQ(PngRows(dir.filePath("bild-1.png").toStdString()), 1'000'000u);
  EXPECT_EQ(PngRows(dir.filePath("bild-2.png").toStdString()), size.Height - 1'000'000);
  EXPECT_TRUE(dialogs_.Errors.empty());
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
  // The suggestion takes the name of the loaded file and exchanges ".str" for the picture's
  // extension.
  Action("AlsBildspeichern1")->trigger();
  EXPECT_EQ(dialogs_.DefaultNames.back(), "sortieren.png");
  // A new document must forget the name of the file loaded before it.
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
  // Emptied first, so the formats found afterwards can only come from the command.
  QGuiApplication::clipboard()->clear();
  Action("AlsBildkopieren1")->trigger();
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->hasFormat("image/png"));
  EXPECT_TRUE(data->hasFormat("image/svg+xml"));
  // The picture shows the whole block of the window, although just one element is selected.
  EXPECT_EQ(data->data("image/png").toStdString(), PictureOf(Whole(), true, TPictureFormat::Png));
  EXPECT_EQ(data->data("image/svg+xml").toStdString(),
            PictureOf(Whole(), true, TPictureFormat::Svg));
  EXPECT_TRUE(data->hasImage());
  const QImage image = qvariant_cast<QImage>(data->imageData());
  QImage png;
  // The clipboard also offers a ready image for programs that do not ask for PNG data. Decoding
  // the PNG gives the size that image must have.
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
  // Records the mode of each painting. Only the last entry is compared later, because the number
  // of repaints is not fixed.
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
  // setCurrentIndex does not emit activated, which Qt reserves for a choice by the user, so the
  // signal is sent by hand.
  emit choice->activated(1);
  EXPECT_EQ(preview.Mode(), TPrintMode::OriginalSizeOnPages);
  ASSERT_FALSE(painted.empty());
  EXPECT_EQ(painted.back(), TPrintMode::OriginalSizeOnPages);
  EXPECT_FALSE(preview.Failed());
}

// The preview opens at a size that shows a whole page, not as a strip above a tiny page.
TEST(PrintPreview, OpensTallEnoughToShowAWholePage) {
  const QSize room(1200, 900);
  const QSize a4 = PreviewSize(room, QSizeF(595, 842), 300);
  EXPECT_EQ(a4.height(), 765);
  EXPECT_NEAR(a4.width(), (765 - 80) * 595 / 842 + 60, 1);
  EXPECT_EQ(PreviewSize(room, QSizeF(842, 595), 300).width(), 1029);  // landscape, wider
  EXPECT_EQ(PreviewSize(room, QSizeF(595, 842), 700).width(), 700);   // the tools' width
  EXPECT_EQ(PreviewSize(QSize(400, 900), QSizeF(595, 842), 300).width(), 400);  // the room's
  EXPECT_EQ(PreviewSize(QSize(400, 900), QSizeF(595, 842), 500).width(), 500);

  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  TPrintPreview preview(&printer, TPrintMode::FitOnOnePage, [&](QPrinter&, TPrintMode) {
    return true;
  });
  const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
  EXPECT_GE(preview.height(), screen.height() * 3 / 4);
  preview.show();
  QApplication::processEvents();
  auto* widget = preview.findChild<QPrintPreviewWidget*>();
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(widget->zoomMode(), QPrintPreviewWidget::FitInView);
}

TEST(PrintPreview, APrintoutThatCannotBeginIsReported) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  TPrintPreview preview(&printer, TPrintMode::OriginalSizeOnPages,
                        [&](QPrinter&, TPrintMode) { return false; });
  EXPECT_EQ(preview.ModeChoice()->currentIndex(), 1);
  // Changing the mode makes the preview paint again, so the failing callback runs although the
  // window is never shown.
  preview.SetMode(TPrintMode::FitOnOnePage);
  // Makes sure that the failure reported next comes from a real attempt to paint.
  EXPECT_GT(preview.Paintings(), 0);
  EXPECT_TRUE(preview.Failed());
}

}  // namespace
}  // namespace velmora::testing
