#include "ui/main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDockWidget>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrinter>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#ifndef QT_NO_SESSIONMANAGER
#include <QSessionManager>
#endif
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

#include "document/command_guard.h"
#include "document/recovery/recovery_keeper.h"
#include "document/recovery/recovery_store.h"
#include "document/view_place.h"
#include "document/zoom.h"
#include "export/pascal_export.h"
#include "model/encoding.h"
#include "model/file_io.h"
#include "pascal/pascal_import.h"
#include "ui/diagram_renderer.h"
#include "ui/diagram_window.h"
#include "ui/element_kinds.h"
#include "ui/export_command.h"
#include "ui/help_window.h"
#include "ui/interface_language.h"
#include "ui/menu_access_keys.h"
#include "ui/picture_commands.h"
#include "ui/recent_files.h"
#include "ui/run_control.h"
#include "ui/settings_keys.h"
#include "ui/source_panel.h"
#include "ui/window_arrangement.h"

namespace velmora {

namespace {
const char* const kPrinterFailure =
    QT_TRANSLATE_NOOP("velmora::TForm2", "Der Drucker kann nicht benutzt werden");
}  // namespace

void TForm2::RestoreWindowPlace() {
  const QSettings settings;
  if (restoreGeometry(settings.value(QLatin1String(setting::kWindowGeometry)).toByteArray())) {
    restoreState(settings.value(QLatin1String(setting::kWindowState)).toByteArray());
    return;
  }
  // The first run: the design size, grown to most of the screen, in the middle of it.
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect room = screen->availableGeometry();
  const QSize size(std::max(width(), room.width() * 4 / 5),
                   std::max(height(), room.height() * 4 / 5));
  resize(size);
  move(room.center() - QPoint(size.width() / 2, size.height() / 2));
}

TForm2::TForm2(IUserDialogs& dialogs, IPrinterSetup& printerSetup, IDiagramRenderer& renderer,
               const std::vector<std::string>& arguments)
    : dialogs_(dialogs),
      printer_setup_(printerSetup),
      renderer_(renderer),
      document_(*this, dialogs) {
  setWindowTitle(QStringLiteral("Velmora"));
  setObjectName(QStringLiteral("Form2"));
  move(222, 146);
  resize(803, 470);
  frame_ = new QMdiArea(this);
  frame_->setObjectName(QStringLiteral("Frame"));
  frame_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  frame_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // A block window opened beside a maximized one leaves that one as it is.
  frame_->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
  setCentralWidget(frame_);
  connect(frame_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
    if (!sub) return;
    auto* window = qobject_cast<TForm1*>(sub->widget());
    if (window && std::find(windows_.begin(), windows_.end(), window) != windows_.end()) {
      last_active_ = window;
      ZoomChanged(window);
      UpdateToolBarStates();
    }
  });
  BuildSourcePanel();
  BuildMenus();
  BuildToolBar();
  document_.SetStateListener([this] { DocumentStateChanged(); });
  document_.SetHistoryListener([this] { UpdateHistoryItems(); });
#ifndef QT_NO_SESSIONMANAGER
  connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
    if (!CommitData(manager.allowsInteraction())) manager.cancel();
  });
#endif
  GiveAccessKeys(*menuBar());
  zoom_label_ = new QLabel(this);
  zoom_label_->setObjectName(QStringLiteral("ZoomLabel"));
  statusBar()->addPermanentWidget(zoom_label_);
  // The status bar comes below the design size: the diagram windows keep their room.
  resize(width(), height() + statusBar()->sizeHint().height());
  RestoreWindowPlace();
  // FormCreate: the first document.
  document_.Create(arguments);
  run_control_ = new TRunControl(*this);
  BuildWindowMenu();
  BuildHelpMenu();
  GiveAccessKeys(*menuBar());  // the run's menu came after the others
  // The view of the last run.
  SetView(QSettings().value(QLatin1String(setting::kFlowchartView), true).toBool());
  SetHighContrast(QSettings().value(QLatin1String(setting::kHighContrast), false).toBool());
  SetDinSymbols(QSettings().value(QLatin1String(setting::kDinSymbols), false).toBool());
  RememberDocumentFile();
  UpdateTitle();
  UpdateHistoryItems();
}

void TForm2::UpdateHistoryItems() {
  undo_->setEnabled(document_.CanUndo());
  redo_->setEnabled(document_.CanRedo());
}

TForm2::~TForm2() {
  QSettings settings;
  settings.setValue(QLatin1String(setting::kWindowGeometry), saveGeometry());
  settings.setValue(QLatin1String(setting::kWindowState), saveState());
  if (TForm1* whole = shown_ ? WholeProgramWindow() : nullptr; whole && whole->parentWidget()) {
    settings.setValue(QLatin1String(setting::kWholeWindowMaximized),
                      whole->parentWidget()->isMaximized());
  }
  // A run holds on to the tree; it goes first.
  delete run_control_;
  run_control_ = nullptr;
  // The diagram windows leave the list as they go; they must go while the list still exists.
  delete frame_;
  frame_ = nullptr;
}

