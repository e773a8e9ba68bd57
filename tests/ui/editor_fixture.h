#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPoint>
#include <QSettings>
#include <QToolButton>
#include <memory>
#include <optional>
#include <string>

#include "cli/element_path.h"
#include "document_fakes.h"
#include "model/elements.h"
#include "tree_fixtures.h"
#include "ui/diagram_renderer.h"
#include "ui/diagram_window.h"
#include "ui/main_window.h"
#include "ui/settings_keys.h"
#include "ui_fakes.h"

namespace velmora::testing {

// A shown main window over a scripted user, painting through the render routines.
class TEditorTest : public ::testing::Test {
 protected:
  // A first run: nothing remembered from an earlier test (window place, recent files).
  void SetUp() override {
    QSettings().remove(QLatin1String(setting::kWindowGroup));
    QSettings().remove(QLatin1String(setting::kFilesGroup));
    QSettings().remove(QLatin1String(setting::kViewGroup));
    QSettings().remove(QLatin1String(setting::kPictureGroup));
    QSettings().remove(QLatin1String(setting::kExportGroup));
    Start({});
  }

  void Start(const std::vector<std::string>& arguments) {
    editor_.reset();
    editor_ = std::make_unique<TForm2>(dialogs_, printer_, renderer_, arguments);
    editor_->show();
    QApplication::processEvents();
  }

  // Replaces the document by the tree of a dump.
  void Load(const char* dump) { editor_->Document().ReplaceDocument(TreeFromDump(dump)); }

  TForm2& Editor() { return *editor_; }
  TDocument& Doc() { return editor_->Document(); }
  // The root, as the whole-program window shows it: its elements are the windows' to select.
  TBlock& Root() { return *Whole().ShownBlock(); }
  TForm1& Whole() { return *editor_->WholeProgramWindow(); }
  std::string Dump() { return DumpOf(Root()); }

  // The element a path names (the notation of velmora-cli: "/2/b1/1"); empty when it names none.
  TElement* Path(const char* path) { return cli::ResolveElementPath(Root(), path); }
  std::string PathOf(const TElement* e) { return cli::PathOfElement(Root(), e); }

  QAction* Action(const char* name) {
    return editor_->findChild<QAction*>(QString::fromLatin1(name));
  }
  QToolButton* Button(const char* name) {
    return editor_->findChild<QToolButton*>(QString::fromLatin1(name));
  }
  static void Select(TForm1& window, TElement* e) { window.Commands().SelectOnly(e); }

  TScriptedDialogs dialogs_;
  TScriptedPrinter printer_;
  TRenderRoutines renderer_;
  std::unique_ptr<TForm2> editor_;
};

// The points of document_fakes.h as Qt takes them.
inline std::optional<QPoint> PointOn(TForm1& window, const TElement* e,
                                     std::optional<bool> dropInside = std::nullopt) {
  const std::optional<TPoint> p = PointOn(static_cast<IDiagramSurface&>(window), e, dropInside);
  return p ? std::optional<QPoint>(QPoint(p->X, p->Y)) : std::nullopt;
}
inline std::optional<QPoint> EmptyPoint(TForm1& window) {
  const std::optional<TPoint> p = EmptyPoint(static_cast<IDiagramSurface&>(window));
  return p ? std::optional<QPoint>(QPoint(p->X, p->Y)) : std::nullopt;
}

}  // namespace velmora::testing
