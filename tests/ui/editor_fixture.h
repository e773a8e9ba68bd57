#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QToolButton>
#include <memory>
#include <string>

#include "model/elements.h"
#include "tree_fixtures.h"
#include "ui/diagram_window.h"
#include "ui/main_window.h"
#include "ui_fakes.h"

namespace velmora::testing {

// A shown main window over a scripted user, painting through the render routines.
class TEditorTest : public ::testing::Test {
 protected:
  void SetUp() override { Start({}); }

  void Start(const std::vector<std::string>& arguments) {
    editor_.reset();
    renderer_ = MakeRenderer();
    editor_ = std::make_unique<TForm2>(dialogs_, *renderer_, arguments);
    editor_->show();
    QApplication::processEvents();
  }

  virtual std::unique_ptr<IDiagramRenderer> MakeRenderer() {
    return std::make_unique<TRenderRoutines>();
  }

  // Replaces the document by the tree of a dump.
  void Load(const char* dump) { editor_->Document().ReplaceDocument(TreeFromDump(dump)); }

  TForm2& Editor() { return *editor_; }
  TDocument& Doc() { return editor_->Document(); }
  TBlock& Root() { return editor_->Document().Root(); }
  TForm1& Whole() { return *editor_->WholeProgramWindow(); }
  std::string Dump() { return DumpOf(Root()); }

  // The element at a path of indexes: each step the n-th element (from 0) of the body, or for a
  // decision or loop the branch block (1 or 2).
  TElement* At(std::initializer_list<int> path) {
    TElement* e = &Root();
    for (int step : path) {
      if (TBlock* b = AsBlock(e)) {
        e = b->First.get();
        for (int i = 0; i < step; ++i) e = e->Next.get();
      } else {
        e = AsBedingung(e)->Branch(step);
      }
    }
    return e;
  }

  QAction* Action(const char* name) { return editor_->findChild<QAction*>(QString::fromLatin1(name)); }
  QToolButton* Button(const char* name) {
    return editor_->findChild<QToolButton*>(QString::fromLatin1(name));
  }
  static void Select(TForm1& window, TElement* e) { window.Commands().SelectOnly(e); }

  TScriptedDialogs dialogs_;
  std::unique_ptr<IDiagramRenderer> renderer_;
  std::unique_ptr<TForm2> editor_;
};

}  // namespace velmora::testing