void TForm2::BuildMenus() {
  auto item = [this](QMenu* menu, const QString& caption, const char* name, auto handler,
                     QKeySequence shortcut = {}) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty()) a->setShortcut(shortcut);
    connect(a, &QAction::triggered, this, [this, handler] { RunGuarded(dialogs_, handler); });
    return a;
  };
  // Items that act on the active diagram window's selection or zoom are enabled as they can act.
  auto needing = [this](QAction* a, TCommandNeed need) {
    command_states_.Add(a, need);
    return a;
  };
  QMenu* datei = menuBar()->addMenu(tr("&Datei"));
  item(
      datei, tr("&Neu"), "Neu1", [this] { Neu1Click(); }, QKeySequence(Qt::CTRL | Qt::Key_N));
  datei->addSeparator();
  item(
      datei, tr("Flussdiagramm &laden"), "Struktogrammladen1",
      [this] { Struktogrammladen1Click(); }, QKeySequence(Qt::CTRL | Qt::Key_O));
  item(
      datei, tr("Flussdiagramm &speichern"), "Struktogrammspeichern1",
      [this] { Struktogrammspeichern1Click(); }, QKeySequence(Qt::CTRL | Qt::Key_S));
  item(
      datei, tr("Speichern &unter …"), "Speichernunter1", [this] { Speichernunter1Click(); },
      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  QMenu* recent = datei->addMenu(tr("&Zuletzt geöffnet"));
  recent->setObjectName(QStringLiteral("Zuletztgeoeffnet1"));
  auto fillRecent = [this, recent] {
    FillRecentFilesMenu(*recent,
                        [this](const QString& path) { OpenStructureFile(path.toStdString()); });
  };
  fillRecent();
  connect(datei, &QMenu::aboutToShow, this, fillRecent);
  datei->addSeparator();
  // Strg+C copies the selected element, as in every other program; the whole document as Pascal
  // text has Strg+Umschalt+C.
  item(
      datei, tr("In Zwischenablage &kopieren"), "InZwischenablage1",
      [this] { InZwischenablage1Click(); }, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  item(
      datei, tr("Aus Zwischenablage &einfügen"), "AusZwischenablageeinfgen1",
      [this] { AusZwischenablageeinfgen1Click(); }, QKeySequence(Qt::CTRL | Qt::Key_Insert));
  datei->addSeparator();
  item(datei, tr("E&xportieren"), "Exportieren1", [this] { Exportieren1Click(); });
  item(datei, tr("Als B&ild speichern …"), "AlsBildspeichern1",
       [this] { AlsBildspeichern1Click(); });
  item(
      datei, tr("&Drucken"), "Drucken2", [this] { Drucken2Click(); },
      QKeySequence(Qt::CTRL | Qt::Key_P));
  item(datei, tr("Druck&vorschau …"), "Druckvorschau1", [this] { Druckvorschau1Click(); });
  datei->addSeparator();
  item(datei, tr("Programm &beenden"), "Programmbeenden1", [this] { Programmbeenden1Click(); });

  QMenu* bearbeiten = menuBar()->addMenu(tr("&Bearbeiten"));
  undo_ = item(
      bearbeiten, tr("&Rückgängig"), "Rckgngig1", [this] { Rckgngig1Click(); },
      QKeySequence(Qt::CTRL | Qt::Key_Z));
  redo_ = item(bearbeiten, tr("&Wiederholen"), "Wiederholen1", [this] { Wiederholen1Click(); });
  redo_->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  bearbeiten->addSeparator();
  needing(
      item(
          bearbeiten, tr("Aus&schneiden"), "Ausschneiden1",
          [this] { OnActiveWindow(&TForm1::Ausschneiden); }, QKeySequence(Qt::CTRL | Qt::Key_X)),
      TCommandNeed::Deletable);
  needing(
      item(
          bearbeiten, tr("Element &kopieren"), "Elementkopieren1",
          [this] { OnActiveWindow(&TForm1::ElementKopieren); }, QKeySequence(Qt::CTRL | Qt::Key_C)),
      TCommandNeed::Selection);
  needing(item(
              bearbeiten, tr("&Einfügen"), "Einfgen1",
              [this] { OnActiveWindow(&TForm1::ElementEinfuegen); },
              QKeySequence(Qt::CTRL | Qt::Key_V)),
          TCommandNeed::PasteTarget);
  item(bearbeiten, tr("Als &Bild kopieren"), "AlsBildkopieren1",
       [this] { AlsBildkopieren1Click(); });
  bearbeiten->addSeparator();
  // Moving the selected element by keyboard, as dragging moves it.
  const struct {
    const char* caption;
    const char* name;
    TKey key;
    Qt::Key arrow;
    TCommandNeed need;
  } moves[] = {
      {QT_TR_NOOP("Nach &oben verschieben"), "Nachobenverschieben1", TKey::MoveUp, Qt::Key_Up,
       TCommandNeed::MovableUp},
      {QT_TR_NOOP("Nach &unten verschieben"), "Nachuntenverschieben1", TKey::MoveDown, Qt::Key_Down,
       TCommandNeed::MovableDown},
      {QT_TR_NOOP("Aus dem Block &heraus"), "AusdemBlockherausverschieben1", TKey::MoveOut,
       Qt::Key_Left, TCommandNeed::MovableOut},
      {QT_TR_NOOP("In den Block &davor"), "IndenBlockdavorverschieben1", TKey::MoveIn,
       Qt::Key_Right, TCommandNeed::MovableIn},
  };
  for (const auto& move : moves) {
    needing(item(
                bearbeiten, tr(move.caption), move.name,
                [this, key = move.key] {
                  if (TForm1* window = ActiveDiagramWindow()) window->Input().FormKeyDown(key);
                },
                QKeySequence(Qt::ALT | move.arrow)),
            move.need);
  }
  bearbeiten->addSeparator();
  for (const TEditorKind& k : EditorKinds()) {
    if (k.Menu.SeparatorBefore) bearbeiten->addSeparator();
    needing(item(
                bearbeiten, KindText(k.Menu.Caption), k.Menu.Name,
                [this, kind = k.Kind] { ButtonClick(kind); }, InsertShortcut(k.Kind)),
            TCommandNeed::Selection);
  }

  QMenu* ansicht = menuBar()->addMenu(tr("&Ansicht"));
  needing(item(ansicht, tr("&Block vergrößern/verkleinern"), "Blockvergrern1",
               [this] { Blockvergrern1Click(); }),
          TCommandNeed::BlockSelection);
  needing(item(ansicht, tr("Block in neuem &Fenster anzeigen"), "BlockinneuemFensteranzeigen1",
               [this] { BlockinneuemFensteranzeigen1Click(); }),
          TCommandNeed::BlockSelection);
  ansicht->addSeparator();
  needing(item(
              ansicht, tr("&Vergrößern"), "Vergrern1", [this] { ZoomIn1Click(); },
              QKeySequence(Qt::CTRL | Qt::Key_Plus)),
          TCommandNeed::ZoomIn)
      ->setShortcuts(
          {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
  needing(item(
              ansicht, tr("Ver&kleinern"), "Verkleinern1", [this] { ZoomOut1Click(); },
              QKeySequence(Qt::CTRL | Qt::Key_Minus)),
          TCommandNeed::ZoomOut);
  needing(item(
              ansicht, tr("&Originalgröße"), "Originalgre1", [this] { ZoomNormal1Click(); },
              QKeySequence(Qt::CTRL | Qt::Key_0)),
          TCommandNeed::OtherZoom);
  ansicht->addSeparator();
  struktogramm_item_ =
      item(ansicht, tr("&Struktogramm"), "Struktogramm1", [this] { Struktogramm1Click(); });
  flussdiagramm_item_ =
      item(ansicht, tr("F&lussdiagramm"), "Flussdiagramm1", [this] { Flussdiagramm1Click(); });
  struktogramm_item_->setCheckable(true);
  flussdiagramm_item_->setCheckable(true);
  flussdiagramm_item_->setChecked(true);
  ansicht->addSeparator();
  high_contrast_item_ = item(ansicht, tr("&Hoher Kontrast"), "HoherKontrast1",
                             [this] { SetHighContrast(high_contrast_item_->isChecked()); });
  high_contrast_item_->setCheckable(true);
  din_item_ = item(ansicht, tr("Sinnbilder nach &DIN"), "SinnbildernachDIN1",
                   [this] { SetDinSymbols(din_item_->isChecked()); });
  din_item_->setCheckable(true);
  // Each language under its own name, whatever the interface speaks.
  QMenu* languages = ansicht->addMenu(tr("S&prache"));
  languages->setObjectName(QStringLiteral("Sprache1"));
  auto* language_group = new QActionGroup(languages);
  const struct {
    const char* name;
    const char* object;
    TLanguage language;
  } kLanguages[] = {{"&Deutsch", "Deutsch1", TLanguage::German},
                    {"&English", "English1", TLanguage::English}};
  for (const auto& l : kLanguages) {
    QAction* a = languages->addAction(QString::fromLatin1(l.name));
    a->setObjectName(QLatin1String(l.object));
    a->setCheckable(true);
    a->setChecked(ChosenLanguage() == l.language);
    language_group->addAction(a);
    connect(a, &QAction::triggered, this,
            [this, language = l.language] { ChooseLanguage(language); });
  }
  ansicht->addSeparator();
  QAction* source = source_dock_->toggleViewAction();
  source->setText(tr("&Quelltext"));
  source->setObjectName(QStringLiteral("Quelltext1"));
  ansicht->addAction(source);
  for (QMenu* menu : {bearbeiten, ansicht}) {
    command_states_.Follow(menu, [this] { return ActiveDiagramWindow(); });
  }
}

// Lets menu items name a TForm1 method directly, with the check for a missing window in one place.
void TForm2::OnActiveWindow(void (TForm1::*command)()) {
  if (TForm1* window = ActiveDiagramWindow()) (window->*command)();
}

void TForm2::BuildToolBar() {
  tool_bar_ = addToolBar(tr("Werkzeuge"));
  tool_bar_->setObjectName(QStringLiteral("ToolBar"));
  tool_bar_->setMovable(false);
  tool_bar_->setFloatable(false);
  tool_bar_->setFixedHeight(35);
  tool_bar_->setIconSize(QSize(50, 25));
  tool_bar_->setContextMenuPolicy(Qt::PreventContextMenu);
  auto button = [this](const TEditorKind::TButton& shown, const TEditorKind& k,
                       std::vector<QAction*>& set) {
    if (!*shown.Name) return;
    auto* b = new QToolButton(tool_bar_);
    b->setObjectName(QString::fromLatin1(shown.Name));
    b->setIcon(ToolBarPicture(shown.Picture));
    b->setIconSize(QSize(50, 25));
    b->setFixedSize(k.ButtonWidth, 31);
    b->setAutoRaise(false);
    if (*shown.Hint) b->setToolTip(KindText(shown.Hint));
    // A screen reader names each button by the kind it inserts.
    b->setAccessibleName(ButtonName(k));
    connect(b, &QToolButton::clicked, this,
            [this, kind = k.Kind] { RunGuarded(dialogs_, [&] { ButtonClick(kind); }); });
    QAction* shownButton = tool_bar_->addWidget(b);
    set.push_back(shownButton);
    OfferOnToolBar(shownButton, TCommandNeed::Selection);
  };
  for (const TEditorKind& k : EditorKinds()) button(k.FlowchartButton, k, flowchart_set_);
  for (const TEditorKind& k : EditorKinds()) button(k.StruktogrammButton, k, struktogramm_set_);
  for (QAction* a : struktogramm_set_) a->setVisible(false);
}

void TForm2::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // A window gets a show event each time it is shown again, so shown_ limits FormShow to the
  // first. The first diagram window is made here and not in the constructor, because
  // CreateForBlock sizes it from the frame.
  if (!shown_) {
    shown_ = true;
    FormShow();
  }
}

void TForm2::keyPressEvent(QKeyEvent* event) {
  if (run_control_ && run_control_->TakeKey(*event)) return;
  TForm1* window = ActiveDiagramWindow();
  bool handled = false;
  if (window) {
    RunGuarded(dialogs_, [&] { handled = window->FormKeyDown(event->key(), event->modifiers()); });
  }
  if (handled) {
    event->accept();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void TForm2::FormShow() {
  auto* whole = static_cast<TForm1*>(document_.CreateWholeProgramWindow());
  whole->SetClosable(false);
  if (QWidget* frame = whole->parentWidget()) {
    // It cannot close: its frame offers no close button (one that only minimized it). The
    // styles draw that button with the frame's menu, which goes too.
    frame->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowMinMaxButtonsHint);
    if (QSettings().value(QLatin1String(setting::kWholeWindowMaximized), false).toBool()) {
      frame->showMaximized();
    } else {
      frame->show();
    }
  }
}

void TForm2::BuildWindowMenu() {
  QMenu* fenster = menuBar()->addMenu(tr("&Fenster"));
  fenster->setObjectName(QStringLiteral("Fenster"));
  auto item = [this, fenster](const QString& caption, const char* name, auto handler,
                              QList<QKeySequence> shortcuts = {}) {
    QAction* a = fenster->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcuts(shortcuts);
    connect(a, &QAction::triggered, this, [this, handler] { RunGuarded(dialogs_, handler); });
    return a;
  };
  item(tr("Überlappend"), "Ueberlappend1", [this] { frame_->cascadeSubWindows(); });
  item(tr("Nebeneinander"), "Nebeneinander1", [this] { ArrangeWindows(true); });
  item(tr("Untereinander"), "Untereinander1", [this] { ArrangeWindows(false); });
  fenster->addSeparator();
  item(tr("Nächstes Fenster"), "NaechstesFenster1", [this] { frame_->activateNextSubWindow(); },
       {QKeySequence(Qt::CTRL | Qt::Key_F6), QKeySequence(Qt::CTRL | Qt::Key_Tab)});
  item(tr("Vorheriges Fenster"), "VorherigesFenster1",
       [this] { frame_->activatePreviousSubWindow(); },
       {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6)});
  command_states_.Add(item(tr("Fenster schließen"), "Fensterschliessen1",
                           [this] { CloseActiveWindow(); }, {QKeySequence(Qt::CTRL | Qt::Key_F4)}),
                      TCommandNeed::ClosableWindow);
  fenster->addSeparator();
  connect(fenster, &QMenu::aboutToShow, this, [this, fenster] { FillWindowList(*fenster); });
  command_states_.Follow(fenster, [this] { return ActiveDiagramWindow(); });
}

void TForm2::BuildHelpMenu() {
  QMenu* hilfe = menuBar()->addMenu(tr("&Hilfe"));
  hilfe->setObjectName(QStringLiteral("Hilfe"));
  QAction* manual = hilfe->addAction(tr("&Anleitung"));
  manual->setObjectName(QStringLiteral("Anleitung1"));
  manual->setShortcut(QKeySequence(Qt::Key_F1));
  connect(manual, &QAction::triggered, this, [this] { ShowManual(); });
  hilfe->addSeparator();
  QAction* about = hilfe->addAction(tr("Über &Velmora"));
  about->setObjectName(QStringLiteral("UeberVelmora1"));
  connect(about, &QAction::triggered, this, [this] { ShowAbout(); });
}

void TForm2::ShowManual() {
  if (!manual_) manual_ = new THelpWindow(this);
  manual_->show();
  manual_->raise();
  manual_->activateWindow();
}

void TForm2::ShowAbout() {
  // Not modal: it waits for nothing the editor does.
  auto* box =
      new QMessageBox(QMessageBox::NoIcon, tr("Über Velmora"), AboutText(), QMessageBox::Ok, this);
  box->setObjectName(QStringLiteral("UeberVelmora"));
  box->setTextFormat(Qt::RichText);
  box->setIconPixmap(QIcon(QStringLiteral(":/app/velmora.svg")).pixmap(64, 64));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setModal(false);
  box->show();
}

void TForm2::FillWindowList(QMenu& menu) {
  for (QAction* a : window_items_) {
    menu.removeAction(a);
    a->deleteLater();
  }
  window_items_.clear();
  TForm1* active = ActiveDiagramWindow();
  int number = 0;
  for (TForm1* window : windows_) {
    ++number;
    const QString caption = QString::fromStdString(Cp1252ToUtf8(window->Caption()));
    // The number is the item's access key, as the list of windows has it everywhere.
    QString label =
        number < 10 ? QStringLiteral("&%1 ").arg(number) : QStringLiteral("%1 ").arg(number);
    label += caption.isEmpty() ? tr("(ohne Titel)")
                               : QString(caption).replace(QLatin1Char('&'), QStringLiteral("&&"));
    QAction* a = menu.addAction(label);
    a->setObjectName(QStringLiteral("FensterListe%1").arg(number));
    a->setCheckable(true);
    a->setChecked(window == active);
    connect(a, &QAction::triggered, this, [this, window] {
      // The window may have gone since the menu was made.
      if (std::find(windows_.begin(), windows_.end(), window) == windows_.end()) return;
      if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
        if (sub->isMinimized()) sub->showNormal();
        frame_->setActiveSubWindow(sub);
      }
    });
    window_items_.push_back(a);
  }
}

void TForm2::ArrangeWindows(bool sideBySide) {
  std::vector<QMdiSubWindow*> subs;
  for (QMdiSubWindow* sub : frame_->subWindowList(QMdiArea::CreationOrder)) {
    if (sub->isVisible() && !sub->isMinimized()) subs.push_back(sub);
  }
  const std::vector<QRect> places =
      ShareRoom(frame_->viewport()->size(), static_cast<int>(subs.size()), sideBySide);
  for (size_t i = 0; i < subs.size(); ++i) {
    if (subs[i]->isMaximized()) subs[i]->showNormal();
    subs[i]->setGeometry(places[i]);
  }
}

void TForm2::CloseActiveWindow() {
  TForm1* window = ActiveDiagramWindow();
  if (window && window->Closable()) window->Close();
}

QSize TForm2::FittingSize(TForm1& window) const {
  const TSize ranges = ZoomedSize(
      renderer_.ScrollRanges(*window.ShownBlock(), window.Options(), document_.Flowchart()),
      window.Zoom());
  const QStyle* style = window.style();
  const int bar = style->pixelMetric(QStyle::PM_ScrollBarExtent);
  const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
  const int title = style->pixelMetric(QStyle::PM_TitleBarHeight);
  const int inner = 2 * window.frameWidth();
  return {ranges.W + bar + inner + 2 * border, ranges.H + bar + inner + title + border};
}

// ---- The window list ----

std::vector<IDiagramWindow*> TForm2::Windows() {
  return std::vector<IDiagramWindow*>(windows_.begin(), windows_.end());
}

IDiagramWindow* TForm2::CreateForBlock(TBlock* block) {
  auto* window = new TForm1(*this, renderer_, block);
  window->SetHighContrast(high_contrast_);
  window->SetDinSymbols(din_);
  windows_.push_back(window);
  QMdiSubWindow* sub = frame_->addSubWindow(window);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->setWindowModified(document_.Modified());
  // Strg+F4 is "Fenster" → "Fenster schließen"; the frame's own menu shows it without a key of
  // its own, which would make the key ambiguous.
  if (QMenu* system = sub->systemMenu()) {
    for (QAction* a : system->actions()) {
      if (a->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_F4)) a->setShortcut({});
    }
  }
  // Maximizing and restoring let Qt's frame put back a title of its own keeping: the title is
  // set again once the frame is done.
  connect(sub, &QMdiSubWindow::windowStateChanged, this,
          [this] { QTimer::singleShot(0, this, [this] { UpdateTitle(); }); });
  // The whole-program window fills the frame; a block window opens whole in the frame at the
  // size its diagram wants (where there is room), beside the active window, and leaves the
  // others as they are (a maximized one too).
  const QSize room = frame_->viewport()->size();
  if (windows_.size() == 1) {
    sub->resize(std::max(room.width(), 200), std::max(room.height(), 150));
  } else {
    const QSize wanted = FittingSize(*window).expandedTo(QSize(260, 180));
    QMdiSubWindow* active = frame_->activeSubWindow();
    const QRect after = active && !active->isMaximized() ? active->geometry() : QRect();
    sub->setGeometry(NewWindowPlace(room, wanted, after));
  }
  sub->show();
  frame_->setActiveSubWindow(sub);
  last_active_ = window;
  UpdateToolBarStates();
  window->setFocus();
  ShowTopOfBlock(*window);
  ZoomChanged(window);
  return window;
}

// Both the list and last_active_ must forget the window, or a later command would call a deleted
// object.
void TForm2::WindowGone(TForm1* window) {
  std::erase(windows_, window);
  if (last_active_ == window) last_active_ = nullptr;
}

TForm1* TForm2::WholeProgramWindow() const {
  return static_cast<TForm1*>(document_.WholeProgramWindow());
}

// Finds the window a command acts on: the last activated one, else the frame's current subwindow
// if it is listed, else the whole-program window. Callers check the result for null.
TForm1* TForm2::ActiveDiagramWindow() const {
  if (last_active_) return last_active_;
  if (QMdiSubWindow* sub = frame_->currentSubWindow()) {
    auto* window = qobject_cast<TForm1*>(sub->widget());
    if (window && std::find(windows_.begin(), windows_.end(), window) != windows_.end()) {
      return window;
    }
  }
  return WholeProgramWindow();
}

// ---- Commands ----

void TForm2::Neu1Click() {
  files_.New();
}

void TForm2::Struktogrammladen1Click() {
  files_.Load();
}

void TForm2::OpenStructureFile(const std::string& path) {
  // As "Flussdiagramm laden" after its dialog: unsaved changes are asked about first.
  if (files_.MayDiscard()) document_.Load(path);
}

void TForm2::Struktogrammspeichern1Click() {
  files_.Save();
}

void TForm2::Speichernunter1Click() {
  files_.SaveAs();
}

void TForm2::Rckgngig1Click() {
  document_.Undo();
}

void TForm2::Wiederholen1Click() {
  document_.Redo();
}

void TForm2::InZwischenablage1Click() {
  // The exported text is Windows-1252, while QString::fromStdString expects UTF-8, so it is
  // converted in between.
  const std::string text = ExportDocument(document_.Root());
  QGuiApplication::clipboard()->setText(QString::fromStdString(Cp1252ToUtf8(text)));
}

void TForm2::AusZwischenablageeinfgen1Click() {
  const QString pasted = QGuiApplication::clipboard()->text();
  std::string unstorable;
  const std::string text = Utf8ToCp1252(pasted.toStdString(), '?', &unstorable);
  TImportResult imported = ImportPascal(text);
  if (!imported.Root) {
    // Nothing would replace the document: there is nothing to ask about.
    dialogs_.ShowError(ErrorBoxText(imported.Error));
    return;
  }
  if (!files_.MayDiscard()) return;
  document_.ReplaceDocument(std::move(imported.Root));
  if (!unstorable.empty()) {
    dialogs_.ShowInformation(tr("Der eingefügte Text enthält Zeichen, die nicht gespeichert werden "
                                "können; sie wurden durch \"?\" ersetzt: %1")
                                 .arg(QString::fromStdString(unstorable))
                                 .toStdString());
  }
}

void TForm2::Exportieren1Click() {
  ExportProgramToFile(document_.Root(), document_.FileName(), dialogs_);
}

void TForm2::Drucken2Click() {
  TForm1* window = ActiveDiagramWindow();
  if (!window) return;
  QPrinter printer(QPrinter::HighResolution);
  if (!printer_setup_.SetUpPrinter(printer)) return;
  printer.setDocName(QString::fromStdString(Cp1252ToUtf8(window->Caption())));
  if (!window->PrintStruktogramm(printer, StoredPrintMode())) {
    dialogs_.ShowError(ErrorBoxText(tr(kPrinterFailure).toStdString()));
  }
}

void TForm2::Druckvorschau1Click() {
  TForm1* window = ActiveDiagramWindow();
  if (!window) return;
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QString::fromStdString(Cp1252ToUtf8(window->Caption())));
  TPrintMode mode = StoredPrintMode();
  const bool printed = printer_setup_.PrintPreview(
      printer, mode,
      [window](QPrinter& p, TPrintMode m) { return window->PrintStruktogramm(p, m); });
  StorePrintMode(mode);
  if (!printed) dialogs_.ShowError(ErrorBoxText(tr(kPrinterFailure).toStdString()));
}

void TForm2::AlsBildspeichern1Click() {
  if (TForm1* window = ActiveDiagramWindow()) {
    // The picture is made from the block the active window shows, so a window opened on a single
    // block saves that block.
    SavePicture(*window->ShownBlock(), window->Options(), document_.Flowchart(),
                document_.FileName(), dialogs_);
  }
}

void TForm2::AlsBildkopieren1Click() {
  if (TForm1* window = ActiveDiagramWindow()) {
    CopyPicture(*window->ShownBlock(), window->Options(), document_.Flowchart(), dialogs_);
  }
}

void TForm2::Programmbeenden1Click() {
  close();
}

void TForm2::closeEvent(QCloseEvent* event) {
  // Decided already when the session began to end, unless the user worked on since (the end
  // was cancelled).
  const bool kept = kept_for_next_start_ == document_.StateVersion();
  const bool decided = kept || discard_confirmed_ == document_.StateVersion();
  bool mayClose = decided;
  // Saving first may run out of memory: then the window stays open with the document.
  if (!decided) RunGuarded(dialogs_, [&] { mayClose = files_.MayDiscard(); });
  if (!mayClose) {
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
  // A normal end: the recovery copy goes, unless the session ended without asking the user.
  if (recovery_ && !kept) recovery_->Discard();
}

// Settles unsaved work when the session ends; true lets the session go on ending. The remembered
// versions let closeEvent see whether the decision still holds: if a discard was confirmed at
// version 7 and an edit then made it 8, the user is asked again.
bool TForm2::CommitData(bool interactionAllowed) {
  // Decisions from an earlier session end that was called off no longer count.
  kept_for_next_start_.reset();
  discard_confirmed_.reset();
  if (!document_.Modified()) return true;
  if (!interactionAllowed) {
    // The work waits in the recovery copy for the next start.
    WriteRecoveryCopy();
    kept_for_next_start_ = document_.StateVersion();
    return true;
  }
  bool mayDiscard = false;
  RunGuarded(dialogs_, [&] { mayDiscard = files_.MayDiscard(); });
  if (!mayDiscard) return false;
  // MayDiscard also returns true after a successful save, so a document still modified here means
  // that the user chose to discard.
  if (document_.Modified()) {
    // "Verwerfen": the session may end the process without closing the window, and the next
    // start must not offer what the user discarded.
    discard_confirmed_ = document_.StateVersion();
    if (recovery_) recovery_->Discard();
  }
  return true;
}

// ---- The title and the recovery copy ----

void TForm2::UpdateTitle() {
  const bool modified = document_.Modified();
  if (document_.FileName().empty() && !modified) {
    setWindowTitle(QStringLiteral("Velmora"));
  } else {
    // A "[*]" of the name itself is doubled, so that Qt shows it as it is.
    QString name = QString::fromStdString(DocumentName(document_.FileName()));
    name.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    setWindowTitle(name + QStringLiteral("[*] – Velmora"));
  }
  setWindowModified(modified);
  // A maximized diagram window hands its own modified state on to the main window whenever it
  // becomes active (Qt's frame does): each carries the document's.
  for (TForm1* window : windows_) {
    if (QWidget* frame = window->parentWidget()) frame->setWindowModified(modified);
  }
}

void TForm2::RememberDocumentFile() {
  // Loaded, saved or named on the command line: the file comes first among the recent files.
  if (document_.FileName() == recent_file_) return;
  // An empty name is remembered too, so that opening the same file again after a new document
  // moves it to the front once more.
  recent_file_ = document_.FileName();
  if (!recent_file_.empty()) RememberRecentFile(QString::fromStdString(recent_file_));
}

void TForm2::BuildSourcePanel() {
  source_panel_ = new TSourcePanel(this);
  source_panel_->setObjectName(QStringLiteral("QuelltextPanel"));
  source_panel_->SetProgram([this] { return &document_.Root(); });
  source_dock_ = new QDockWidget(tr("Quelltext"), this);
  source_dock_->setObjectName(QStringLiteral("Quelltext"));
  source_dock_->setWidget(source_panel_);
  addDockWidget(Qt::RightDockWidgetArea, source_dock_);
  source_dock_->hide();
  connect(source_dock_, &QDockWidget::visibilityChanged, this, [this](bool shown) {
    if (!shown) return;
    // After the moment, on the event loop: the dock may show while the window is being built.
    source_panel_->ProgramChanged();
    if (TForm1* window = ActiveDiagramWindow()) {
      source_panel_->SetSelected(window->Options().CurrentSelection());
    }
  });
}

void TForm2::RunMarkChanged(const TElement* next) {
  if (source_panel_) source_panel_->SetRunning(next);
}

void TForm2::DocumentStateChanged() {
  RememberDocumentFile();
  UpdateTitle();
  if (source_dock_ && source_dock_->isVisible()) source_panel_->ProgramChanged();
  if (!recovery_) return;
  const std::optional<TRecoveryKeeper::TClock::duration> wait =
      recovery_->StateChanged(TRecoveryKeeper::TClock::now());
  if (!wait) {
    recovery_timer_->stop();
  } else if (!recovery_timer_->isActive()) {
    recovery_timer_->start(std::chrono::ceil<std::chrono::milliseconds>(*wait));
  }
}

void TForm2::WriteRecoveryCopy() {
  if (!recovery_) return;
  // The call may come from the timer, from the application losing the foreground or from the end
  // of the session, so a pending shot is stopped first.
  recovery_timer_->stop();
  // A failed write is tried again after the interval; so is one that ran out of memory, without
  // a word, as the user did not ask for it.
  bool written = false;
  try {
    written = recovery_->WriteIfBehind(TRecoveryKeeper::TClock::now());
  } catch (const std::bad_alloc&) {
  }
  if (!written) recovery_timer_->start(recovery_interval_);
}

void TForm2::StartRecovery(const std::string& folder, std::chrono::milliseconds interval) {
  if (recovery_) return;
  recovery_store_ = std::make_unique<TRecoveryStore>(folder);
  if (!recovery_store_->Open()) {
    // No place for copies: the editor works on without them.
    recovery_store_.reset();
    return;
  }
  recovery_interval_ = interval;
  recovery_ = std::make_unique<TRecoveryKeeper>(document_, *recovery_store_, interval);
  recovery_timer_ = new QTimer(this);
  recovery_timer_->setSingleShot(true);
  connect(recovery_timer_, &QTimer::timeout, this, [this] { WriteRecoveryCopy(); });
  connect(qApp, &QGuiApplication::applicationStateChanged, this,
          [this](Qt::ApplicationState state) {
            if (state != Qt::ApplicationActive) WriteRecoveryCopy();
          });
  recovery_->OfferLeftCopies(dialogs_, TRecoveryKeeper::TClock::now());
  DocumentStateChanged();
}

void TForm2::ButtonClick(std::optional<TInsertKind> kind) {
  if (TForm1* window = ActiveDiagramWindow()) window->Commands().Einfuegen(kind);
}

void TForm2::Blockvergrern1Click() {
  if (TForm1* window = ActiveDiagramWindow()) window->Commands().ChangeDisplay();
}

void TForm2::BlockinneuemFensteranzeigen1Click() {
  if (TForm1* window = ActiveDiagramWindow()) window->Commands().InneuemFensteranzeigen();
}

void TForm2::ZoomIn1Click() {
  // ZoomIn only works out the next zoom from the present one; ZoomActiveWindow applies it.
  if (TForm1* window = ActiveDiagramWindow()) ZoomActiveWindow(ZoomIn(window->Zoom()));
}

void TForm2::ZoomOut1Click() {
  if (TForm1* window = ActiveDiagramWindow()) ZoomActiveWindow(ZoomOut(window->Zoom()));
}

void TForm2::ZoomNormal1Click() {
  ZoomActiveWindow(kZoomNormal);
}

void TForm2::ZoomActiveWindow(int zoom) {
  if (TForm1* window = ActiveDiagramWindow()) {
    // Arguments are evaluated before the call, so the visible centre is still the one at the old
    // zoom.
    window->SetZoom(zoom, window->VisibleCentre());
    ZoomChanged(window);
  }
}

void TForm2::SelectionChanged(TForm1* window) {
  if (window != ActiveDiagramWindow()) return;
  UpdateToolBarStates();
  if (source_dock_ && source_dock_->isVisible()) {
    source_panel_->SetSelected(window->Options().CurrentSelection());
  }
}

void TForm2::OfferOnToolBar(QAction* action, TCommandNeed need) {
  tool_bar_states_.Add(action, need);
  action->setEnabled(CanAct(need, ActiveDiagramWindow()));
}

void TForm2::UpdateToolBarStates() {
  tool_bar_states_.Update(ActiveDiagramWindow());
}

void TForm2::ZoomChanged(TForm1* window) {
  // The label speaks for the active window, so news from another one is ignored.
  if (window != ActiveDiagramWindow()) return;
  // A no-break space keeps number and sign together; arg replaces only %1 and leaves the single
  // percent sign.
  zoom_label_->setText(QStringLiteral("%1\u00A0%").arg(window->Zoom()));
}

void TForm2::SetView(bool flowchart) {
  QSettings().setValue(QLatin1String(setting::kFlowchartView), flowchart);
  // Each window keeps the element the user looks at where it was.
  std::vector<std::pair<TForm1*, TViewPlace>> places;
  for (TForm1* window : windows_) places.emplace_back(window, PlaceInSight(*window));
  document_.SetFlowchart(flowchart);
  struktogramm_item_->setChecked(!flowchart);
  flussdiagramm_item_->setChecked(flowchart);
  for (QAction* a : flowchart_set_) a->setVisible(flowchart);
  for (QAction* a : struktogramm_set_) a->setVisible(!flowchart);
  tool_bar_->layout()->activate();
  document_.RepaintAll();
  for (auto& [window, place] : places) KeepPlace(*window, place);
}

void TForm2::SetHighContrast(bool on) {
  QSettings().setValue(QLatin1String(setting::kHighContrast), on);
  high_contrast_ = on;
  high_contrast_item_->setChecked(on);
  for (TForm1* window : windows_) window->SetHighContrast(on);
}

void TForm2::SetDinSymbols(bool on) {
  QSettings().setValue(QLatin1String(setting::kDinSymbols), on);
  din_ = on;
  din_item_->setChecked(on);
  for (TForm1* window : windows_) window->SetDinSymbols(on);
}

void TForm2::ChooseLanguage(TLanguage language) {
  const bool change = language != ChosenLanguage();
  RememberLanguage(language);
  if (!change || language == LanguageInUse()) return;
  // Said in both languages: whoever chose may not read the one the interface speaks.
  dialogs_.ShowInformation(
      "Die Sprache wechselt beim nächsten Start von Velmora.\n"
      "The language changes when Velmora starts next.");
}

}  // namespace velmora
